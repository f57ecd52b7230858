#include "financereports/logic/AppendixSheets.h"

#include <algorithm>
#include <cmath>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/AppendixTables.h"
#include "financereports/logic/ReportPeriods.h"
#include "statistics/logic/HoldingRules.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The value cells of a sheet from its table's columns, column 5 from row 1 down, then column 10;
// the heading is the caption's last level, the field in the sheet's upper case.
QList<AppendixField> FieldsOf(AppendixSheet sheet)
{
    QList<AppendixField> fields;
    for (const AppendixTableColumn &c : AppendixTableColumns(sheet))
        if (c.column)
            fields.append({c.column, c.row, c.field.toUpper(), c.caption.section(u'|', -1),
                           c.editor.value_or(c.kind == u"f" ? AppendixEditor::Decimal : AppendixEditor::Text),
                           c.items, c.codeList});
    std::ranges::sort(fields, {}, [](const AppendixField &f) { return std::pair(f.column, f.row); });
    return fields;
}

double AppendixRound2(double value)
{
    return RoundHalfAway(value, 2);
}

QString AppendixCell(const ReportGrids &grids, const char *grid, int column, int row)
{
    return grids.value(QString::fromLatin1(grid)).text(column, row);
}

double AppendixFigure(const ReportGrids &grids, const char *grid, int column, int row)
{
    return FigureOrZero(AppendixCell(grids, grid, column, row));
}

}  // namespace

QString AppendixGridName(AppendixSheet sheet)
{
    return QString::fromLatin1(sheet == AppendixSheet::Institution ? kInstitutionAppendixGrid : kEnterpriseAppendixGrid);
}

QString AppendixTemplatePath(AppendixSheet sheet)
{
    return sheet == AppendixSheet::Institution ? u"lsexcel\\grd\\2014czfb1.grd"_s : u"lsexcel\\grd\\2014czfb2.grd"_s;
}

std::optional<AppendixSheet> AppendixSheetOfGrid(const QString &grid)
{
    for (AppendixSheet s : {AppendixSheet::Institution, AppendixSheet::EnterpriseManaged})
        if (AppendixGridName(s) == grid)
            return s;
    return std::nullopt;
}

const QList<AppendixField> &AppendixFields(AppendixSheet sheet)
{
    static const QList<AppendixField> institution = FieldsOf(AppendixSheet::Institution);
    static const QList<AppendixField> enterprise = FieldsOf(AppendixSheet::EnterpriseManaged);
    return sheet == AppendixSheet::Institution ? institution : enterprise;
}

AppendixField AppendixEditorAt(AppendixSheet sheet, int column, int row)
{
    for (const AppendixField &f : AppendixFields(sheet))
        if (f.column == column && f.row == row)
            return f;
    return {column, row, {}, {}, AppendixEditor::Text, {}, {}};
}

AppendixRowCells AppendixDrillDown(AppendixSheet sheet, const QVariantMap &row)
{
    QHash<QString, QVariant> byName;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        byName.insert(it.key().toLower(), it.value());
    AppendixRowCells out;
    for (const AppendixTableColumn &c : AppendixTableColumns(sheet))
        if (c.column)
            out.cells.insert(QPoint(c.column, c.row), byName.value(c.field).toString());
    out.unit = byName.value(u"f_dwbm"_s).toString().trimmed();
    return out;
}

int SpecialEquipmentCountAt(const db::Database &db, const UnitScope &scope, const QString &unit, double threshold,
                            const QString &date, const QString &classPrefix)
{
    statistics::ClassFilter special;
    special.withoutThreshold = true;
    special.countsCards = true;
    special.codePrefix = classPrefix;
    special.condition = u"{a}.%1 >= ?"_s.arg(KindOf(u"equipment"_s).value);
    special.conditionParams = {threshold};
    const statistics::Rules rules(db, scope, statistics::UnitChoice::listed({unit}));
    return int(std::lround(rules.heldAt(statistics::SourceOf{u"equipment"_s, special}, date).quantity));
}

void FillAppendixFromSheets(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                            const QString &reportDate, ReportGrids &grids)
{
    const QString unit = unitCode.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    const QString date = reportDate.trimmed();
    const QString year = ReportYear(date);
    if (year.size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    scope.require(unit);

    QHash<QPoint, QString> c;
    const auto put = [&](int column, int row, const QString &text) { c.insert(QPoint(column, row), text); };
    const auto amount = [&](int column, int row, double value) { put(column, row, SheetFigure(value)); };

    // 1. the unit's own row
    const SqlCondition own = SqlCondition{u" where a7=?"_s, {unit}} + scope.condition(u"a7"_s);
    const QVariantMap h = db.row(u"select a1, a2, a5, a7, a11, a12, xx_6, xx_7, cz_ysdm from hzfmb"_s + own.text,
                                 own.params);
    const auto field = [&](const char *name) { return h.value(QString::fromLatin1(name)).toString(); };
    put(5, 1, field("a1"));
    put(5, 2, u"否"_s);
    put(5, 3, field("a12").replace(QString(7, u' '), u" "_s));
    put(5, 4, u"2-事业单位会计制度"_s);
    put(5, 5, field("a2"));
    put(5, 6, field("a7"));
    put(5, 7, field("xx_6"));
    put(5, 8, field("xx_7"));
    put(5, 9, field("a11"));
    put(5, 10, field("cz_ysdm"));
    put(5, 11, field("a5"));

    // 2. the institution staff of the final-accounts comparison
    put(5, 12, AppendixCell(grids, "adv_Bb_2", 9, 8));
    put(5, 13, AppendixCell(grids, "adv_Bb_2", 9, 9));
    put(5, 14, QString());
    put(5, 15, QString());

    // 3. assets, liabilities (the asset register of the year) and the state's share
    const SqlCondition registerRow = SqlCondition{u" where comid=? and sbnd=?"_s, {unit, year}} + scope.condition(u"comid"_s);
    const QVariantMap reg = db.row(u"select fztotal0, groundarea0, housearea0, qzarea0 from n_tassetreg"_s + registerRow.text,
                                   registerRow.params);
    const auto registered = [&](const char *name) { return reg.value(QString::fromLatin1(name)).toDouble(); };
    put(5, 16, AppendixCell(grids, "adv_3_1", 3, 7));
    amount(5, 17, registered("fztotal0"));
    amount(5, 18, AppendixRound2(AppendixFigure(grids, "adv_3_1", 3, 7)) - AppendixRound2(registered("fztotal0")));

    // 4. the fixed assets by class from the institution sheets' total rows
    put(10, 1, AppendixCell(grids, "adv_3_1", 5, 7));
    const auto pair = [&](int first, int second) {
        return AppendixRound2(AppendixFigure(grids, "adv_3_3", first, 8)) + AppendixRound2(AppendixFigure(grids, "adv_3_3", second, 8));
    };
    amount(10, 2, pair(4, 6));
    amount(10, 3, pair(8, 10));
    put(10, 4, AppendixCell(grids, "adv_3_3", 12, 8));
    put(10, 5, AppendixCell(grids, "adv_3_3", 14, 8));
    put(10, 6, AppendixCell(grids, "adv_3_3", 16, 8));
    put(10, 7, AppendixCell(grids, "adv_3_3", 18, 8));

    // 5. the areas of the register, cars and instruments
    amount(10, 8, registered("groundarea0"));
    amount(10, 9, registered("housearea0") - registered("qzarea0"));
    put(10, 10, AppendixCell(grids, "adv_3_3", 9, 8));
    put(10, 11, AppendixCell(grids, "adv_3_3", 11, 8));

    // 6. equipment of 2,000,000 or more held at the report date
    put(10, 12, QString::number(SpecialEquipmentCountAt(db, scope, unit, 2000000, date, u"3"_s)));

    // 7. investments and leases: the rent of the year's lease list (each annual report lists the
    // leases again, so the lists of other years would count a lease once a year)
    const SqlCondition leases = SqlCondition{u" where comid=? and sbnd=?"_s, {unit, year}} + scope.condition(u"comid"_s);
    const double rent = db.scalar(u"select sum(price) from zccz"_s + leases.text, leases.params).toDouble() / 10000;
    put(10, 14, AppendixCell(grids, "adv_3_1", 11, 7));
    amount(10, 15, rent);
    amount(10, 13, AppendixRound2(AppendixFigure(grids, "adv_3_1", 11, 7)) + AppendixRound2(rent));

    report::GridTemplate &grid = grids[QString::fromLatin1(kInstitutionAppendixGrid)];
    for (auto it = c.cbegin(); it != c.cend(); ++it)
        grid.texts.insert(it.key(), it.value());
}

}  // namespace quorin::financereports
