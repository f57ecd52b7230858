#include "annualworkbench/logic/StatisticsViews.h"

#include <QHash>

#include "annualworkbench/logic/FinanceSetTables.h"
#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

namespace {

const QString kTemplates = u"lsexcel\\grd\\"_s;

report::GridTemplate Template(const QString &name)
{
    return report::LoadGridTemplate(kTemplates + name);
}

// Writes a cell of the sheet; a position outside it is passed over, as the grids refuse it.
void Put(report::GridTemplate &grid, int column, int row, const QString &text)
{
    if (column < 0 || row < 0 || column >= grid.columns || row >= grid.rows)
        return;
    grid.texts.insert(QPoint(column, row), text);
}

// The total row of columns first..last (as far as the grid reaches): each the sum of its column's
// figures from a row to the last (a text that is no figure counts 0), written in two decimals.
void WriteTotals(report::GridTemplate &grid, int totalRow, int fromRow, int firstColumn, int lastColumn)
{
    report::Sheet totals = report::StoredFigureSheet(grid.name);
    for (int c = firstColumn; c <= lastColumn && c < grid.columns; ++c)
        totals.sums << report::GridColumnSum(c, totalRow, report::GridRange(fromRow, grid.rows - 1));
    report::PlaceGridCells(totals);
    report::RunGridSums(totals, grid);
}

// A summary sheet's lines: its total on the institution sheet's total row, the subtotals under it
// (行政小计, 事业小计 and, where the enterprise units are summed, 企业小计), by caption and row.
QList<QPair<QString, int>> SummaryLines(int totalRow, bool enterprise)
{
    QList<QPair<QString, int>> lines{{u"合计"_s, totalRow}, {u"行政小计"_s, totalRow + 1}, {u"事业小计"_s, totalRow + 2}};
    if (enterprise)
        lines.append({u"企业小计"_s, totalRow + 3});
    return lines;
}

// Where the subtotals of a summary sheet come from: each the total line of the sheet of its
// type with the summary's number. The administrative land, buildings and vehicles sheets lack
// columns of the institution sheet, which the summary's layout is: their fields are the
// institution sheet's without those, in the same order.
struct SummarySources {
    int sheet;
    bool administrative;   // intangibles have no administrative sheet: its subtotal is 0
    bool enterprise;       // the enterprise sheet is summed where the rule asks it
    QList<int> administrativeLacks;
};
// (land and buildings lack 对外投资, F7 and F8; vehicles 事业其他用途, F21 and F22)
const SummarySources kSummarySources[] = {
    {1, true, true, {}},      {2, true, true, {}},       {3, true, true, {}},    {4, true, true, {7, 8}},
    {5, true, true, {7, 8}},  {6, true, true, {21, 22}}, {7, false, false, {}},
};

// The summary's subtotal lines, each cell a sum of one part: the figure of the other sheet's
// total line (read as the rule reads a part, a text that is no figure counting 0), written in
// two decimals.
report::Sheet SummarySubtotals(const SummarySources &source, int totalRow, bool enterprise, int partDecimals)
{
    report::Sheet s = report::StoredFigureSheet(u"行政事业汇总表"_s, 2, partDecimals);
    const auto place = [&s](const QString &line, int row, int field) {
        const QString name = FinanceSetCell(line, field);
        if (!s.cell(name))
            s.cells << report::GridPlacedCell(name, FinanceFieldColumn(field), row);
        return name;
    };
    const QString total = u"合计"_s;   // the other sheets' line
    const QList<QPair<QString, int>> lines = SummaryLines(totalRow, enterprise);
    const auto rowOf = [&lines](const QString &caption) {
        for (const auto &[line, row] : lines)
            if (line == caption)
                return row;
        return -1;
    };
    const auto copyLine = [&](const QString &line, const QString &sheet) {
        for (int f = 1; f <= kFinanceSetFields; ++f)
            s.sums << report::CrossSum{place(line, rowOf(line), f), {report::OtherSheetCell(sheet, FinanceSetCell(total, f))}};
    };
    const int administrativeRow = rowOf(u"行政小计"_s);
    if (source.administrative) {
        QList<int> fields;   // the institution sheet's fields the administrative sheet has, in order
        for (int f = 1; fields.size() < kFinanceSetFields; ++f)
            if (!source.administrativeLacks.contains(f))
                fields << f;
        const QString sheet = u"adv_2_%1"_s.arg(source.sheet);
        for (int f = 1; f <= kFinanceSetFields; ++f)
            s.sums << report::CrossSum{place(u"行政小计"_s, administrativeRow, fields.at(f - 1)),
                                       {report::OtherSheetCell(sheet, FinanceSetCell(total, f))}};
    } else {
        for (int f = 1; f <= kFinanceSetFields; ++f)
            s.sums << report::CrossSum{place(u"行政小计"_s, administrativeRow, f), {}};
    }
    copyLine(u"事业小计"_s, u"adv_3_%1"_s.arg(source.sheet));
    if (enterprise)
        copyLine(u"企业小计"_s, u"adv_4_%1"_s.arg(source.sheet));
    return s;
}

// A summary sheet's total line, fields 1..28: the sum of its subtotal lines, each read in two
// decimals as written (partDecimals 2) or as stored (-1), a text that is no figure counting 0;
// written in two decimals.
report::Sheet SummarySheetTotals(int totalRow, bool enterprise, int partDecimals)
{
    report::Sheet s = report::StoredFigureSheet(u"行政事业汇总表"_s, 2, partDecimals);
    const QList<QPair<QString, int>> lines = SummaryLines(totalRow, enterprise);
    for (const auto &[line, row] : lines)
        for (int f = 1; f <= kFinanceSetFields; ++f)
            s.cells << report::GridPlacedCell(FinanceSetCell(line, f), FinanceFieldColumn(f), row);
    for (int f = 1; f <= kFinanceSetFields; ++f) {
        report::CrossSum sum{FinanceSetCell(lines.first().first, f), {}};
        for (qsizetype k = 1; k < lines.size(); ++k)
            sum.parts << FinanceSetCell(lines.at(k).first, f);
        s.sums << sum;
    }
    return s;
}

QString Text(const QVariantMap &row, const QString &column)
{
    return row.value(column).toString();
}

// The rows of one kind of the text-valued finance tables for a unit and period, in grid order.
QList<QVariantMap> FinanceRows(const db::Database &db, const UnitScope &scope, const QString &kind,
                               const QString &unitCode, const QString &period)
{
    const SqlCondition units = scope.condition(u"dwbm"_s);
    return db.rows(u"select * from n_czb_gzbb where biaoshi=? and dwbm=? and times=?%1 order by pxl"_s.arg(units.text),
                   QVariantList{kind, unitCode, period} + units.params);
}

// Columns from..to of a row get a<first>..: the analysis sheets' two blocks.
void PutBlock(report::GridTemplate &grid, const QVariantMap &row, int gridRow, int fromColumn, int toColumn, int firstCell)
{
    for (int c = fromColumn; c <= toColumn; ++c)
        Put(grid, c, gridRow, Text(row, u"a%1"_s.arg(firstCell + c - fromColumn)));
}

// The analysis sheets: a1..a8 into columns 3..10, a9..a16 into 12..19 of the row's pxl.
void FillAnalysis(report::GridTemplate &grid, const QList<QVariantMap> &rows)
{
    for (const QVariantMap &row : rows) {
        const int r = row.value(u"pxl"_s).toInt();
        PutBlock(grid, row, r, 3, 10, 1);
        PutBlock(grid, row, r, 12, 19, 9);
    }
}

QString AnalysisTemplateName(const QString &year)
{
    return year < u"2014"_s ? u"资产分析总表.grd"_s : u"资产分析总表2014.grd"_s;
}

// The six administrative and seven institution sheets and their summary sheets.
const QStringList kAdministrativeTemplates{u"1-1.grd"_s, u"1-2.grd"_s, u"1-3_6.grd"_s,
                                           u"1-4.grd"_s, u"1-5.grd"_s, u"1-6.grd"_s};
const QStringList kInstitutionTemplates{u"2-1.grd"_s, u"2-2.grd"_s, u"2-3_6.grd"_s, u"2-4.grd"_s,
                                        u"2-5.grd"_s, u"2-6.grd"_s, u"2-7.grd"_s};

void LoadFinanceTemplates(StatisticsGrids &grids, const QString &year)
{
    const QString folder = FinanceTemplateFolder(year);
    grids.insert(u"adv_czfmb"_s, report::LoadGridTemplate(folder + u"0-1.grd"_s));
    for (int k = 1; k <= 6; ++k)
        grids.insert(u"adv_2_%1"_s.arg(k), report::LoadGridTemplate(folder + kAdministrativeTemplates[k - 1]));
    for (int k = 1; k <= 7; ++k) {
        grids.insert(u"adv_3_%1"_s.arg(k), report::LoadGridTemplate(folder + kInstitutionTemplates[k - 1]));
        // the summary sheet keeps the institution layout down to its total row
        const int totalRow = FinanceGridOf(u"adv_3_%1"_s.arg(k))->firstRow;
        report::GridTemplate sum = SummarySheetLayout(folder + kInstitutionTemplates[k - 1], totalRow, false);
        Put(sum, 0, 0, sum.text(0, 0).replace(u"事业单位"_s, u"行政事业单位"_s));
        grids.insert(u"adv_h_%1"_s.arg(k), sum);
    }
}

// The attached tables' sheet, its rows from a first row on; the row count ends after the data plus
// `after` rows.
struct AttachedSheet {
    const char *grid;
    const char *templateName;
    const char *kind;
    int firstRow;
    int lastCell;          // a2..a<lastCell> into columns 3..
    bool nameFromA16;      // column 2: a16 when not empty, else dwname
    bool unitNameAfter;    // the row after the data gets the unit's name in column 2
    int rowsAfter;         // rows after the data
};

const AttachedSheet kAttachedSheets[] = {
    {"adv_fb_1", "2011_FB_1.grd", "国有资产收益情况表", 5, 16, true, false, 1},
    {"adv_fb_3", "2011_FB_3.grd", "企业财务情况表", 3, 16, true, false, 1},
    {"adv_fb_4", "2011_FB_4.grd", "所属企业财务情况表", 3, 16, false, true, 1},
    {"adv_Bb_4", "2011_BB_4.grd", "企业特殊财务情况表", 3, 16, false, true, 1},
    {"adv_Bb_3", "2011_BB_3.grd", "事业特殊财务情况表", 4, 18, false, true, 1},
};

// The income tables: grid, template, kind, first data row, cells a1..a<cells>, the index column,
// totals row and columns, the first row the totals sum, the rows beyond the data, and whether an
// empty table keeps the template's rows.
struct IncomeSheet {
    const char *grid;
    const char *templateName;
    const char *kind;
    int firstRow;
    int cells;
    bool indexColumn;
    int totalRow;
    int firstTotal;
    int lastTotal;
    int sumFrom;
    int extraRows;
    bool onlyWithRows;
};

const IncomeSheet kIncomeSheets[] = {
    {"adv_sy_4", "sy_tb4.grd", "执行企业会计制度的事业单位财务情况表", 2, 12, true, 1, 1, 10, 2, 3, false},
    {"adv_sy_5", "sy_tb5.grd", "省直行政事业单位所属企业财务情况表", 2, 12, true, 1, 2, 11, 2, 3, false},
    {"adv_sy_6", "sy_tb6.grd", "省直行政事业单位部分经营性资产情况表", 2, 15, true, 1, 5, 14, 2, 3, false},
    {"adv_sy_hz1", "sy_hz1.grd", "adv_sy_hz1", 3, 20, false, 2, 3, 7, 2, 4, true},
    {"adv_sy_hz2", "sy_hz2.grd", "adv_sy_hz2", 5, 20, false, 4, 4, 18, 4, 6, true},
    {"adv_sy_hz3", "sy_hz3.grd", "adv_sy_hz3", 5, 20, false, 4, 3, 19, 4, 6, true},
    {"adv_sy_hz4", "sy_hz4.grd", "adv_sy_hz4", 5, 20, false, 4, 3, 17, 4, 6, true},
};

}  // namespace

QString TwoDecimals(double value)
{
    const QString text = DecimalText(value, 2);
    return text == u"-0.00"_s ? u"0.00"_s : text;
}

QString FinanceTemplateFolder(const QString &year)
{
    if (year.toInt() >= 2014) {
        const QString own = u"lsexcel\\grd"_s + year + u"\\"_s;
        if (report::GridTemplateExists(own + u"0-1.grd"_s))
            return own;
    }
    return kTemplates;
}

report::GridTemplate SummarySheetLayout(const QString &path, int totalRow, bool enterpriseSubtotal)
{
    report::GridTemplate sum = report::LoadGridTemplate(path);
    const QList<QPair<QString, int>> lines = SummaryLines(totalRow, enterpriseSubtotal);
    report::KeepRows(sum, lines.last().second + 1);
    for (const auto &[caption, row] : lines.mid(1))
        Put(sum, 1, row, caption);
    return sum;
}

StatisticsGrids StatisticsTemplates(const QString &year)
{
    StatisticsGrids grids;
    for (const IncomeSheet &s : kIncomeSheets)
        grids.insert(QString::fromLatin1(s.grid), Template(QString::fromUtf8(s.templateName)));
    LoadFinanceTemplates(grids, year);
    grids.insert(u"adv_jcjy_zb"_s, Template(u"进场交易执行总表.grd"_s));
    grids.insert(u"adv_tgbb_hzb"_s, Template(u"脱钩情况汇总表.grd"_s));
    for (int k = 1; k <= 4; ++k) {
        grids.insert(u"adv_fb_%1"_s.arg(k), Template(u"2011_FB_%1.grd"_s.arg(k)));
        grids.insert(u"adv_Bb_%1"_s.arg(k), Template(u"2011_BB_%1.grd"_s.arg(k)));
    }
    return grids;
}

StatisticsGrids LoadIncomeTables(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                 const QString &year)
{
    StatisticsGrids grids;
    const SqlCondition units = scope.condition(u"comid"_s);
    for (const IncomeSheet &s : kIncomeSheets) {
        report::GridTemplate grid = Template(QString::fromUtf8(s.templateName));
        const QList<QVariantMap> rows =
            db.rows(u"select * from n_gznb_sybb where biaoshi=? and comid=? and sbnd=?%1 order by id"_s.arg(units.text),
                    QVariantList{QString::fromUtf8(s.kind), unitCode, year} + units.params);
        if (!rows.isEmpty() || !s.onlyWithRows) {
            report::KeepRows(grid, rows.size() + s.extraRows);
            for (int i = 0; i < rows.size(); ++i) {
                const int r = s.firstRow + i;
                if (s.indexColumn)
                    Put(grid, 0, r, QString::number(r));
                for (int c = 1; c <= s.cells; ++c)
                    Put(grid, c, r, Text(rows[i], u"a%1"_s.arg(c)));
            }
        }
        WriteTotals(grid, s.totalRow, s.sumFrom, s.firstTotal, s.lastTotal);
        grids.insert(QString::fromLatin1(s.grid), grid);
    }
    return grids;
}

StatisticsGrids LoadFinanceTables(const db::Database &db, const UnitScope &scope, const QVariantMap &unit,
                                  const QString &year)
{
    StatisticsGrids grids;
    const QString code = Text(unit, u"dwdm"_s);

    // the self-check summary: rows from pxl 50 on fill the right-hand block
    report::GridTemplate check = Template(u"进场交易执行总表.grd"_s);
    for (const QVariantMap &row : FinanceRows(db, scope, u"进场交易自查总表"_s, code, year)) {
        const int pxl = row.value(u"pxl"_s).toInt();
        if (pxl >= 50)
            PutBlock(check, row, pxl - 50, 8, 11, 1);
        else
            PutBlock(check, row, pxl, 2, 5, 1);
        Put(check, 2, 7, Text(row, u"a5"_s));
        Put(check, 2, 8, Text(row, u"a6"_s));
    }
    grids.insert(u"adv_jcjy_zb"_s, check);

    LoadFinanceTemplates(grids, year);
    report::GridTemplate &cover = grids[u"adv_czfmb"_s];
    const QList<QPair<int, QString>> coverCells = {{2, u"a1"_s},  {3, u"cz_ysdm"_s}, {4, u"a2"_s},   {5, u"a3"_s},
                                                   {6, u"a6"_s},  {7, u"a4"_s},      {8, u"xx_5"_s}, {10, u"a12"_s},
                                                   {11, u"a10"_s}, {12, u"hy"_s}};
    for (const auto &[row, column] : coverCells)
        Put(cover, 1, row, Text(unit, column));

    const SqlCondition units = scope.condition(u"dwbm"_s);
    const QList<QVariantMap> sets =
        db.rows(u"select * from n_czb_hzbb where dwbm=? and times=?%1 order by biaoshi, pxl"_s.arg(units.text),
                QVariantList{code, year + u"-12-31"_s} + units.params);
    for (const QVariantMap &row : sets) {
        const QString kind = Text(row, u"biaoshi"_s);
        QString grid;
        for (const FinanceGrid &g : kFinanceGrids)
            if (kind == QLatin1StringView(g.set))
                grid = QString::fromLatin1(g.name);
        if (grid.isEmpty())
            continue;
        const int r = row.value(u"pxl"_s).toInt();
        for (int n = 1; n <= 25; ++n) {
            const QVariant v = row.value(u"f%1"_s.arg(n));
            Put(grids[grid], FinanceFieldColumn(n), r, v.isNull() ? QString() : NumberText(v.toDouble()));
        }
    }
    SumAdministrativeAndInstitution(grids);

    report::GridTemplate analysis = Template(u"2011_BB_1.grd"_s);
    FillAnalysis(analysis, FinanceRows(db, scope, u"分析报告"_s, code, year));
    grids.insert(u"adv_Bb_1"_s, analysis);
    report::GridTemplate comparison = Template(u"2011_BB_2.grd"_s);
    for (const QVariantMap &row : FinanceRows(db, scope, u"决算对比报告"_s, code, year)) {
        const int r = row.value(u"pxl"_s).toInt();
        PutBlock(comparison, row, r, 3, 6, 1);
        PutBlock(comparison, row, r, 9, 12, 7);
    }
    grids.insert(u"adv_Bb_2"_s, comparison);
    return grids;
}

void SumAdministrativeAndInstitution(StatisticsGrids &grids, const SummarySheetRule &rule)
{
    for (const SummarySources &source : kSummarySources) {
        const QString name = u"adv_h_%1"_s.arg(source.sheet);
        if (!rule.plainCells && !grids.contains(name))
            continue;
        const QString administrative = u"adv_2_%1"_s.arg(source.sheet);
        const QString institution = u"adv_3_%1"_s.arg(source.sheet);
        const QString enterprise = u"adv_4_%1"_s.arg(source.sheet);
        // the enterprise sheets have the institution sheets' layouts, and the summary too
        const int totalRow = FinanceGridOf(institution)->firstRow;
        const bool withEnterprise = rule.enterprise && source.enterprise;
        report::SheetCells others;
        const auto read = [&](const QString &sheet, int row) {
            others.insert(report::OtherSheetCells(sheet, report::GridSheetCells(FinanceSetTotalLine(row), grids.value(sheet))));
        };
        if (source.administrative)
            read(administrative, FinanceGridOf(administrative)->firstRow);
        read(institution, totalRow);
        if (withEnterprise)
            read(enterprise, totalRow);

        // a subtotal cell no field of its sheet reaches keeps its template text
        const report::Sheet subtotals = SummarySubtotals(source, totalRow, withEnterprise, rule.partDecimals);
        const report::Sheet totals = SummarySheetTotals(totalRow, withEnterprise, rule.partDecimals);
        report::GridTemplate &h = grids[name];
        if (rule.plainCells) {
            report::RunGridSumsWith(subtotals, others, h.texts);
            report::RunGridSums(totals, h.texts);
        } else {
            report::RunGridSumsWith(subtotals, others, h);
            report::RunGridSums(totals, h);
        }
    }
}

StatisticsGrids LoadAttachedTables(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                   const QString &unitName, const QString &year)
{
    StatisticsGrids grids;
    for (const AttachedSheet &s : kAttachedSheets) {
        report::GridTemplate grid = Template(QString::fromUtf8(s.templateName));
        const QList<QVariantMap> rows = FinanceRows(db, scope, QString::fromUtf8(s.kind), unitCode, year);
        report::KeepRows(grid, s.firstRow + int(rows.size()) + s.rowsAfter);
        for (int i = 0; i < rows.size(); ++i) {
            const QVariantMap &row = rows[i];
            const int r = s.firstRow + i;
            Put(grid, 1, r, Text(row, u"a1"_s));
            const QString a16 = Text(row, u"a16"_s);
            Put(grid, 2, r, s.nameFromA16 && !a16.trimmed().isEmpty() ? a16 : Text(row, u"dwname"_s));
            for (int c = 3; c <= s.lastCell + 1; ++c)
                Put(grid, c, r, Text(row, u"a%1"_s.arg(c - 1)));
        }
        if (s.unitNameAfter)
            Put(grid, 2, s.firstRow + int(rows.size()), unitName);
        grids.insert(QString::fromLatin1(s.grid), grid);
    }
    grids.insert(u"adv_fb_2"_s, Template(u"2011_FB_2.grd"_s));
    return grids;
}

void TotalAttachedTables(StatisticsGrids &grids)
{
    struct Total {
        const char *grid;
        int totalRow;
        int firstColumn;
    };
    const Total totals[] = {{"adv_fb_1", 4, 3}, {"adv_fb_3", 2, 3}, {"adv_fb_4", 2, 4},
                            {"adv_Bb_3", 3, 4}, {"adv_Bb_4", 2, 4}, {"adv_fb_2", 4, 9}};
    for (const Total &t : totals) {
        auto it = grids.find(QString::fromLatin1(t.grid));
        if (it != grids.end())
            WriteTotals(*it, t.totalRow, t.totalRow + 1, t.firstColumn, 20);
    }
}

report::GridTemplate LoadDecouplingSummary(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                           const QString &year)
{
    report::GridTemplate grid = Template(u"脱钩情况汇总表.grd"_s);
    for (const QVariantMap &row : FinanceRows(db, scope, u"脱钩汇总分析表"_s, unitCode, year))
        PutBlock(grid, row, row.value(u"pxl"_s).toInt(), 2, 5, 2);
    return grid;
}

report::GridTemplate OperatingAssetSummaryLayout()
{
    return Template(u"经营性资产情况汇总表.grd"_s);
}

report::GridTemplate LoadOperatingAssetSummary(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                               const QString &year)
{
    report::GridTemplate grid = OperatingAssetSummaryLayout();
    for (const QVariantMap &row : FinanceRows(db, scope, u"经营资产汇总表"_s, unitCode, year)) {
        const int p = row.value(u"pxl"_s).toInt();
        if (p != 11)
            Put(grid, 2, p, Text(row, u"a2"_s));
        Put(grid, 3, p, Text(row, u"a3"_s));
        Put(grid, 5, p, Text(row, u"a5"_s));
    }
    return grid;
}

report::GridTemplate AssetAnalysisLayout(const QString &year)
{
    return Template(AnalysisTemplateName(year));
}

report::GridTemplate LoadAssetAnalysisSheet(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                            const QString &year)
{
    report::GridTemplate grid = AssetAnalysisLayout(year);
    FillAnalysis(grid, FinanceRows(db, scope, u"资产汇总分析报告"_s, unitCode, year));
    return grid;
}

const QStringList &DecouplingListFields()
{
    static const QStringList fields{u"bzdw"_s,  u"classify"_s, u"code"_s,  u"name"_s,      u"zrbm"_s,  u"hth"_s,
                                    u"total"_s, u"start"_s,    u"djh"_s,   u"jkqx"_s,      u"startdate"_s,
                                    u"price"_s, u"ysje"_s,     u"wsje"_s,  u"zprice"_s,    u"zhtprice"_s, u"bz"_s};
    return fields;
}

const QList<QPair<QString, QString>> &DecouplingListColumns()
{
    static const QList<QPair<QString, QString>> columns = {
        {u"upname"_s, u"主管部门"_s},
        {u"levels"_s, u"级次"_s},
        {u"xx_1"_s, u"国资码"_s},
        {u"classify"_s, u"资产类别"_s},
        {u"code"_s, u"资产编号"_s},
        {u"name"_s, u"经营性资产名称"_s},
        {u"zrbm"_s, u"土地、房屋地址"_s},
        {u"start"_s, u"出租出借类型"_s},
        {u"jkqx"_s, u"合同期限"_s},
        {u"startdate"_s, u"起租(借)日期"_s},
        {u"price"_s, u"年合同租金"_s},
        {u"ysje"_s, u"本单位实收收益|金额"_s},
        {u"wsje"_s, u"本单位实收收益|缴财政金额"_s},
        {u"zprice"_s, u"出租面积(平方米)|土地"_s},
        {u"zhtprice"_s, u"出租面积(平方米)|房屋"_s},
        {u"hth"_s, u"脱钩情况|是否完成"_s},
        {u"djh"_s, u"脱钩情况|脱钩方式"_s},
        {u"bz"_s, u"备注"_s},
    };
    return columns;
}

ListQuery DecouplingList(const UnitScope &scope, const DecouplingListRequest &request)
{
    SqlCondition way;
    if (request.way == u"未完成"_s)
        way = SqlCondition{u" and b.hth=?"_s, {u"未完成"_s}};
    else if (request.way != u"全部"_s) {
        if (!DecouplingWays().contains(request.way))
            throw Refusal(u"没有这种脱钩方式：%1"_s.arg(request.way));
        way = SqlCondition{u" and b.djh=? and b.hth=?"_s, {request.way, u"完成"_s}};
    }
    SubtreeListDesign design;
    design.table = u"zccz_new"_s;
    design.yearColumn = u"sbnd"_s;
    const QHash<QString, ListSubtotal> subtotals = {
        {u"name"_s, ListSubtotal::UnitName}, {u"zrbm"_s, ListSubtotal::Text},  {u"hth"_s, ListSubtotal::Count},
        {u"total"_s, ListSubtotal::Sum},     {u"price"_s, ListSubtotal::Sum},  {u"ysje"_s, ListSubtotal::Sum},
        {u"wsje"_s, ListSubtotal::Sum},      {u"zprice"_s, ListSubtotal::Sum}, {u"zhtprice"_s, ListSubtotal::Sum}};
    for (const QString &field : DecouplingListFields()) {
        ListColumn c;
        c.field = field;
        c.subtotal = subtotals.value(field, ListSubtotal::Star);
        if (field == u"zrbm"_s)
            c.text = u"小计："_s;
        design.columns << c;
    }
    design.sort = {u"classify"_s, u"code"_s};
    design.rowCondition = way;
    SubtreeListRequest list;
    list.levelCode = request.levelCode;
    list.year = request.year;
    list.ownName = request.ownName;
    list.viewMode = request.viewMode;
    return SubtreeListQuery(scope, design, list);
}

}  // namespace quorin::annualworkbench
