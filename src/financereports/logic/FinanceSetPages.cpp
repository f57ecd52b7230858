#include "financereports/logic/FinanceSetPages.h"

#include <QMap>

#include <cmath>
#include <optional>

#include "core/util/Text.h"
#include "report/BalanceSheets.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using report::BalanceFormat;

// A stored column of a page's lines: the field it is saved into, the grid column the layout shows
// it in, whether the sums of stored tables fill it, and the rule a save writes it under (none: not
// saved).
struct SetColumn {
    const char *field;
    int gridColumn;
    bool summed;
    std::optional<ValueRule> rule;
};

constexpr bool kSummed = true;
constexpr bool kNotSummed = false;

// A cell of a page: the column's cell of a line stored under grid row `row`, the line's
// `valueColumn`th.
void AddSetCell(SetPageSheet &sheet, const SetColumn &column, int line, int row, int valueColumn)
{
    report::SheetCell cell;
    cell.name = SetCellName(QString::fromLatin1(column.field), line);
    cell.line = line;
    cell.column = valueColumn;
    // captions, line numbers and remarks are texts; only what the sums fill is always a figure
    cell.entry = column.summed ? report::CellEntry::Decimal : report::CellEntry::Free;
    cell.stored = {QString::fromLatin1(column.field)};
    cell.gridColumn = column.gridColumn;
    cell.gridRow = row;
    sheet.cells << cell;
    if (column.rule)
        sheet.saved.insert(cell.name, *column.rule);
    if (column.summed)
        sheet.summed << cell.name;
}

// A page of numbered lines firstLine..lastLine, line 1 on grid row `rowOfLineOne`, each line
// holding the columns.
SetPageSheet SetLinesSheet(report::Sheet base, const QList<SetColumn> &columns, int firstLine, int lastLine,
                           int rowOfLineOne)
{
    SetPageSheet sheet{std::move(base), {}, {}};
    for (int line = firstLine; line <= lastLine; ++line) {
        sheet.lines << report::SheetLine{line, {}, {}, {}, false};
        int valueColumn = 0;
        for (const SetColumn &column : columns)
            AddSetCell(sheet, column, line, rowOfLineOne + line - 1, ++valueColumn);
    }
    return sheet;
}

// A balance sheet's page over the lines of its definition: the value cells are the definition's
// (saved in two decimals, filled by the sums), each line also saving the captions and line
// numbers of both sides, which the definition does not name.
SetPageSheet SetBalanceSheet(const report::BalanceSheetLayout &layout, bool saved)
{
    static const QList<SetColumn> captions = {
        {"a1", 1, kNotSummed, ValueRule::AsIs},
        {"a2", 2, kNotSummed, ValueRule::ZeroIfBlank},
        {"a5", 5, kNotSummed, ValueRule::AsIs},
        {"a6", 6, kNotSummed, ValueRule::ZeroIfBlank},
    };
    SetPageSheet sheet{report::StoredFigureSheet(layout.set, 2, 2), {}, {}};
    sheet.lines = layout.totals.lines;
    for (const report::SheetLine &line : layout.totals.lines) {
        QList<report::SheetCell> values;
        for (const report::SheetCell &cell : layout.totals.cells)
            if (cell.line == line.number)
                values << cell;
        if (values.isEmpty())
            continue;
        const int row = values.first().gridRow;
        int valueColumn = 0;
        if (saved)
            for (const SetColumn &column : captions)
                AddSetCell(sheet, column, line.number, row, ++valueColumn);
        for (report::SheetCell cell : values) {
            cell.column = ++valueColumn;
            sheet.cells << cell;
            if (saved)
                sheet.saved.insert(cell.name, ValueRule::TwoDecimals);
            sheet.summed << cell.name;
        }
    }
    return sheet;
}

// The staffing table: lines numbered as its 行次 column numbers them (总计 is line 1), with the
// blank line above 总计 as line 0; every column saved, a blank as 0. Its totals run in this order,
// each reading what the ones before wrote: whole numbers over figures read in two decimals.
SetPageSheet StaffingSheet()
{
    static const QList<SetColumn> columns = {
        {"a1", 1, kNotSummed, ValueRule::ZeroIfBlank},    // 项目
        {"a2", 2, kNotSummed, ValueRule::ZeroIfBlank},    // 行次
        {"a3", 3, kSummed, ValueRule::ZeroIfBlank},       // 编制数
        {"a4", 4, kSummed, ValueRule::ZeroIfBlank},       // 实有人数合计
        {"a5", 5, kSummed, ValueRule::ZeroIfBlank},       // 一般预算
        {"a6", 6, kSummed, ValueRule::ZeroIfBlank},       // 经费自理小计
        {"a7", 7, kSummed, ValueRule::ZeroIfBlank},       // 其中（一）
        {"a8", 8, kSummed, ValueRule::ZeroIfBlank},       // 其中（二）
        {"a9", 9, kNotSummed, ValueRule::ZeroIfBlank},    // 其他
        {"a10", 10, kNotSummed, ValueRule::ZeroIfBlank},  // 备注
        {"a11", 11, kSummed, ValueRule::ZeroIfBlank},     // 机构数
        {"a12", 12, kSummed, ValueRule::ZeroIfBlank},     // 其中：独立核算
        {"a13", 13, kNotSummed, ValueRule::ZeroIfBlank},  // 说明
    };
    constexpr int totalLine = 1;   // 总计, on grid row 8
    constexpr int lastLine = 20;
    SetPageSheet sheet =
        SetLinesSheet(report::StoredFigureSheet(u"机构人员情况表"_s, 0, 2), columns, 0, lastLine, 8);

    const auto lineSum = [](const QString &field, int total, const QList<int> &parts) {
        report::CrossSum sum;
        sum.total = SetCellName(field, total);
        for (int line : parts)
            sum.parts << SetCellName(field, line);
        return sum;
    };
    const auto acrossSum = [](int line, const QString &total, const QStringList &parts) {
        report::CrossSum sum;
        sum.total = SetCellName(total, line);
        for (const QString &field : parts)
            sum.parts << SetCellName(field, line);
        return sum;
    };
    // every line below （一）行政单位人员's: 经费自理小计 = 其中（一） + 其中（二）, then 实有人数合计 =
    // 一般预算 + 经费自理小计
    for (int line = 3; line <= lastLine; ++line)
        sheet.sums << acrossSum(line, u"a6"_s, {u"a7"_s, u"a8"_s}) << acrossSum(line, u"a4"_s, {u"a5"_s, u"a6"_s});
    // the people: （一） of lines 4-10, 在职 = （一） + （二）, 离退休 of lines 13-15, 其他人员 of
    // lines 17-18 (编制数 has none), 总计 = 在职 + 离退休
    for (const QString &field : {u"a3"_s, u"a4"_s, u"a5"_s, u"a6"_s, u"a7"_s, u"a8"_s}) {
        sheet.sums << lineSum(field, 3, {4, 5, 6, 7, 8, 9, 10}) << lineSum(field, 2, {3, 11})
                   << lineSum(field, 12, {13, 14, 15});
        if (field != u"a3"_s)
            sheet.sums << lineSum(field, 16, {17, 18});
        sheet.sums << lineSum(field, totalLine, {2, 12});
    }
    // the institutions: line 2 of lines 3-9, line 10 of lines 11-13, 总计 of lines 2, 10 and 14
    for (const QString &field : {u"a11"_s, u"a12"_s})
        sheet.sums << lineSum(field, 2, {3, 4, 5, 6, 7, 8, 9}) << lineSum(field, 10, {11, 12, 13})
                   << lineSum(field, totalLine, {2, 10, 14});
    return sheet;
}

// The quarterly purchase budget: columns 第1栏 to 第16栏, each summed and saved, a blank as 0.
SetPageSheet PurchaseBudgetSheet()
{
    static const QList<SetColumn> columns = {
        {"a1", 3, kSummed, ValueRule::ZeroIfBlank},   {"a2", 4, kSummed, ValueRule::ZeroIfBlank},
        {"a3", 5, kSummed, ValueRule::ZeroIfBlank},   {"a4", 6, kSummed, ValueRule::ZeroIfBlank},
        {"a5", 7, kSummed, ValueRule::ZeroIfBlank},   {"a6", 8, kSummed, ValueRule::ZeroIfBlank},
        {"a7", 9, kSummed, ValueRule::ZeroIfBlank},   {"a8", 10, kSummed, ValueRule::ZeroIfBlank},
        {"a9", 11, kSummed, ValueRule::ZeroIfBlank},  {"a10", 12, kSummed, ValueRule::ZeroIfBlank},
        {"a11", 13, kSummed, ValueRule::ZeroIfBlank}, {"a12", 14, kSummed, ValueRule::ZeroIfBlank},
        {"a13", 15, kSummed, ValueRule::ZeroIfBlank}, {"a14", 16, kSummed, ValueRule::ZeroIfBlank},
        {"a15", 17, kSummed, ValueRule::ZeroIfBlank}, {"a16", 18, kSummed, ValueRule::ZeroIfBlank},
    };
    return SetLinesSheet(report::StoredFigureSheet(u"财政季报预算表"_s), columns, 1, 12, 6);
}

// The quarterly income table: columns 第1栏 to 第16栏, a blank saved as 0; 第9栏 is always stored as
// 0 whatever it shows, and neither it nor 第16栏 is summed.
SetPageSheet QuarterlyIncomeSheet()
{
    static const QList<SetColumn> columns = {
        {"a1", 3, kSummed, ValueRule::ZeroIfBlank},      {"a2", 4, kSummed, ValueRule::ZeroIfBlank},
        {"a3", 5, kSummed, ValueRule::ZeroIfBlank},      {"a4", 6, kSummed, ValueRule::ZeroIfBlank},
        {"a5", 7, kSummed, ValueRule::ZeroIfBlank},      {"a6", 8, kSummed, ValueRule::ZeroIfBlank},
        {"a7", 9, kSummed, ValueRule::ZeroIfBlank},      {"a8", 10, kSummed, ValueRule::ZeroIfBlank},
        {"a9", 11, kNotSummed, ValueRule::Zero},         {"a10", 12, kSummed, ValueRule::ZeroIfBlank},
        {"a11", 13, kSummed, ValueRule::ZeroIfBlank},    {"a12", 14, kSummed, ValueRule::ZeroIfBlank},
        {"a13", 15, kSummed, ValueRule::ZeroIfBlank},    {"a14", 16, kSummed, ValueRule::ZeroIfBlank},
        {"a15", 17, kSummed, ValueRule::ZeroIfBlank},    {"a16", 18, kNotSummed, ValueRule::ZeroIfBlank},
    };
    return SetLinesSheet(report::StoredFigureSheet(u"财政季报收入支出表"_s), columns, 1, 17, 6);
}

// A page that is summed only: the opening and closing amounts of both sides on lines
// 1..lastLine, line 1 on grid row 2 (the cash flow and the profit table).
SetPageSheet TwoSidedSheet(const QString &title, int lastLine)
{
    static const QList<SetColumn> columns = {
        {"a3", 3, kSummed, std::nullopt}, {"a4", 4, kSummed, std::nullopt},
        {"a7", 7, kSummed, std::nullopt}, {"a8", 8, kSummed, std::nullopt},
    };
    return SetLinesSheet(report::StoredFigureSheet(title), columns, 1, lastLine, 2);
}

// The income and expenditure table: three groups of items and amounts side by side, the amounts
// summed only; line 1 on grid row 3.
SetPageSheet IncomeExpenditureSheet()
{
    static const QList<SetColumn> columns = {
        {"a2", 2, kSummed, std::nullopt}, {"a4", 4, kSummed, std::nullopt}, {"a6", 6, kSummed, std::nullopt}};
    return SetLinesSheet(report::StoredFigureSheet(u"收入支出表"_s), columns, 1, 11, 3);
}

QList<SetPageInfo> BuildSetPages()
{
    QList<SetPageInfo> pages;
    pages << SetPageInfo{SetPage::Cover, u"封面信息表"_s, {}, SetFamily::Both, {}};
    pages << SetPageInfo{SetPage::Staffing, u"机构人员情况表"_s, u"机构人员情况表"_s, SetFamily::Special, StaffingSheet()};
    // a balance sheet's page saves the lines of its later layout, whichever layout it shows
    const auto balancePage = [&](SetPage page, const QString &caption, BalanceFormat format) {
        const report::BalanceSheetLayout &later = report::LatestBalanceSheet(format);
        return SetPageInfo{page, caption, later.set, SetFamily::Special, SetBalanceSheet(later, true)};
    };
    pages << balancePage(SetPage::AdministrativeBalance, u"行政资产负债表"_s, BalanceFormat::Administrative);
    pages << balancePage(SetPage::InstitutionBalance, u"事业资产负债表"_s, BalanceFormat::Institution);
    const report::BalanceSheetLayout &enterprise = report::PlainBalanceSheet(BalanceFormat::Enterprise);
    pages << SetPageInfo{SetPage::EnterpriseBalance, u"企业负债表"_s, enterprise.set, SetFamily::Special,
                         SetBalanceSheet(enterprise, false)};
    pages << SetPageInfo{SetPage::IncomeExpenditure, u"收入支出表"_s, u"收入支出表"_s, SetFamily::Special,
                         IncomeExpenditureSheet()};
    pages << SetPageInfo{SetPage::CashFlow, u"现金流量表"_s, u"现金流量表"_s, SetFamily::Special,
                         TwoSidedSheet(u"现金流量表"_s, 29)};
    pages << SetPageInfo{SetPage::Profit, u"利润表"_s, u"利润表"_s, SetFamily::Special, TwoSidedSheet(u"利润表"_s, 28)};
    pages << SetPageInfo{SetPage::PurchaseBudget, u"购置预算表"_s, u"财政季报预算表"_s, SetFamily::Quarterly,
                         PurchaseBudgetSheet()};
    pages << SetPageInfo{SetPage::QuarterlyIncome, u"收益情况表"_s, u"财政季报收入支出表"_s, SetFamily::Quarterly,
                         QuarterlyIncomeSheet()};
    pages << SetPageInfo{SetPage::Data, u"数据编辑"_s, {}, SetFamily::Special, {}};
    return pages;
}

QString SetFixedText(double value, int decimals)
{
    const double rounded = RoundHalfAway(value, decimals);
    return DecimalText(rounded == 0 ? 0.0 : rounded, decimals);
}

QString SetTemplatePath(const QString &file)
{
    return u"lsexcel\\grd\\"_s + file;
}

}  // namespace

const QList<SetPageInfo> &SetPages()
{
    static const QList<SetPageInfo> pages = BuildSetPages();
    return pages;
}

const SetPageInfo &SetPageOf(SetPage page)
{
    return SetPages().at(static_cast<int>(page));
}

QString SetPageTemplate(SetPage page, const QString &reportDate)
{
    // the staffing table changed its layout with the balance sheets
    const bool later = reportDate.trimmed() > report::LastPlainBalanceLayoutDate();
    switch (page) {
    case SetPage::Cover:
        return SetTemplatePath(u"行政单位封面.grd"_s);
    case SetPage::Staffing:
        return SetTemplatePath(later ? u"机构人员情况表2014.grd"_s : u"机构人员情况表.grd"_s);
    case SetPage::AdministrativeBalance:
        return report::BalanceSheetLayoutOf(BalanceFormat::Administrative, reportDate).file;
    case SetPage::InstitutionBalance:
        return report::BalanceSheetLayoutOf(BalanceFormat::Institution, reportDate).file;
    case SetPage::EnterpriseBalance:
        return report::PlainBalanceSheet(BalanceFormat::Enterprise).file;
    case SetPage::IncomeExpenditure:
        return SetTemplatePath(u"收入支出表.grd"_s);
    case SetPage::CashFlow:
        return SetTemplatePath(u"现金流量表.grd"_s);
    case SetPage::Profit:
        return SetTemplatePath(u"企业利润表.grd"_s);
    case SetPage::PurchaseBudget:
        return SetTemplatePath(u"财政季报预算表.grd"_s);
    case SetPage::QuarterlyIncome:
        return SetTemplatePath(u"财政季报收入支出表.grd"_s);
    case SetPage::Data:
        break;
    }
    return {};
}

QString StaffingConversionTemplate()
{
    return SetTemplatePath(u"机构人员情况表2013.grd"_s);
}

QString EnterpriseBalanceNote()
{
    return u"注：绿色部门也需手工填写。"_s;
}

SetGrids LoadSetTemplates(const QString &reportDate)
{
    SetGrids grids;
    for (const SetPageInfo &page : SetPages())
        if (page.page != SetPage::Data)
            grids.insert(page.page, report::LoadGridTemplate(SetPageTemplate(page.page, reportDate)));
    return grids;
}

QStringList DataPageTables()
{
    return {u"机构人员情况表"_s,     u"行政资产负债表"_s,   u"事业单位资产负债表"_s, u"企业控股负债表"_s,
            u"现金流量表"_s,         u"收入支出表"_s,       u"利润表"_s,             u"分析报告"_s,
            u"决算对比报告"_s,       u"国有资产收益情况表"_s, u"财政对外投资情况表"_s, u"企业财务情况表"_s,
            u"所属企业财务情况表"_s, u"事业特殊财务情况表"_s, u"企业特殊财务情况表"_s};
}

QStringList QuarterNames()
{
    return {u"一季度"_s, u"二季度"_s, u"三季度"_s, u"四季度"_s};
}

QString QuarterlyPeriod(const QString &year, const QString &quarter)
{
    return year + quarter;
}

QString ZeroIfBlank(const QString &text)
{
    return text.trimmed().isEmpty() ? u"0"_s : text;
}

QString TwoDecimals(const QString &text)
{
    return SetFixedText(Round2Figure(text), 2);
}

QString SetCellName(const QString &storedColumn, int line)
{
    return u"%1_%2"_s.arg(storedColumn).arg(line);
}

QList<SavedSetRow> SavedSetRows(const SetPageInfo &page, const SetGrid &grid)
{
    constexpr int storedColumns = 16;   // a1..a16
    QMap<int, SavedSetRow> rows;        // by line
    const report::SheetCells texts = report::GridSheetCells(page.sheet, grid);
    for (const report::SheetCell &cell : page.sheet.cells) {
        const auto rule = page.sheet.saved.constFind(cell.name);
        if (rule == page.sheet.saved.cend() || cell.stored.isEmpty())
            continue;
        const int column = cell.stored.first().mid(1).toInt();   // a<n>
        if (column < 1 || column > storedColumns)
            continue;
        SavedSetRow &row = rows[cell.line];
        if (row.values.isEmpty())
            row = SavedSetRow{cell.gridRow, QStringList(storedColumns)};
        const QString text = texts.value(cell.name);
        QString value;
        switch (*rule) {
        case ValueRule::AsIs:
            value = text.isNull() ? u""_s : text;
            break;
        case ValueRule::ZeroIfBlank:
            value = ZeroIfBlank(text);
            break;
        case ValueRule::TwoDecimals:
            value = TwoDecimals(text);
            break;
        case ValueRule::Zero:
            value = u"0"_s;
            break;
        }
        row.values[column - 1] = value;
    }
    return rows.values();
}

void CalcSetTotals(const QString &kind, const QString &reportDate, SetGrid &grid)
{
    if (kind == u"人员"_s)
        report::RunGridSums(SetPageOf(SetPage::Staffing).sheet, grid);
    else if (kind == u"行政"_s)
        report::RunGridSums(report::BalanceSheetLayoutOf(BalanceFormat::Administrative, reportDate).totals, grid);
    else if (kind == u"事业"_s)
        report::RunGridSums(report::BalanceSheetLayoutOf(BalanceFormat::Institution, reportDate).totals, grid);
}

const report::Sheet &SetCoverSheet()
{
    static const report::Sheet sheet = [] {
        static const struct {
            const char *field;
            int column;
            int row;
        } cells[] = {
            {"a1", 1, 0},    {"a2", 1, 1},    {"a3", 3, 1},    {"a6", 1, 2},    {"a7", 3, 2},   {"xx_1", 1, 3},
            {"updwdm", 3, 3}, {"a12", 1, 4},  {"a10", 3, 4},   {"xx_2", 1, 5},  {"a11", 3, 5},  {"a13", 1, 6},
            {"xx_3", 3, 6},  {"yl1", 1, 7},   {"a9", 3, 7},    {"xx_4", 1, 8},  {"a16", 3, 8},  {"a4", 1, 9},
            {"a14", 3, 10},  {"xx_5", 1, 10}, {"xx_6", 1, 11}, {"xx_7", 1, 12}, {"a5", 3, 12},  {"xx_8", 1, 13},
        };
        report::Sheet s;
        s.title = SetPageOf(SetPage::Cover).caption;
        for (const auto &c : cells)
            s.cells << report::GridPlacedCell(QString::fromLatin1(c.field), c.column, c.row);
        return s;
    }();
    return sheet;
}

void ShowUnitCover(const QVariantMap &unit, SetGrid &cover)
{
    report::SheetCells cells;
    for (const report::SheetCell &cell : SetCoverSheet().cells)
        cells.insert(cell.name, unit.value(cell.name).toString());
    report::PutGridCells(SetCoverSheet(), cells, cover);
}

}  // namespace quorin::financereports
