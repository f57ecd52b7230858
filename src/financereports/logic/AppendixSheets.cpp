#include "financereports/logic/AppendixSheets.h"

#include <algorithm>
#include <cmath>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "annualworkbench/logic/FinanceSetTables.h"
#include "financereports/logic/AnalysisReports.h"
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

// The institution sheets the fill reads, with the comparison.
const QString kInstitutionAssets = u"adv_3_1"_s;
const QString kInstitutionFixedAssets = u"adv_3_3"_s;

// A figure of an institution sheet's total line, by its stored field, or of the comparison.
QString AssetsTotal(int field)
{
    return report::OtherSheetCell(kInstitutionAssets, annualworkbench::FinanceSetCell(u"合计"_s, field));
}

QString FixedAssetsTotal(int field)
{
    return report::OtherSheetCell(kInstitutionFixedAssets, annualworkbench::FinanceSetCell(u"合计"_s, field));
}

QString Compared(int storedColumn, int row)
{
    return report::OtherSheetCell(kComparisonGrid, ComparisonCell(storedColumn, row));
}

// The institution appendix as a sheet: its value cells named by the table's columns they show,
// at their places; the sums of figures taken from the institution sheets, each part in two
// decimals as written, the total in two.
const report::Sheet &InstitutionAppendixSheet()
{
    static const report::Sheet sheet = [] {
        report::Sheet s = report::StoredFigureSheet(u"事业单位国资表一"_s, 2, 2);
        for (const AppendixTableColumn &c : AppendixTableColumns(AppendixSheet::Institution))
            if (c.column)
                s.cells << report::GridPlacedCell(c.field, c.column, c.row);
        // the state's share: the assets less the register's liabilities
        s.sums << report::CrossSum{u"gouyzcze"_s, {AssetsTotal(1)}, false, {}, {}, {u"fujze"_s}};
        // land with buildings, general equipment with vehicles (their amounts)
        s.sums << report::CrossSum{u"tudfwjgzw"_s, {FixedAssetsTotal(2), FixedAssetsTotal(4)}};
        s.sums << report::CrossSum{u"tongysb"_s, {FixedAssetsTotal(6), FixedAssetsTotal(8)}};
        // investments with the leases' rent
        s.sums << report::CrossSum{u"duiwtzczcjze"_s, {AssetsTotal(9), u"cuzcj"_s}};
        return s;
    }();
    return sheet;
}

// The cells that show a figure of the other sheets as it stands.
const QList<report::CellCopy> &InstitutionAppendixCopies()
{
    static const QList<report::CellCopy> copies = {
        {u"renybzs"_s, Compared(7, 8)},          {u"nianmczgyrs"_s, Compared(7, 9)},
        {u"zhicze"_s, AssetsTotal(1)},           {u"gudzcze"_s, AssetsTotal(3)},
        {u"zhuanysb"_s, FixedAssetsTotal(10)},   {u"wenwtclp"_s, FixedAssetsTotal(12)},
        {u"tusda"_s, FixedAssetsTotal(14)},      {u"jiajyjzjjdzw"_s, FixedAssetsTotal(16)},
        {u"qic"_s, FixedAssetsTotal(7)},         {u"zhuanyyqsb"_s, FixedAssetsTotal(9)},
        {u"duiwtz"_s, AssetsTotal(9)},
    };
    return copies;
}

// The cells of the unit's hzfmb row each shows as it stands.
const QList<std::pair<QString, QString>> &InstitutionAppendixUnitFields()
{
    static const QList<std::pair<QString, QString>> fields = {
        {u"danwmc"_s, u"a1"_s},   {u"faddbr"_s, u"a2"_s},   {u"zhuzjgdw"_s, u"a7"_s},       {u"pizsldw"_s, u"xx_6"_s},
        {u"pizslwh"_s, u"xx_7"_s}, {u"yusjc"_s, u"a11"_s}, {u"caizysdm"_s, u"cz_ysdm"_s}, {u"chenglrq"_s, u"a5"_s},
    };
    return fields;
}

// The figures of the other sheets the fill reads, by their names among the appendix's cells.
report::SheetCells OtherSheetFigures(const ReportGrids &grids)
{
    report::SheetCells cells;
    for (const QString &grid : {kInstitutionAssets, kInstitutionFixedAssets}) {
        const report::Sheet totals = annualworkbench::FinanceSetTotalLine(SheetOfGrid(grid)->totalRow);
        cells.insert(report::OtherSheetCells(grid, report::GridSheetCells(totals, grids.value(grid))));
    }
    cells.insert(report::OtherSheetCells(kComparisonGrid, report::GridSheetCells(ComparisonCells(), grids.value(kComparisonGrid))));
    return cells;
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

    const report::SheetCells others = OtherSheetFigures(grids);
    report::SheetCells c = report::CopiedCells(InstitutionAppendixCopies(), others);
    const auto amount = [&](const QString &cell, double value) { c.insert(cell, SheetFigure(value)); };

    // 1. the unit's own row
    const SqlCondition own = SqlCondition{u" where a7=?"_s, {unit}} + scope.condition(u"a7"_s);
    const QVariantMap h = db.row(u"select a1, a2, a5, a7, a11, a12, xx_6, xx_7, cz_ysdm from hzfmb"_s + own.text,
                                 own.params);
    for (const auto &[cell, field] : InstitutionAppendixUnitFields())
        c.insert(cell, h.value(field).toString());
    c.insert(u"yijxsydwflgg"_s, u"否"_s);
    c.insert(u"shangwjxsydwflgg"_s, h.value(u"a12"_s).toString().replace(QString(7, u' '), u" "_s));
    c.insert(u"danwzxqjzd"_s, u"2-事业单位会计制度"_s);

    // 2. the institution staff of the final-accounts comparison (copied above); no certificates
    c.insert(u"tudisyqzh"_s, QString());
    c.insert(u"fangwsyqzh"_s, QString());

    // 3. liabilities and areas of the asset register of the year
    const SqlCondition registerRow = SqlCondition{u" where comid=? and sbnd=?"_s, {unit, year}} + scope.condition(u"comid"_s);
    const QVariantMap reg = db.row(u"select fztotal0, groundarea0, housearea0, qzarea0 from n_tassetreg"_s + registerRow.text,
                                   registerRow.params);
    const auto registered = [&](const char *name) { return reg.value(QString::fromLatin1(name)).toDouble(); };
    amount(u"fujze"_s, registered("fztotal0"));
    amount(u"yiqqtdzymj"_s, registered("groundarea0"));
    amount(u"yiqqfwjzmj"_s, registered("housearea0") - registered("qzarea0"));

    // 4. equipment of 2,000,000 or more held at the report date
    c.insert(u"qizdj200wyssb"_s, QString::number(SpecialEquipmentCountAt(db, scope, unit, 2000000, date, u"3"_s)));

    // 5. leases: the rent of the year's lease list (each annual report lists the leases again, so
    // the lists of other years would count a lease once a year)
    const SqlCondition leases = SqlCondition{u" where comid=? and sbnd=?"_s, {unit, year}} + scope.condition(u"comid"_s);
    amount(u"cuzcj"_s, db.scalar(u"select sum(price) from zccz"_s + leases.text, leases.params).toDouble() / 10000);

    // the sums over what was filled and the other sheets' figures
    const report::Sheet &sheet = InstitutionAppendixSheet();
    report::GridTemplate &grid = grids[QString::fromLatin1(kInstitutionAppendixGrid)];
    report::PutGridCells(sheet, c, grid.texts);
    report::RunGridSumsWith(sheet, others, grid.texts);
}

}  // namespace quorin::financereports
