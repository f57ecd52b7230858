#include "financereports/logic/FinanceSetPages.h"

#include <cmath>

#include "core/util/Text.h"
#include "report/BalanceSheets.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using report::BalanceFormat;

QList<SummedColumn> SetSameColumns(std::initializer_list<int> columns)
{
    QList<SummedColumn> summed;
    for (int c : columns)
        summed << SummedColumn{c, c};
    return summed;
}

QList<SummedColumn> SetShiftedColumns(int firstStored, int lastStored, int firstGrid)
{
    QList<SummedColumn> summed;
    for (int n = firstStored; n <= lastStored; ++n)
        summed << SummedColumn{n, firstGrid + n - firstStored};
    return summed;
}

QList<SavedColumn> SetBalanceSheetColumns()
{
    return {{1, 1, ValueRule::AsIs},        {2, 2, ValueRule::ZeroIfBlank}, {3, 3, ValueRule::TwoDecimals},
            {4, 4, ValueRule::TwoDecimals}, {5, 5, ValueRule::AsIs},        {6, 6, ValueRule::ZeroIfBlank},
            {7, 7, ValueRule::TwoDecimals}, {8, 8, ValueRule::TwoDecimals}};
}

QList<SavedColumn> SetBlankToZeroColumns(int firstGrid, int lastGrid, int firstStored)
{
    QList<SavedColumn> saved;
    for (int c = firstGrid; c <= lastGrid; ++c)
        saved << SavedColumn{c, firstStored + c - firstGrid, ValueRule::ZeroIfBlank};
    return saved;
}

QList<SetPageInfo> BuildSetPages()
{
    const QList<SummedColumn> balance = SetSameColumns({3, 4, 7, 8});
    QList<SetPageInfo> pages;
    pages << SetPageInfo{SetPage::Cover, u"封面信息表"_s, {}, SetFamily::Both, {}};
    pages << SetPageInfo{SetPage::Staffing,
                         u"机构人员情况表"_s,
                         u"机构人员情况表"_s,
                         SetFamily::Special,
                         SetSameColumns({3, 4, 5, 6, 7, 8, 11, 12}),
                         7,
                         27,
                         SetBlankToZeroColumns(1, 13, 1)};
    // a balance sheet's page saves the rows of its later layout, whichever layout it shows
    const auto balancePage = [&](SetPage page, const QString &caption, BalanceFormat format) {
        const report::BalanceSheetLayout &later = report::LatestBalanceSheet(format);
        return SetPageInfo{page,       caption, later.set, SetFamily::Special, balance, later.firstRow, later.lastRow,
                           SetBalanceSheetColumns()};
    };
    pages << balancePage(SetPage::AdministrativeBalance, u"行政资产负债表"_s, BalanceFormat::Administrative);
    pages << balancePage(SetPage::InstitutionBalance, u"事业资产负债表"_s, BalanceFormat::Institution);
    pages << SetPageInfo{SetPage::EnterpriseBalance, u"企业负债表"_s,
                         report::PlainBalanceSheet(BalanceFormat::Enterprise).set, SetFamily::Special, balance};
    pages << SetPageInfo{SetPage::IncomeExpenditure, u"收入支出表"_s, u"收入支出表"_s, SetFamily::Special,
                         SetSameColumns({2, 4, 6})};
    pages << SetPageInfo{SetPage::CashFlow, u"现金流量表"_s, u"现金流量表"_s, SetFamily::Special, balance};
    pages << SetPageInfo{SetPage::Profit, u"利润表"_s, u"利润表"_s, SetFamily::Special, balance};
    pages << SetPageInfo{SetPage::PurchaseBudget,
                         u"购置预算表"_s,
                         u"财政季报预算表"_s,
                         SetFamily::Quarterly,
                         SetShiftedColumns(1, 16, 3),
                         6,
                         17,
                         SetBlankToZeroColumns(3, 18, 1)};
    QList<SavedColumn> income = SetBlankToZeroColumns(3, 10, 1);
    income << SavedColumn{-1, 9, ValueRule::Zero};
    income << SetBlankToZeroColumns(12, 18, 10);
    pages << SetPageInfo{SetPage::QuarterlyIncome,
                         u"收益情况表"_s,
                         u"财政季报收入支出表"_s,
                         SetFamily::Quarterly,
                         SetShiftedColumns(1, 8, 3) + SetShiftedColumns(10, 15, 12),
                         6,
                         22,
                         income};
    pages << SetPageInfo{SetPage::Data, u"数据编辑"_s, {}, SetFamily::Special, {}};
    return pages;
}

QString SetFixedText(double value, int decimals)
{
    const double rounded = RoundHalfAway(value, decimals);
    return DecimalText(rounded == 0 ? 0.0 : rounded, decimals);
}

// The staffing table's totals, in the order they run (each reads what the ones before wrote):
// whole numbers over figures read in two decimals.
const report::Sheet &StaffingTotals()
{
    static const report::Sheet sheet = [] {
        using report::GridColumnSum;
        using report::GridRange;
        using report::GridRowSum;
        report::Sheet s = report::StoredFigureSheet(u"机构人员情况表"_s, 0, 2);
        for (int r = 10; r <= 27; ++r) {
            s.sums << GridRowSum(r, 6, {7, 8});
            s.sums << GridRowSum(r, 4, {5, 6});
        }
        for (int c = 3; c <= 12; ++c) {
            if (c <= 8) {
                s.sums << GridColumnSum(c, 10, GridRange(11, 17)) << GridColumnSum(c, 9, {10, 18})
                       << GridColumnSum(c, 19, GridRange(20, 22));
                if (c >= 4)
                    s.sums << GridColumnSum(c, 23, GridRange(24, 25));
                s.sums << GridColumnSum(c, 8, {9, 19});
            } else if (c == 11 || c == 12) {
                s.sums << GridColumnSum(c, 9, GridRange(10, 16)) << GridColumnSum(c, 17, GridRange(18, 20))
                       << GridColumnSum(c, 8, {9, 17, 21});
            }
        }
        report::PlaceGridCells(s);
        return s;
    }();
    return sheet;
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

QStringList SavedRowValues(const SetPageInfo &page, const SetGrid &grid, int row)
{
    QStringList values(16);
    for (const SavedColumn &c : page.saved) {
        if (c.stored < 1 || c.stored > values.size())
            continue;
        const QString text = c.gridColumn >= 0 ? grid.text(c.gridColumn, row) : QString();
        QString value;
        switch (c.rule) {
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
        values[c.stored - 1] = value;
    }
    return values;
}

void CalcSetTotals(const QString &kind, const QString &reportDate, SetGrid &grid)
{
    if (kind == u"人员"_s)
        report::RunGridSums(StaffingTotals(), grid);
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
