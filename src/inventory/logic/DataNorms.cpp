#include "inventory/logic/DataNorms.h"

#include <cmath>
#include <optional>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "report/Sheet.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

const QStringList kUseColumns = {u"usecz"_s, u"usecj"_s, u"usetz"_s, u"usedb"_s, u"useqt"_s};

// The building and land grids' columns: the field of the card each shows, in the grid's order.
// "area" is the card's own area field (buildarea of a building, area of land).
const QStringList kAreaNormFields = [] {
    QStringList fields = {u"id"_s, u"code"_s, u"name"_s, u"optiondate"_s, u"classifyno"_s, u"area"_s, u"usezy"_s};
    fields += kUseColumns;
    fields << u"total"_s << u"usezy_p"_s;
    for (const QString &c : kUseColumns)
        fields << c + u"_p"_s;
    return fields;
}();

// What the area and the value leave to the unit's own use (usezy, usezy_p) once the other uses
// are taken off: sums of a few figures typed with decimals, rounded to a millionth so that 0.3
// less 0.1 and 0.1 shows 0.1; a use that is no number counts 0.
const report::Sheet &AreaRemainders()
{
    static const report::Sheet sheet = [] {
        report::Sheet s;
        s.title = u"面积和价值的使用分配"_s;
        s.notANumber = report::NotANumber::CountsZero;
        s.shortestTotals = true;
        s.shortestDecimals = 6;
        for (int column = 0; column < kAreaNormFields.size(); ++column)
            s.cells << report::GridPlacedCell(kAreaNormFields.at(column), column, 0);
        QStringList valueUses;
        for (const QString &c : kUseColumns)
            valueUses << c + u"_p"_s;
        s.sums << report::CrossSum{u"usezy"_s, {u"area"_s}, false, {}, {}, kUseColumns}
               << report::CrossSum{u"usezy_p"_s, {u"total"_s}, false, {}, {}, valueUses};
        return s;
    }();
    return sheet;
}

QString cellText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.isNull() ? QString() : value.toString();
}

// A cell of the grid as a number the way the grid is typed (".5" is 0.5), none for a text that is
// no number.
std::optional<double> gridNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The kind's cards held on the books (in use or idle).
QList<QStringList> areaRows(const db::Database &db, const AssetKind &kind, const SqlCondition &unit)
{
    QList<QStringList> rows;
    QStringList columns = kAreaNormFields;
    columns.replace(columns.indexOf(u"area"_s), kind.count);
    for (const QVariantMap &card : db.rows(u"select %1 from %2 where 1=1%3%4 order by name, code"_s.arg(
                                               columns.join(u','), kind.table, kind.heldCondition({}), unit.text),
                                           unit.params)) {
        QStringList row;
        for (const QString &c : columns)
            row << cellText(card.value(c));
        RecomputeRemainders(row);
        rows << row;
    }
    return rows;
}

}  // namespace

QStringList VehicleNormHeadings()
{
    return {u"序号"_s, u"资产编号"_s, u"资产名称"_s, u"使用部门"_s, u"价值"_s, u"分类号"_s,
            u"编制情况"_s, u"车牌号"_s, u"发动机号"_s, u"车架号"_s, u"排气量"_s, u"车辆用途"_s};
}

QStringList AreaNormHeadings(bool land)
{
    return {u"序号"_s,     u"编号"_s,     u"名称"_s,     u"登记日期"_s,  u"分类号"_s,
            land ? u"土地面积"_s : u"建筑面积"_s,
            u"自用面积"_s, u"出租面积"_s, u"出借面积"_s, u"对外投资面积"_s, u"担保面积"_s, u"其他面积"_s,
            u"价值"_s,     u"自用价值"_s, u"出租价值"_s, u"出借价值"_s, u"对外投资价值"_s, u"担保价值"_s, u"其他价值"_s};
}

QStringList VehicleStaffingChoices()
{
    return {u"财政在编"_s, u"非财政在编"_s};
}

QStringList VehicleUseChoices()
{
    return {u"领导用车"_s, u"公务用车"_s, u"专业用车"_s, u"生活用车"_s, u"接待用车"_s, u"其它用车"_s};
}

DataNormRows LoadDataNorms(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    if (unitCode.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    if (!scope.contains(unitCode))
        throw Refusal(u"无权查看该单位的数据！"_s);
    const SqlCondition unit{u" and dwbm=?"_s, {unitCode}};
    DataNormRows rows;
    const QString classColumn = GetClassifyTable();
    if (classColumn != u"classifyno"_s && classColumn != u"classifyno11"_s)
        throw Refusal(u"分类字段设置有误：%1"_s.arg(classColumn));
    const QStringList vehicleColumns = {u"id"_s,   u"fixtureno"_s, u"name"_s, u"office"_s, u"price"_s, u"classifyno"_s,
                                        u"zd3"_s,  u"cp"_s,        u"fdjh"_s, u"cjh"_s,    u"pql"_s,   u"assetno"_s};
    for (const QVariantMap &card : db.rows(u"select %1 from apparatus where %2 like '531%'%3%4 order by name, fixtureno"_s.arg(
                                               vehicleColumns.join(u','), classColumn,
                                               KindOf(u"equipment"_s).heldCondition({}), unit.text),
                                           unit.params)) {
        QStringList row;
        for (const QString &c : vehicleColumns)
            row << cellText(card.value(c));
        rows.vehicles << row;
    }
    rows.buildings = areaRows(db, KindOf(u"buildings"_s), unit);
    rows.land = areaRows(db, KindOf(u"land"_s), unit);
    return rows;
}

bool RecomputeRemainders(QStringList &row)
{
    if (row.size() < kAreaNormFields.size())
        return false;
    const report::Sheet &sheet = AreaRemainders();
    report::SheetCells cells = report::GridSheetCells(sheet, TextGrid{row});
    if (!gridNumber(cells.value(u"area"_s)) || !gridNumber(cells.value(u"total"_s)))
        return false;
    // every figure handed to the sheet in its number form, as the grid reads it
    for (auto it = cells.begin(); it != cells.end(); ++it)
        if (const std::optional<double> number = gridNumber(it.value()))
            it.value() = report::SheetNumberText(*number);
    QString refused;
    const report::SheetCells remainders = report::RunSumsInOrder(sheet, cells, &refused);
    if (!refused.isEmpty())
        return false;
    TextGrid grid{row};
    report::PutGridCells(sheet, remainders, grid);
    row = grid.first();
    return true;
}

}  // namespace quorin::inventory
