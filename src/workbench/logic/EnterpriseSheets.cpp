/*
 * Builds four report sheets as definitions and loads, checks and saves their cells, one table per
 * sheet. Each builder fills a SheetDefinition with labels and headings, then cells, sums, marks
 * and checks, and calls finishSheet last, because that derives lines and computed cells from what
 * is already there. EnterpriseSheets keeps the finished definitions, and the column list, the load
 * and the save walk the same cells list, so a cell's name is its key in the texts and, in lower
 * case, its column in the table. Reading numbers, finding warnings and keeping running totals are
 * left to the report engine.
 */
#include "workbench/logic/EnterpriseSheets.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

#include <optional>

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

QList<int> rowsFrom(int first, int last)
{
    QList<int> rows;
    for (int r = first; r <= last; ++r)
        rows << r;
    return rows;
}

// Joins the parts in the order given and keeps repeats. A row named twice would give its cell
// twice, and SaveSheet would then name the same column twice in one statement.
QList<int> joinedRows(std::initializer_list<QList<int>> parts)
{
    QList<int> rows;
    for (const QList<int> &p : parts)
        rows << p;
    return rows;
}

// A place of the grid: its row and value column.
struct GridPlace {
    int row = 0;
    int column = 0;
};

// The cells in over are taken together against limit: {{23, 2}, {24, 2}} with {22, 2} says that
// B23 + B24 must not exceed B22. The message carries the addresses as plain text, so it has to be
// changed along with the places.
report::SheetCheck sheetCheck(const QList<GridPlace> &over, GridPlace limit, const QString &message)
{
    report::SheetCheck check;
    for (const GridPlace &at : over)
        check.over << CellName(at.row, at.column);
    check.limit = CellName(limit.row, limit.column);
    check.message = message;
    return check;
}

// The cells of the value columns (index 0 = A): the rows that have one.
void addSheetCells(SheetDefinition &s, const QList<QList<int>> &columns)
{
    // The cells come out column by column, all of A before B before C. SheetColumnList and
    // SaveSheet follow this order.
    for (int c = 1; c <= columns.size(); ++c)
        for (int row : columns.at(c - 1)) {
            report::SheetCell cell;
            cell.name = CellName(row, c);
            cell.line = row;
            cell.column = c;
            // textColumn must be set before this runs. Its default 0 matches no column, since c
            // starts at 1, and every cell is then an amount.
            cell.entry = c == s.textColumn ? report::CellEntry::Text : report::CellEntry::Signed;
            cell.caption = CellAddress(row, c);
            s.cells << cell;
        }
}

// A row that holds the sum of other rows of the same column, in the columns given.
void addTotal(SheetDefinition &s, int row, const QList<int> &parts, const QList<int> &columns)
{
    // Sums stay within a column: row 14 with the parts 15, 17, 18 and the columns 1, 2 gives A14 =
    // A15 + A17 + A18 and B14 = B15 + B17 + B18.
    for (int c : columns) {
        report::CrossSum sum;
        sum.total = CellName(row, c);
        for (int part : parts)
            sum.parts << CellName(part, c);
        s.sums << sum;
    }
}

void addMark(SheetDefinition &s, GridPlace at, const QString &text)
{
    s.marks << report::SheetMark{at.row, at.column, text};
}

// What every sheet shares: its lines from the labels, the value columns' headings, how a text
// that is no number is refused, and the running totals kept, not typed.
void finishSheet(SheetDefinition &s)
{
    // Starts at 1 because labels.at(0) is a filler that makes the index equal the row number.
    for (int row = 1; row < s.labels.size(); ++row)
        s.lines << report::SheetLine{row, s.labels.at(row), {}, {}, false};
    s.title = s.tab;
    // Drops the headings of the label and the row number, so five headings leave three for the
    // value columns.
    s.heads = s.headings.mid(2);
    s.emptyIsZero = false;
    s.notANumber = report::NotANumber::Zeroed;
    s.notANumberMessage = u"数据%1不是有效的数字：%2，请重新输入！"_s;
    // Needs the cells, the sums and runningTotals complete: a total added after this would not
    // become a computed cell.
    for (report::SheetCell &cell : s.cells)
        if (s.runningTotals && s.isTotal(cell.name))
            cell.role = report::CellRole::Computed;
}

// "[n,1] > [n,2]" for the rows given: this month above the year to date.
void addMonthChecks(QList<report::SheetCheck> &checks, const QList<int> &rows, const QString &before, const QString &middle,
                    const QString &after)
{
    // Row 7 sets A07 against B07 and puts the 7 into the text twice. The checks are appended, so a
    // builder must not assign its list afterwards.
    for (int n : rows)
        checks << sheetCheck({{n, 1}}, {n, 2}, before + QString::number(n) + middle + QString::number(n) + after);
}

// Column 1 has no values in rows 19 to 27, 29 and 30, and column 3 none in row 40. The cells,
// marks and checks all follow this split and have to be changed together.
SheetDefinition financialSheet()
{
    SheetDefinition s;
    s.table = u"qyqybb"_s;
    s.tab = u"企业财务快报"_s;
    s.gridName = u"AdvStringGrid1"_s;
    s.rows = 40;
    s.headings = {u"项目"_s, u"行次"_s, u"本月数"_s, u"本年累计"_s, u"上年同期"_s};
    s.widths = {237, 37, 103, 119, 122};
    s.labels = {QString(), u"1.销售（营业）收入净额"_s, u"2.其他业务收入"_s, u"3销售（营业）成本"_s, u"4 销售税金及附加"_s,
                u"5销售利润"_s, u"6营业（经营）费用"_s, u"7管理费用"_s, u"8财务费用"_s, u"  其中：利息支出净额"_s,
                u"9 投资收益"_s, u"10 补帖收入（政府补贴)"_s, u"11利润总额"_s, u"12净利润"_s, u"13人工成本支出"_s,
                u"  （1）从业人员劳动报酬"_s, u"    其中：在岗职工工资总额"_s, u"  （2）福利及社会保险费用"_s,
                u"  （3）其他人工成本支出"_s, u"14从业人员人数（人）"_s, u"  其中：在岗职工人数（人）"_s, u"15资产总额"_s,
                u"  其中：流动资产"_s, u"    其中：应收帐款净额"_s, u"          存货"_s, u"      其中：产成品"_s,
                u"16负债总额"_s, u"  其中：流动负债"_s, u"        银行借款"_s, u"17 少数股东权益"_s, u"18所有者权益总额"_s,
                u"19应交税金总额"_s, u"20 已交税金总额"_s, u"21固定资产投资额"_s, u"22 增加值"_s, u"23工业总产值"_s,
                u"24工业销售产值"_s, u"25出口交货值"_s, u"26计提折旧额"_s, u"27计提减值准备总额"_s, u"28 利润总额预算数"_s};
    addSheetCells(s, {joinedRows({rowsFrom(1, 18), {28}, rowsFrom(31, 40)}), rowsFrom(1, 40), rowsFrom(1, 39)});
    // Row 16 is a share of row 15, as its label says, so it is no part here; adding it would count
    // those wages twice.
    addTotal(s, 14, {15, 17, 18}, {1, 2, 3});
    s.runningTotals = true;
    const QString dashes = u"---------"_s;
    for (int r : joinedRows({rowsFrom(19, 27), {29, 30}}))
        addMark(s, {r, 1}, dashes);
    addMark(s, {40, 3}, dashes);
    const QString interest = u"不合理,财务费用应>=利息支出净额"_s;
    const QString pay = u"不合理,从业人员劳动报酬应>=在岗职工工资总额"_s;
    const QString staff = u"不合理,从业人员人数应>=在岗职工人数"_s;
    // Assigned, so it has to stand before addMonthChecks. From row 19 on only columns 2 and 3 are
    // checked, because column 1 has no cell for those limits.
    s.checks = {
        sheetCheck({{9, 1}}, {8, 1}, u"数据[9,1],[8,1]"_s + interest),
        sheetCheck({{9, 2}}, {8, 2}, u"数据[9,2],[8,2]"_s + interest),
        sheetCheck({{9, 3}}, {8, 3}, u"数据[9,3],[8,3]"_s + interest),
        sheetCheck({{16, 1}}, {15, 1}, u"数据[16,1],[15,1]"_s + pay),
        sheetCheck({{16, 2}}, {15, 2}, u"数据[16,2],[15,2]"_s + pay),
        sheetCheck({{16, 3}}, {15, 3}, u"数据[16,3],[15,3]"_s + pay),
        sheetCheck({{20, 2}}, {19, 2}, u"数据[20,2],[19,2]"_s + staff),
        sheetCheck({{20, 3}}, {19, 3}, u"数据[20,3],[19,3]"_s + staff),
        sheetCheck({{25, 2}}, {24, 2}, u"数据[25,2],[24,2]不合理，存货应>=产成品"_s),
        sheetCheck({{23, 2}, {24, 2}}, {22, 2}, u"数据[22,2],[23,2],[24,2]不合理,流动资产应>=应收帐款净额+存货"_s),
        sheetCheck({{22, 2}}, {21, 2}, u"数据[21,2],[22,2]不合理,资产总额应>=流动资产"_s),
        sheetCheck({{25, 3}}, {24, 3}, u"数据[24,3],[25,3]不合理，存货应>=产成品"_s),
        sheetCheck({{23, 3}, {24, 3}}, {22, 3}, u"数据[22,3],[23,3],[24,3]不合理,流动资产应>=应收帐款净额+存货"_s),
        sheetCheck({{22, 3}}, {21, 3}, u"数据[21,3],[22,3]不合理,资产总额应>=流动资产"_s),
        sheetCheck({{27, 2}, {28, 2}}, {26, 2}, u"数据[26,2],[27,2],[28,2]不合理,负债总额应>=流动负债+银行借款"_s),
        sheetCheck({{27, 3}, {28, 3}}, {26, 3}, u"数据[26,3],[27,3],[28,3]不合理,负债总额应>=流动负债+银行借款"_s),
    };
    const QString tail = u",1]\n否则本年累计应该>本月数"_s;
    addMonthChecks(s.checks, rowsFrom(1, 18), u"若本月为一月份时本年累计["_s, u",2]应该等于本月数["_s, tail);
    addMonthChecks(s.checks, rowsFrom(31, 40), u"若本月为一月份时本年累计[,"_s, u",2]应该等于本月数["_s, tail);
    s.updatedMessage = u"企业财务快报数据修改成功!"_s;
    s.insertedMessage = u"企业财务快报数据添加成功!"_s;
    s.deletePrompt = u"]的企业财务快报数据吗?"_s;
    finishSheet(s);
    return s;
}

SheetDefinition analysisSheet()
{
    SheetDefinition s;
    s.table = u"qyfxzb"_s;
    s.tab = u"执行新准则企业财务快报分析指标表"_s;
    s.gridName = u"AdvStringGrid2"_s;
    s.rows = 20;
    s.headings = {u"项目"_s, u"行次"_s, u"本月影响数"_s, u"本年累计影响数"_s, u"备注"_s};
    s.widths = {260, 44, 101, 102, 134};
    s.labels = {QString(), u"一、新准则对净利润的影响"_s, u"  1．公允价值变动"_s, u"    其中：交易性金融工具"_s,
                u"          投资性房地产"_s, u"  2．生产车间固定资产修理费用"_s, u"  3.开发费用资本化金额"_s,
                u"  4.利息费用资本化金额"_s, u"  5.长期股权投资收益变动"_s, u"  6.其他"_s, u"二、新准则对管理费用的影响"_s,
                u"  1．生产车间固定资产修理费用"_s, u"  2.开发费用资本化金额"_s, u"  3.开办费"_s, u"  4.其他"_s,
                u"三、新准则对所有者权益的影响"_s, u"  1.净利润变化影响"_s, u"  2.直接计入所有者权益的利得和损失影响"_s,
                u"    其中：可供出售金融资产公允价值变动"_s, u"  3.少数股东权益影响"_s, u"  4.其他"_s};
    s.textColumn = 3;
    addSheetCells(s, {rowsFrom(1, 20), rowsFrom(1, 20), rowsFrom(1, 20)});
    // Rows 3 and 4 are shares of row 2, and row 18 is a share of row 17, so the sums leave them
    // out. With A02 = 10, A03 = 4, A05 = 1 and the other parts 0, A01 is 11. Column 3 holds
    // remarks and has no sums.
    addTotal(s, 1, {2, 5, 6, 7, 8, 9}, {1, 2});
    addTotal(s, 10, {11, 12, 13, 14}, {1, 2});
    addTotal(s, 15, {16, 17, 19, 20}, {1, 2});
    s.runningTotals = true;
    addMonthChecks(s.checks, rowsFrom(1, 20), u"若本月为一月份时本年累计影响数["_s, u",2]应该等于本月影响数["_s,
                   u",1]\n,否则本年累计影响数应该>本月影响数"_s);
    const QString owners = u"不合理,直接计入所有权益的利得和损失影响\n应>=可供出售资产公允价值变动"_s;
    s.checks << sheetCheck({{3, 1}, {4, 1}}, {2, 1}, u"数据[2,1],[3,1],[4,1]不合理，公允价值变动应>=交易性金融工具+投资性房地产"_s)
             << sheetCheck({{3, 2}, {4, 2}}, {2, 2}, u"数据[2,2],[3,2],[4,2]不合理，公允价值变动应>=交易性金融工具+投资性房地产"_s)
             << sheetCheck({{18, 1}}, {17, 1}, u"数据[17,1],[18,1]"_s + owners)
             << sheetCheck({{18, 2}}, {17, 2}, u"数据[17,2],[18,2]"_s + owners);
    s.updatedMessage = u"执行新准则企业财务快报分析指标表的数据修改成功!"_s;
    s.insertedMessage = u"执行新准则企业财务快报分析指标表的数据添加成功!"_s;
    s.deletePrompt = u"]的执行新准则企业财务快报分析指标表数据吗?"_s;
    finishSheet(s);
    return s;
}

// Rows 1, 15, 28, 34 and 40 are section headings: they get a mark, and the row list of the cells
// leaves them out.
SheetDefinition firstFilingSheet()
{
    SheetDefinition s;
    s.table = u"qysczb"_s;
    s.tab = u"首次填报企业财务快报主要指标差异表"_s;
    s.gridName = u"AdvStringGrid3"_s;
    s.rows = 47;
    s.headings = {u"项目"_s, u"行次"_s, u"金额"_s};
    s.widths = {312, 38, 149};
    s.labels = {QString(), u"一、净利润"_s, u"（一）2006年度按会计制度核算的净利润"_s, u"  1．合并范围变化影响"_s,
                u"  2.长期股权投资核算方法变动影响"_s, u"    其中：对子公司核算方法变动"_s, u"  3.公允价值变动影响"_s,
                u"    其中：投资性房地产"_s, u"          交易性金融工具"_s, u"  4.预计固定资产弃置费影响"_s,
                u"  5.长期资产减值转回影响"_s, u"  6.债务重组损益影响"_s, u"  7.利息费用资本影响"_s, u"  8.其他"_s,
                u"（二）2006年12月31日按会计准则核算的净利润"_s, u"二、所有者权益"_s,
                u"（一）2006年12月31日按会计制度核算的所有者权益"_s, u"  1.合并范围变化影响"_s,
                u"  2.长期股权投资差额影响"_s, u"    其中：同一控制下企业合并长期股权投资差额"_s, u"  3.公允价值变动影响"_s,
                u"    其中：金融工具"_s, u"          投资性房地产"_s, u"  4.预计负债影响"_s, u"  5.所得税影响"_s,
                u"  6.少数股东权益影响"_s, u"  7.其他"_s, u"（二）2007年12月31日按会计准则核算的所有者权益"_s,
                u"三、资产总额"_s, u"（一）2006年12月31日按会计准则核算资产总额"_s, u"  1.合并范围变化影响"_s,
                u"  2.公允范围变化影响"_s, u"  3.其他"_s, u"（二）2007年1月31日按新会计准则核算的资产总额"_s,
                u"四负债总额"_s, u"（一）2006年12月31日按会计准则核算负债总额"_s, u"  1.合并范围变化影响"_s,
                u"  2.公允范围变化影响"_s, u"  3.其他"_s, u"（二）2007年1月31日按新会计准则核算的负债总额"_s,
                u"五、补充材料"_s, u"（一）金融资产"_s, u"    其中：交易性金融资产"_s, u"          可供出售金融资产"_s,
                u"          持有至到期投资"_s, u"（二）交易性金融负债"_s, u"（三）投资性房地产"_s, u"（四）企业年基金净值"_s};
    addSheetCells(s, {joinedRows({rowsFrom(2, 14), rowsFrom(16, 27), rowsFrom(29, 33), rowsFrom(35, 39), rowsFrom(41, 47)})});
    // Each sum runs from its section's opening amount to the last adjustment and skips the shares:
    // row 5 belongs to row 4, rows 7 and 8 to row 6, row 19 to row 18, rows 21 and 22 to row 20.
    addTotal(s, 14, {2, 3, 4, 6, 9, 10, 11, 12, 13}, {1});
    addTotal(s, 27, {16, 17, 18, 20, 23, 24, 25, 26}, {1});
    addTotal(s, 33, {29, 30, 31, 32}, {1});
    addTotal(s, 39, {35, 36, 37, 38}, {1});
    s.runningTotals = true;
    addMark(s, {1, 1}, u"-------"_s);
    addMark(s, {15, 1}, u"-------"_s);
    for (int row : {28, 34, 40})
        addMark(s, {row, 1}, u"-------  "_s);
    s.checks = {
        sheetCheck({{5, 1}}, {4, 1}, u"数据[4,1],[5,1]不合理,一、净利润的长期股权投资核算方法变动影响\n应>=对子公司核算方法变动公允价值变动影响"_s),
        sheetCheck({{7, 1}, {8, 1}}, {6, 1}, u"数据[6,1],[7,1],[8,1]不合理,一、净利润的公允价值变动影响\n应>=投资性房地产+交易性金融工具"_s),
        sheetCheck({{21, 1}, {22, 1}}, {20, 1}, u"数据[20,1],[21,1],[22,1]不合理,二、所有者权益的公允价值变动影响\n应>=投资性房地产+金融工具"_s),
        sheetCheck({{42, 1}, {43, 1}, {44, 1}}, {41, 1},
              u"数据[41,1],[42,1],[43,1],[44,1]不合理,五、补充资料的金融资产\n应>=交易性金融资产+可供出售金融资产+持有至到期投资"_s),
    };
    s.updatedMessage = u"首次填报企业财务快报主要指标差异表的数据修改成功!"_s;
    s.insertedMessage = u"首次填报企业财务快报主要指标差异表的数据添加成功!"_s;
    s.deletePrompt = u"]的首次填报企业财务快报主要指标差异表数据吗?"_s;
    finishSheet(s);
    return s;
}

SheetDefinition investmentSheet()
{
    SheetDefinition s;
    s.table = u"qygdzc"_s;
    s.tab = u"固定资产投资指标表"_s;
    s.gridName = u"AdvStringGrid4"_s;
    s.rows = 13;
    s.headings = {u"项目"_s, u"行次"_s, u"本月数"_s, u"本年累计数"_s, u"上年同期数"_s};
    s.widths = {164, 52, 123, 128, 132};
    s.labels = {QString(), u"一实际完成投资额"_s, u"（一）按投资方向"_s, u"  1、主业"_s, u"  2、非主业"_s,
                u"（二）按项目阶段"_s, u"  1、新开工项目"_s, u"    其中：重点项目"_s, u"  2、续建项目"_s,
                u"    其中：重点项目"_s, u"二、到位资金"_s, u"（一）自有资金"_s, u"（二）贷款"_s, u"（三）其他"_s};
    // Serves columns 1 and 2 and the month checks below, so every row checked there has both
    // cells. Column 3 also lacks rows 6 and 7.
    const QList<int> ab = joinedRows({{1, 3, 4}, rowsFrom(6, 13)});
    addSheetCells(s, {ab, ab, joinedRows({{1, 3, 4}, rowsFrom(8, 13)})});
    // Row 1 is summed from the split by direction, rows 3 and 4; the split by stage, rows 6 to 9,
    // takes no part in it.
    addTotal(s, 1, {3, 4}, {1, 2, 3});
    addTotal(s, 10, {11, 12, 13}, {1, 2, 3});
    addMark(s, {2, 1}, u"------- "_s);
    addMark(s, {5, 1}, u"-------"_s);
    for (const GridPlace &at : QList<GridPlace>{{2, 2}, {5, 2}, {2, 3}, {5, 3}, {6, 3}, {7, 3}})
        addMark(s, at, u"-------  "_s);
    s.checks = {
        sheetCheck({{7, 1}}, {6, 1}, u"数据[6,1],[7,1]不合理,新建项目应>=重点项目"_s),
        sheetCheck({{9, 1}}, {8, 1}, u"数据[8,1],[9,1]不合理,续建项目应>=重点项目"_s),
        sheetCheck({{7, 2}}, {6, 2}, u"数据[6,2],[7,2]不合理,新建项目应>=重点项目"_s),
        sheetCheck({{9, 2}}, {8, 2}, u"数据[8,2],[9,2]不合理,续建项目应>=重点项目"_s),
        sheetCheck({{9, 3}}, {8, 3}, u"数据[8,3],[9,3]不合理,续建项目应>=重点项目"_s),
    };
    addMonthChecks(s.checks, ab, u"若本月为一月份时本年累计[,"_s, u",2]应该等于本月数["_s,
                   u",1]\n否则本年累计应该>本月数"_s);
    s.updatedMessage = u"固定资产投资指标表数据修改成功!"_s;
    s.insertedMessage = u"固定资产投资指标表数据添加成功!"_s;
    s.deletePrompt = u"]的固定资产投资指标表数据吗?"_s;
    finishSheet(s);
    return s;
}

// The stored value of a cell: a total the sum of its parts, whatever was typed.
double storedNumber(const SheetDefinition &sheet, const SheetTexts &texts, const QString &name)
{
    // The text typed in a total is not read. Parts are read from their own texts and not summed in
    // turn, which is enough because no part in the four sheets is itself a total. On the
    // investment sheet A03 = 5 and A04 = 7 store A01 as 12, even when its text says 100.
    for (const report::CrossSum &sum : sheet.sums)
        if (sum.total == name) {
            double total = 0;
            for (const QString &part : sum.parts)
                total += report::CellNumber(sheet, part, texts.value(part));
            return total;
        }
    return report::CellNumber(sheet, name, texts.value(name));
}

}  // namespace

// Row 7 of column 2 gives "B07". The lower-case form names the table's column, so another format
// would no longer match the stored data.
QString CellName(int row, int column)
{
    return QChar(u'A' + column - 1) + u"%1"_s.arg(row, 2, 10, QLatin1Char('0'));
}

QString CellAddress(int row, int column)
{
    return u"[%1,%2]"_s.arg(row).arg(column);
}

// Built on the first call and kept, so references to the sheets stay valid while the program runs.
// The first sheet is also the fallback of EnterpriseSheet.
const QList<SheetDefinition> &EnterpriseSheets()
{
    static const QList<SheetDefinition> sheets = {financialSheet(), analysisSheet(), firstFilingSheet(), investmentSheet()};
    return sheets;
}

// Upper case is accepted, but spaces are not trimmed. A name that matches no sheet gives the first
// one, not an error.
const SheetDefinition &EnterpriseSheet(const QString &table)
{
    for (const SheetDefinition &s : EnterpriseSheets())
        if (s.table == table.toLower())
            return s;
    return EnterpriseSheets().first();
}

// The analysis sheet's list starts "sys_zdm:v50, a01:f" and ends "c20:v200". The 200 has to agree
// with the length limit in SaveSheet.
QString SheetColumnList(const SheetDefinition &sheet)
{
    QStringList columns{u"sys_zdm:v50"_s};
    for (const report::SheetCell &cell : sheet.cells)
        columns << cell.name.toLower() + (cell.entry == report::CellEntry::Text ? u":v200"_s : u":f"_s);
    return columns.join(u", "_s);
}

SheetTexts LoadSheet(const db::Database &db, const SheetDefinition &sheet, const QString &code)
{
    SheetTexts texts;
    const QVariantMap row = db.row(u"select * from "_s + sheet.table + u" where sys_zdm=?"_s, {code});
    for (const report::SheetCell &cell : sheet.cells) {
        const QVariant v = row.value(cell.name.toLower());
        const bool text = cell.entry == report::CellEntry::Text;
        // A null column and a missing row both become an empty text, because value() gives a null
        // QVariant for an absent key. A stored 0 is shown as a number and so stays distinct from
        // no value.
        texts.insert(cell.name, v.isNull() ? QString() : text ? v.toString() : SheetNumberText(v.toDouble()));
    }
    return texts;
}

SheetTexts RunningTotals(const SheetDefinition &sheet, const SheetTexts &texts, int row, int column)
{
    return report::RunningTotals(sheet, texts, CellName(row, column));
}

// SaveSheet does not run these checks, so a caller that wants the warnings has to ask for them
// before it saves.
QStringList CheckSheet(const SheetDefinition &sheet, const SheetTexts &texts)
{
    return report::CheckWarnings(sheet, texts);
}

SheetSaved SaveSheet(const db::Database &db, const SheetDefinition &sheet, const QString &code, const SheetTexts &texts)
{
    if (code.trimmed().isEmpty())
        throw Refusal(u"请先选择企业或保存单位代码信息！"_s);
    // This and the tests in the loop come before the transaction, so a refused sheet leaves its
    // table untouched.
    report::RequireNumbers(sheet, texts);
    QStringList columns;
    QVariantList values;
    // columns and values grow in step, one entry each per cell, because the statements below pair
    // them by position.
    for (const report::SheetCell &cell : sheet.cells) {
        columns << cell.name.toLower();
        if (cell.entry == report::CellEntry::Text) {
            const QString text = texts.value(cell.name);
            CheckLength(text, {cell.name, cell.caption}, 200);
            values << text;
            continue;
        }
        // The range is tested on the value to be stored, so a sum that is too large is refused
        // even when each of its parts fits.
        const double value = storedNumber(sheet, texts, cell.name);
        CheckAmountValue(value, {cell.name, cell.caption}, kAnyDecimals,
                         u"数据%1超出可保存的范围，请重新输入！"_s.arg(cell.caption));
        values << value;
    }
    // Opened before the count, so that looking for the row and writing it belong to one
    // transaction.
    db::Transaction tx(db, db::TransactionStart::Writing);
    const bool exists = db.scalar(u"select count(*) from "_s + sheet.table + u" where sys_zdm=?"_s, {code}).toInt() > 0;
    if (exists) {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + u"=?"_s;
        // The code comes after the values because its placeholder stands last, in the where
        // clause; in the insert it comes first.
        db.execute(u"update "_s + sheet.table + u" set "_s + sets.join(u","_s) + u" where sys_zdm=?"_s, values + QVariantList{code});
    } else {
        db.execute(u"insert into "_s + sheet.table + u" (sys_zdm,"_s + columns.join(u","_s) + u") values (?"_s
                       + u",?"_s.repeated(columns.size()) + u")"_s,
                   QVariantList{code} + values);
    }
    tx.commit();
    return {exists, exists ? sheet.updatedMessage : sheet.insertedMessage};
}

}  // namespace quorin::workbench
