// The sheet engine on a sheet of five lines: a total of two parts, a heading without a cell, a
// remark; its sums under each handling of a part that is no number, its number form, its checks
// and running totals, and its print of blocks side by side.
#include <gtest/gtest.h>

#include <QPoint>
#include <optional>

#include "QtPrint.h"
#include "Refusals.h"
#include "report/Sheet.h"

using namespace quorin::report;
using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

namespace {

SheetCell Cell(const QString &name, int line, CellEntry entry = CellEntry::Decimal)
{
    SheetCell c;
    c.name = name;
    c.line = line;
    c.entry = entry;
    return c;
}

// 1 一、合计 (t = a + b), 2 （一）甲 (a), 3 （二）乙 (b), 4 附： (a heading), 5 备注 (a remark).
Sheet SmallSheet(NotANumber notANumber = NotANumber::Refused)
{
    Sheet s;
    s.lines = {{1, u"一、合计"_s}, {2, u"（一）甲"_s}, {3, u"（二）乙"_s}, {4, u"附："_s, {}, {}, true}, {5, u"备注"_s}};
    s.cells = {Cell(u"t"_s, 1), Cell(u"a"_s, 2), Cell(u"b"_s, 3), Cell(u"memo"_s, 5, CellEntry::Text)};
    s.sums = {CrossSum{u"t"_s, {u"a"_s, u"b"_s}, false, {u"a"_s}, {u"b"_s}}};
    s.checks = {SheetCheck{{u"a"_s}, u"t"_s, u"甲不能大于合计"_s}};
    s.marks = {SheetMark{4, 1, u"----"_s}};
    s.notANumber = notANumber;
    return s;
}

}  // namespace

TEST(SheetEngine, ASumZeroesItsEmptyPartsAndTreatsOneThatIsNoNumberAsTheSheetSays)
{
    struct Case {
        NotANumber notANumber;
        QString a, b;
        std::optional<SheetCells> changed;   // none: the sum is not run
    };
    const QList<Case> cases{
        {NotANumber::Refused, u"1.5"_s, {}, SheetCells{{u"b"_s, u"0"_s}, {u"t"_s, u"1.5"_s}}},
        {NotANumber::Refused, u"0.1"_s, u"0.2"_s, SheetCells{{u"t"_s, u"0.3"_s}}},
        {NotANumber::Skipped, u"1.5"_s, u"x"_s, std::nullopt},
        {NotANumber::Zeroed, u"1.5"_s, u"x"_s, SheetCells{{u"b"_s, u"0"_s}, {u"t"_s, u"1.5"_s}}},
    };
    for (const Case &c : cases) {
        const Sheet sheet = SmallSheet(c.notANumber);
        const SheetCells cells{{u"a"_s, c.a}, {u"b"_s, c.b}, {u"t"_s, u"9"_s}};
        EXPECT_EQ(RunSum(sheet, sheet.sums.first(), cells), c.changed) << int(c.notANumber) << qPrintable(c.b);
    }
    // refused, the cell named by its line
    const Sheet sheet = SmallSheet();
    const quorin::Refusal refused =
        RefusalOf([&] { RunSum(sheet, sheet.sums.first(), {{u"a"_s, u"1"_s}, {u"b"_s, u"两个"_s}}); });
    EXPECT_TRUE(refused.message().contains(u"第3行（二）乙"_s)) << qPrintable(refused.message());
    EXPECT_TRUE(refused.message().contains(u"两个"_s));
    EXPECT_EQ(refused.field(), u"b"_s);
    // a whole sum adds whole numbers only
    const CrossSum whole{u"t"_s, {u"a"_s, u"b"_s}, true, {}, {}};
    EXPECT_EQ(CrossSumText(sheet, whole, {{u"a"_s, u"2"_s}, {u"b"_s, u"3"_s}}), u"5"_s);
    EXPECT_FALSE(RefusalOf([&] { CrossSumText(sheet, whole, {{u"a"_s, u"2.5"_s}}); }).message().isEmpty());
    // the triggers: a change of a, the leaving of b
    EXPECT_EQ(SumsOnChange(sheet, u"a"_s).size(), 1);
    EXPECT_TRUE(SumsOnChange(sheet, u"b"_s).isEmpty());
    EXPECT_EQ(SumsOnExit(sheet, u"b"_s).size(), 1);
}

TEST(SheetEngine, NumbersAreWrittenInTheShortestFormWithoutMinusZero)
{
    const QList<std::pair<double, QString>> cases{
        {0.1 + 0.2, u"0.3"_s}, {-0.0, u"0"_s}, {1234567.5, u"1234567.5"_s}, {123456789013.25, u"123456789013.25"_s},
        {-2.5, u"-2.5"_s}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(SheetNumberText(value), text) << value;
}

TEST(SheetEngine, ChecksRunningTotalsAndZeroesOfASheetWhoseEmptyCellsAreNoNumbers)
{
    Sheet sheet = SmallSheet(NotANumber::Zeroed);
    sheet.emptyIsZero = false;
    sheet.notANumberMessage = u"数据%1不是有效的数字：%2"_s;
    sheet.cells[1].caption = u"[2,1]"_s;

    EXPECT_EQ(ZeroFilled(sheet, {{u"a"_s, u"4"_s}}), (SheetCells{{u"t"_s, u"0"_s}, {u"b"_s, u"0"_s}}));   // no remark
    EXPECT_EQ(CellNotANumber(sheet, {{u"t"_s, u"1"_s}, {u"a"_s, u""_s}, {u"b"_s, u"2"_s}}), u"a"_s);
    EXPECT_EQ(CellNotANumber(sheet, {{u"t"_s, u"1"_s}, {u"a"_s, u"0"_s}, {u"b"_s, u"2"_s}, {u"memo"_s, u"见附表"_s}}),
              QString());

    const SheetCells typed{{u"t"_s, u"1"_s}, {u"a"_s, u"2"_s}, {u"b"_s, u"0"_s}, {u"memo"_s, u"见附表"_s}};
    EXPECT_EQ(CheckWarnings(sheet, typed), QStringList{u"甲不能大于合计"_s});
    SheetCells bad = typed;
    bad.insert(u"a"_s, u"abc"_s);
    EXPECT_EQ(RefusalOf([&] { CheckWarnings(sheet, bad); }).message(), u"数据[2,1]不是有效的数字：abc"_s);

    // entering a part zeroes the parts that are no number and sums; another cell only sums
    EXPECT_EQ(RunningTotals(sheet, {{u"a"_s, u"abc"_s}, {u"b"_s, u"2"_s}}, u"a"_s),
              (SheetCells{{u"a"_s, u"0"_s}, {u"t"_s, u"2"_s}}));
    EXPECT_TRUE(RunningTotals(sheet, {{u"a"_s, u"abc"_s}, {u"b"_s, u"2"_s}}, u"memo"_s).isEmpty());
    EXPECT_EQ(RunningTotals(sheet, {{u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}}, u"memo"_s), (SheetCells{{u"t"_s, u"3"_s}}));
}

TEST(SheetEngine, ThePrintLaysTheBlocksSideBySideNumberedFromTheirOffsets)
{
    Sheet sheet = SmallSheet();
    sheet.blocks = {{1, 3, 0, {}, {u"金额"_s}, {}, u"项目"_s}, {4, 2, 3, {}, {u"说明"_s}, {}, u"项目"_s}};
    SheetPrint print;
    print.design.title = u"小表"_s;
    print.columnNumbers = true;
    print.printedOn = u"打印时间：2021-02-03"_s;
    const LaidOutDocument document =
        SheetBlocksDocument(sheet, {{u"t"_s, u"3"_s}, {u"a"_s, u"1.5"_s}, {u"memo"_s, u"见附表"_s}}, print);
    const QString texts = document.allTexts().join(u'|');
    EXPECT_TRUE(texts.contains(u"一、合计|1|3|附：|1|--"_s)) << qPrintable(texts);
    EXPECT_TRUE(texts.contains(u"（一）甲|2|1.5|备注|2|见附表"_s)) << qPrintable(texts);
    for (const QString &text : {u"小表"_s, u"栏次"_s, u"金额"_s, u"说明"_s, u"打印时间：2021-02-03"_s})
        EXPECT_TRUE(document.allTexts().contains(text)) << qPrintable(text);

    TableDesign design;
    design.title = u"明细"_s;
    const SheetGrid grid{{u"  名称 "_s, u"金额"_s}, {{u"电脑"_s, u"20.00"_s}, {u"桌子"_s, u"5.00"_s}}};
    const QString shown = SheetGridDocument(design, grid).allTexts().join(u'|');
    EXPECT_TRUE(shown.contains(u"名称|金额"_s)) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(u"电脑|20.00|桌子|5.00"_s)) << qPrintable(shown);
}

// A sheet over a grid layout kept from stored figures: the cells read where they stand on the
// grid, a figure with a grouping comma counts, a text that is no figure counts 0 and stays as it
// is, and the total is written in two decimals at its place (a place off the grid is skipped).
TEST(SheetEngine, AGridSheetOfStoredFiguresSumsWhereItsCellsStand)
{
    Sheet s = SmallSheet(NotANumber::CountsZero);
    s.reading = CellReading::Figure;
    s.partDecimals = 2;
    s.totalDecimals = 2;
    const QList<QPoint> places{{3, 5}, {3, 6}, {3, 7}};
    for (int k = 0; k < places.size(); ++k) {
        s.cells[k].gridColumn = places.at(k).x();
        s.cells[k].gridRow = places.at(k).y();
    }
    GridTemplate grid;
    grid.columns = 5;
    grid.rows = 8;
    grid.texts = {{QPoint(3, 6), u"1,000.50"_s}, {QPoint(3, 7), u"abc"_s}, {QPoint(3, 5), u"9"_s}};
    RunGridSums(s, grid);
    EXPECT_EQ(grid.text(3, 5), u"1000.50"_s);
    EXPECT_EQ(grid.text(3, 7), u"abc"_s);

    grid.texts = {{QPoint(3, 6), u"0.004"_s}, {QPoint(3, 7), QString()}};
    RunGridSums(s, grid);
    EXPECT_EQ(grid.text(3, 5), u"0.00"_s);   // each part read in two decimals
    EXPECT_TRUE(grid.text(3, 7).isEmpty());   // an empty part stays empty

    s.cells[0].gridRow = 8;   // the total off the grid
    grid.texts.clear();
    RunGridSums(s, grid);
    EXPECT_TRUE(grid.texts.isEmpty());
}

// A sheet named by place over the texts of a grid without a layout (a command's cells): a row
// sum less the columns subtracted writes its total wherever it stands, and the sums run in order,
// a later one reading the total an earlier one wrote.
TEST(SheetEngine, AGridSheetOverTextsWithoutALayoutWritesEveryPlace)
{
    Sheet s = StoredFigureSheet(u"分析"_s);
    s.sums << GridRowSum(40, 5, {3}, {4}) << GridColumnSum(5, 41, {40}, {39});
    PlaceGridCells(s);
    GridTexts texts{{QPoint(3, 40), u"1,000"_s}, {QPoint(4, 40), u"x"_s}, {QPoint(5, 39), u"0.25"_s}};
    RunGridSums(s, texts);
    EXPECT_EQ(texts.value(QPoint(5, 40)), u"1000.00"_s);   // "x" counts 0
    EXPECT_EQ(texts.value(QPoint(5, 41)), u"999.75"_s);
    EXPECT_EQ(texts.value(QPoint(4, 40)), u"x"_s);

    GridTemplate layout;   // the same texts on a layout of no size: nothing lies on it
    layout.texts = {{QPoint(3, 40), u"1"_s}};
    RunGridSums(s, layout);
    EXPECT_FALSE(layout.texts.contains(QPoint(5, 40)));
}

// A total written in the shortest form whatever the reading: figures typed with decimals rounded
// to a millionth first (no "-0" from a remainder a hair below zero), stored figures not padded to
// the sheet's decimals.
TEST(SheetEngine, ShortestTotalsAreRoundedAsTheSheetSaysAndWrittenWithoutPadding)
{
    Sheet typed;
    typed.notANumber = NotANumber::CountsZero;
    typed.shortestTotals = true;
    typed.shortestDecimals = 6;
    const CrossSum rest{u"t"_s, {u"a"_s}, false, {}, {}, {u"b"_s, u"c"_s}};
    const struct {
        QString a, b, c, total;
    } cases[] = {
        {u"0.3"_s, u"0.1"_s, u"0.1"_s, u"0.1"_s},
        {u"0"_s, u"0.0000001"_s, QString(), u"0"_s},
        {u"100"_s, u"甲"_s, u"12.5"_s, u"87.5"_s},   // no number counts 0
    };
    for (const auto &c : cases)
        EXPECT_EQ(CrossSumText(typed, rest, {{u"a"_s, c.a}, {u"b"_s, c.b}, {u"c"_s, c.c}}), c.total) << qPrintable(c.a);

    Sheet stored = StoredFigureSheet(u"明细"_s);   // two decimals unless written in the shortest form
    const SheetCells figures{{u"a"_s, u"1,500"_s}, {u"b"_s, u"-7.5"_s}};
    const CrossSum sum{u"t"_s, {u"a"_s, u"b"_s}};
    EXPECT_EQ(CrossSumText(stored, sum, figures), u"1492.50"_s);
    stored.shortestTotals = true;
    EXPECT_EQ(CrossSumText(stored, sum, figures), u"1492.5"_s);
}

// The rules a save is refused by: the first required cell left empty, and the first balance the
// cells break (equal within its tolerance, or at most its total), each naming its place.
TEST(SheetEngine, ASaveIsRefusedByTheFirstEmptyRequiredCellAndTheFirstBrokenBalance)
{
    Sheet s = StoredFigureSheet(u"车辆"_s);
    s.required = {u"b"_s, u"a"_s};
    EXPECT_EQ(EmptyRequiredCell(s, {{u"a"_s, QString()}, {u"b"_s, u" "_s}}), u"b"_s);
    EXPECT_EQ(EmptyRequiredCell(s, {{u"b"_s, u"0"_s}}), u"a"_s);
    EXPECT_EQ(EmptyRequiredCell(s, {{u"a"_s, u"x"_s}, {u"b"_s, u"0"_s}}), QString());

    s.balances = {SheetBalance{u"n"_s, {u"c"_s}, u"丙不能大于总数"_s, true, {}, 0.01},
                  SheetBalance{u"n"_s, {u"a"_s, u"b"_s}, u"甲乙之和应等于总数"_s, false, {u"d"_s}, 0.01, u"n"_s}};
    const struct {
        const char *what;
        SheetCells cells;
        QString message;
    } cases[] = {
        {"kept", {{u"n"_s, u"3"_s}, {u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3"_s}}, {}},
        {"within the tolerance", {{u"n"_s, u"3"_s}, {u"a"_s, u"1"_s}, {u"b"_s, u"2.005"_s}, {u"c"_s, u"3.01"_s}}, {}},
        {"the part subtracted", {{u"n"_s, u"3"_s}, {u"a"_s, u"2"_s}, {u"b"_s, u"2"_s}, {u"d"_s, u"1"_s}}, {}},
        {"figures as stored", {{u"n"_s, u"1,000"_s}, {u"a"_s, u"999"_s}, {u"b"_s, u"1"_s}, {u"c"_s, u"x"_s}}, {}},
        {"more than the total", {{u"n"_s, u"3"_s}, {u"a"_s, u"1"_s}, {u"b"_s, u"2"_s}, {u"c"_s, u"3.02"_s}},
         u"丙不能大于总数"_s},
        {"less than the total", {{u"n"_s, u"3"_s}, {u"a"_s, u"1"_s}, {u"b"_s, u"1.98"_s}}, u"甲乙之和应等于总数"_s},
        {"more than the total", {{u"n"_s, u"3"_s}, {u"a"_s, u"1"_s}, {u"b"_s, u"2.02"_s}}, u"甲乙之和应等于总数"_s},
    };
    for (const auto &c : cases) {
        const SheetBalance *broken = BrokenBalance(s, c.cells);
        EXPECT_EQ(broken ? broken->message : QString(), c.message) << c.what;
    }
    EXPECT_EQ(BrokenBalance(s, {{u"n"_s, u"1"_s}})->place, u"n"_s);

    // a sheet that refuses a part that is no number refuses it here too, naming the cell
    Sheet refusing = SmallSheet();
    refusing.balances = {SheetBalance{u"t"_s, {u"a"_s, u"b"_s}, u"合计不符"_s}};
    EXPECT_EQ(RefusalOf([&] { BrokenBalance(refusing, {{u"t"_s, u"1"_s}, {u"b"_s, u"x"_s}}); }).field(), u"b"_s);
}

// A summary whose subtotals are other sheets' totals: the cells of two other sheets, under their
// sheets' names, are parts of its sums beside its own cells; only its own cells are written back,
// and a copy shows its source's text as it stands.
TEST(SheetEngine, ASheetSumsCellsOfOtherSheetsAndCopiesThemAsTheyStand)
{
    Sheet first = StoredFigureSheet(u"甲表"_s);
    first.cells << GridPlacedCell(u"合计"_s, 3, 7);
    Sheet second = first;
    second.cells[0].gridRow = 8;   // the other sheet's total stands a row lower
    GridTemplate a;
    GridTemplate b;
    a.texts = {{QPoint(3, 7), u"1,234.565"_s}};
    b.texts = {{QPoint(3, 8), u"x"_s}};

    Sheet summary = StoredFigureSheet(u"汇总表"_s, 2, 2);
    summary.cells << GridPlacedCell(u"甲小计"_s, 3, 2) << GridPlacedCell(u"乙小计"_s, 3, 3)
                  << GridPlacedCell(u"合计"_s, 3, 1);
    summary.sums << CrossSum{u"甲小计"_s, {OtherSheetCell(u"甲表"_s, u"合计"_s)}}
                 << CrossSum{u"乙小计"_s, {OtherSheetCell(u"乙表"_s, u"合计"_s)}}
                 << CrossSum{u"合计"_s, {u"甲小计"_s, u"乙小计"_s, OtherSheetCell(u"甲表"_s, u"合计"_s)}};
    SheetCells others = OtherSheetCells(u"甲表"_s, GridSheetCells(first, a));
    others.insert(OtherSheetCells(u"乙表"_s, GridSheetCells(second, b)));
    EXPECT_EQ(others.value(u"甲表!合计"_s), u"1,234.565"_s);

    GridTexts texts;
    RunGridSumsWith(summary, others, texts);
    EXPECT_EQ(texts.value(QPoint(3, 2)), u"1234.57"_s);   // read in two decimals as written
    EXPECT_EQ(texts.value(QPoint(3, 3)), u"0.00"_s);      // "x" counts 0
    EXPECT_EQ(texts.value(QPoint(3, 1)), u"2469.14"_s);
    EXPECT_EQ(texts.size(), 3);   // nothing of the other sheets is written

    GridTemplate layout;   // no size: nothing lies on it
    RunGridSumsWith(summary, others, layout);
    EXPECT_TRUE(layout.texts.isEmpty());

    const SheetCells copied = CopiedCells({{u"资产总额"_s, u"甲表!合计"_s}, {u"人数"_s, u"丙表!合计"_s}}, others);
    EXPECT_EQ(copied.value(u"资产总额"_s), u"1,234.565"_s);
    EXPECT_TRUE(copied.contains(u"人数"_s));
    EXPECT_TRUE(copied.value(u"人数"_s).isEmpty());
}
