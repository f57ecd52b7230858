/*
 * Describes the balance sheets as data for the sheet engine: which cells exist, where each stands
 * and which lines a total adds or subtracts. No figure is calculated here. Totals refer to cells
 * purely by name, so the small naming functions must be used for both sides, or a total would
 * point at a cell that does not exist. Each family of sheets is built once, on first use, and
 * handed out by reference or pointer to static data, which callers can keep but not change.
 */
#include "report/BalanceSheets.h"

#include <QSet>
#include <algorithm>

namespace quorin::report {

using namespace Qt::StringLiterals;

namespace {

// This day itself still belongs to the plain layout. It is compared as text, which follows the
// calendar only for dates written year first with padded months and days.
const QString kLastPlainLayoutDate = u"2013-12-31"_s;

QString LayoutPath(const QString &file)
{
    return u"lsexcel\\grd\\"_s + file;
}

// Both ends are included, so Lines(3, 9) gives seven lines. A last line below the first gives an
// empty list.
QList<int> Lines(int first, int last)
{
    QList<int> lines;
    for (int line = first; line <= last; ++line)
        lines << line;
    return lines;
}

// A total of one value column: the total line, the lines added in this order, those subtracted.
CrossSum LineSum(int column, int total, const QList<int> &parts, const QList<int> &less = {})
{
    // LineSum(3, 12, {10}, {11}) describes a3_12 = a3_10 - a3_11. All lines lie in the same stored
    // column, so a sheet needs one call for each column it totals.
    CrossSum sum;
    sum.total = BalanceCellName(column, total);
    for (int line : parts)
        sum.parts << BalanceCellName(column, line);
    for (int line : less)
        sum.less << BalanceCellName(column, line);
    return sum;
}

// The value cells of every line of the layout on both sides, and of every line its totals name,
// placed on its grid.
void PlaceCells(BalanceSheetLayout &layout)
{
    Sheet &sheet = layout.totals;
    // Both rows are included: grid rows 5 to 28 hold 24 lines.
    int lines = layout.lastRow - layout.firstRow + 1;
    // The line number is the part after the underscore, 27 for "a3_27". A total may name a line
    // below the grid's last row, and it needs a cell too, so the range grows to the largest line
    // named.
    for (const CrossSum &sum : sheet.sums)
        for (const QString &name : QStringList{sum.total} + sum.parts + sum.less)
            lines = std::max(lines, name.section(u'_', 1).toInt());
    for (int line = 1; line <= lines; ++line) {
        sheet.lines << SheetLine{line, {}, {}, {}, false};
        int valueColumn = 1;
        // The stored columns 3, 4, 7 and 8 become value columns 1 to 4, while the grid column
        // keeps the stored number. The cell's name also uses the stored number, as LineSum does,
        // which is what ties totals to cells.
        for (int stored : {3, 4, 7, 8}) {
            SheetCell cell;
            cell.name = BalanceCellName(stored, line);
            cell.line = line;
            cell.column = valueColumn++;
            cell.stored = {u"a%1"_s.arg(stored)};
            cell.gridColumn = stored;
            cell.gridRow = layout.rowOfLine(line);
            sheet.cells << cell;
        }
    }
}

// The administrative sheet's totals (the 2014 layout's lines).
QList<CrossSum> AdministrativeTotals()
{
    // Subtotals are listed before the totals that build on them. Keep that order when adding a
    // sum.
    QList<CrossSum> sums;
    for (int c : {3, 4})
        sums << LineSum(c, 2, Lines(3, 9));   // 流动资产合计
    for (int c : {3, 4}) {
        sums << LineSum(c, 12, {10}, {11});   // 固定资产净值
        sums << LineSum(c, 16, {14}, {15});   // 无形资产净值
        sums << LineSum(c, 21, {19}, {20});   // 公共基础设施净值
    }
    for (int c : {3, 4})
        sums << LineSum(c, 1, {2, 12, 13, 16, 17, 18, 21, 22, 23});   // 资产合计
    for (int c : {7, 8})
        sums << LineSum(c, 2, Lines(3, 9));   // 流动负债合计
    for (int c : {7, 8})
        sums << LineSum(c, 1, {2, 10, 11});   // 负债合计
    for (int c : {7, 8})
        sums << LineSum(c, 16, {17, 18, 19, 21, 22});   // 净资产合计
    return sums;
}

// The institution sheet's totals (the 2014 layout's lines).
QList<CrossSum> InstitutionTotals()
{
    // As in the administrative sheet, a line's parts are listed before the line itself: 2, 16 and
    // 20 go into 1, and 1 goes into 27.
    QList<CrossSum> sums;
    for (int c : {3, 4})
        sums << LineSum(c, 2, Lines(3, 12));   // 流动资产
    for (int c : {3, 4})
        sums << LineSum(c, 16, {14}, {15});   // 固定资产净值
    for (int c : {3, 4})
        sums << LineSum(c, 20, {18}, {19});   // 无形资产净值
    for (int c : {3, 4})
        sums << LineSum(c, 1, {16, 17, 20, 21, 22, 2, 13});   // 资产合计
    for (int c : {3, 4})
        sums << LineSum(c, 27, {1});   // 资产部类总计
    for (int c : {7, 8})
        sums << LineSum(c, 2, Lines(3, 12));   // 流动负债
    for (int c : {7, 8})
        sums << LineSum(c, 1, {2, 13, 14});   // 负债合计
    for (int c : {7, 8})
        sums << LineSum(c, 18, {19, 20, 21});
    for (int c : {7, 8})
        sums << LineSum(c, 15, {16, 17, 18, 22, 23, 24, 25, 26});   // 净资产合计
    for (int c : {7, 8})
        sums << LineSum(c, 27, {1, 15});   // 负债部类总计
    return sums;
}

BalanceSheetLayout Layout(BalanceFormat format, const QString &set, const QString &file, bool later, int firstRow,
                          int lastRow, int fixedAssetLine, const QList<CrossSum> &sums)
{
    BalanceSheetLayout layout;
    layout.format = format;
    layout.set = set;
    layout.file = LayoutPath(file);
    layout.later = later;
    layout.firstRow = firstRow;
    layout.lastRow = lastRow;
    layout.fixedAssetLine = fixedAssetLine;
    // figures as stored, each in two decimals; a text that is no figure counts 0
    layout.totals = StoredFigureSheet(set, 2, 2);
    layout.totals.sums = sums;
    PlaceCells(layout);
    return layout;
}

struct Layouts {
    QList<BalanceSheetLayout> all;
};

const Layouts &AllLayouts()
{
    // Within a format the plain layout stands before the later one. PlainBalanceSheet and
    // LatestBalanceSheet take the first and the last entry and depend on that order.
    static const Layouts layouts{{
        Layout(BalanceFormat::Administrative, u"行政资产负债表"_s, u"行政资产负债表.grd"_s, false, 5, 25, 9, {}),
        Layout(BalanceFormat::Administrative, u"行政资产负债表"_s, u"行政资产负债表2014.grd"_s, true, 5, 28, 10,
               AdministrativeTotals()),
        Layout(BalanceFormat::Institution, u"事业单位资产负债表"_s, u"事业单位负债表.grd"_s, false, 5, 33, 12, {}),
        Layout(BalanceFormat::Institution, u"事业单位资产负债表"_s, u"事业单位负债表2014.grd"_s, true, 5, 33, 14,
               InstitutionTotals()),
        Layout(BalanceFormat::Enterprise, u"企业控股负债表"_s, u"企业负债表.grd"_s, false, 2, 65, 28, {}),
    }};
    return layouts;
}

}  // namespace

QString LastPlainBalanceLayoutDate()
{
    return kLastPlainLayoutDate;
}

QString FixedAssetCaption()
{
    return u"固定资产"_s;
}

QList<const BalanceSheetLayout *> BalanceSheetLayouts(BalanceFormat format)
{
    // The pointers refer to the static list, so they outlive the returned QList and must not be
    // deleted.
    QList<const BalanceSheetLayout *> found;
    for (const BalanceSheetLayout &layout : AllLayouts().all)
        if (layout.format == format)
            found << &layout;
    return found;
}

const BalanceSheetLayout &BalanceSheetLayoutOf(BalanceFormat format, const QString &reportDate)
{
    // "2013-12-31" gives the plain layout and "2014-01-01" the later one. An empty date sorts
    // before both and also gives the plain one.
    const bool later = reportDate.trimmed() > kLastPlainLayoutDate;
    const QList<const BalanceSheetLayout *> layouts = BalanceSheetLayouts(format);
    for (const BalanceSheetLayout *layout : layouts)
        if (layout->later == later)
            return *layout;
    // Reached when a format has no layout for the period: the enterprise format has a single one,
    // which serves every date.
    return *layouts.first();
}

const BalanceSheetLayout &PlainBalanceSheet(BalanceFormat format)
{
    return *BalanceSheetLayouts(format).first();
}

const BalanceSheetLayout &LatestBalanceSheet(BalanceFormat format)
{
    // For the enterprise format this is the same layout as the plain one, as its list has one
    // entry.
    return *BalanceSheetLayouts(format).last();
}

QList<BalanceFormat> BalanceFormats()
{
    return {BalanceFormat::Administrative, BalanceFormat::Institution, BalanceFormat::Enterprise};
}

// Has one figure per line, so cells are named by line alone, without a column. The sums form a
// tree: section totals go into the totals of their side, and those into the grand totals near the
// end.
const BureauBalanceSheet &BureauAnnualBalanceSheet()
{
    static const BureauBalanceSheet sheet = [] {
        BureauBalanceSheet s;
        s.totals.title = u"资产负债表"_s;
        const auto sum = [&s](int total, const QList<int> &parts) {
            CrossSum c;
            c.total = BureauLineName(total);
            for (int line : parts)
                c.parts << BureauLineName(line);
            s.totals.sums << c;
        };
        sum(1, {2, 3, 5, 7, 8, 9, 10, 11});          // 行政单位资产合计
        sum(13, {1, 12});                            // 行政单位资产部合计
        sum(15, {16, 17, 18});                       // 行政单位负债合计
        sum(20, {21, 22});                           // 行政单位净资产合计
        sum(30, {15, 20, 28});                       // 行政单位负债部合计
        sum(31, {32, 35, 38, 39, 40});               // 事业单位资产合计
        sum(38, {36, 37});                           // 事业单位固定资产净值合计
        sum(43, {31, 41, 42});                       // 事业单位资产部合计
        sum(44, {45, 46, 47, 48});                   // 事业单位负债合计
        sum(49, {50, 53, 54, 55});                   // 事业单位净资产合计
        sum(60, {44, 49, 56, 57});                   // 事业单位负债部合计
        sum(61, {62, 63, 66, 67, 68, 69});           // 一、资产合计
        sum(71, {72, 73, 74, 75});                   // 二、负债合计
        sum(79, {80, 82, 83, 84});                   // 四、所有者权益合计
        sum(86, {13, 43, 61});                       // 资产总计
        sum(87, {15, 28, 44, 56, 57, 71, 77});       // 负债总计
        sum(88, {20, 49, 21});                       // 净资产总计
        // Every line gets a cell, whether a sum names it or not.
        for (int line = 1; line <= s.lines(); ++line) {
            s.totals.lines << SheetLine{line, {}, {}, {}, false};
            SheetCell cell;
            cell.name = BureauLineName(line);
            cell.line = line;
            s.totals.cells << cell;
        }
        return s;
    }();
    return sheet;
}

QString BureauLineName(int line)
{
    return u"L%1"_s.arg(line);
}

// Undoes BureauLineName: "L12" gives 12. A name without the L, or with anything but a number after
// it, gives 0, which is no line since lines start at 1.
int BureauLineOf(const QString &name)
{
    return name.startsWith(u'L') ? name.mid(1).toInt() : 0;
}

QString BalanceCellName(int storedColumn, int line)
{
    return u"a%1_%2"_s.arg(storedColumn).arg(line);
}

QString AnnualBalanceCellName(int lineGroup, int line, int amountGroup)
{
    return u"G%1L%2A%3"_s.arg(lineGroup).arg(line).arg(amountGroup);
}

// The prefix keeps the two regimes apart. Both have a figure such as 固定资产, and without it their
// totals would have the same name on one sheet.
QString AnnualBalanceFigureName(AnnualBalanceRegime regime, const QString &figure)
{
    return (regime == AnnualBalanceRegime::Administrative ? u"行政单位"_s : u"事业单位"_s) + figure;
}

const Sheet &AnnualBalanceAssetFigures()
{
    static const Sheet sheet = [] {
        // in yuan, written as read
        Sheet s = StoredFigureSheet(u"资产负债表"_s, -1);
        // One source amount, its fields in the order AnnualBalanceCellName takes them: {1, 9, 1}
        // is the cell "G1L9A1".
        struct Part {
            int lineGroup;
            int line;
            int amountGroup;
        };
        // Records one named figure as the sum of its parts. It captures the sheet by reference and
        // is used only while that sheet is being built.
        const auto figure = [&s](AnnualBalanceRegime regime, const QString &name, const QList<Part> &parts) {
            CrossSum sum;
            sum.total = AnnualBalanceFigureName(regime, name);
            for (const Part &p : parts)
                sum.parts << AnnualBalanceCellName(p.lineGroup, p.line, p.amountGroup);
            s.sums << sum;
        };
        const auto a = AnnualBalanceRegime::Administrative;
        figure(a, u"资产总额"_s, {{1, 1, 1}});
        figure(a, u"流动资产"_s, {{1, 2, 1}, {1, 3, 1}, {1, 7, 1}});
        figure(a, u"固定资产"_s, {{1, 9, 1}});
        figure(a, u"对外投资"_s, {{1, 5, 1}});
        // the institutions' second group and the enterprise-managed ones' third
        const auto i = AnnualBalanceRegime::Institution;
        // An institution figure adds two amounts: G2L38A2 of 300 and G3L75A3 of 50 give 350.
        figure(i, u"资产总额"_s, {{2, 38, 2}, {3, 75, 3}});
        figure(i, u"流动资产"_s, {{2, 39, 2}, {3, 76, 3}});
        figure(i, u"固定资产"_s, {{2, 45, 2}, {3, 82, 3}});
        figure(i, u"对外投资"_s, {{2, 44, 2}, {3, 81, 3}});
        figure(i, u"无形资产"_s, {{2, 48, 2}, {2, 87, 3}});
        // Cells are derived from the sums, so a new figure needs no separate declaration. The set
        // makes sure a name used by several sums would still get one cell.
        QSet<QString> declared;
        for (const CrossSum &sum : std::as_const(s.sums))
            for (const QString &name : QStringList{sum.total} + sum.parts)
                if (!declared.contains(name)) {
                    declared.insert(name);
                    SheetCell cell;
                    cell.name = name;
                    s.cells << cell;
                }
        return s;
    }();
    return sheet;
}

}  // namespace quorin::report
