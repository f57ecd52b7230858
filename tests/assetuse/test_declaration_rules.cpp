// The declaration screens of both report types without a database: where stored lines land, the
// recomputation of the computed lines and its stop at a cell that is no number, the handling
// suggestion of an item, and the two sheets of a declaration written and read back.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "assetuse/logic/Declarations.h"
#include "core/settings/Settings.h"
#include "office/XlsxReader.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;

// Checks the declaration rules on text grids in which a line of the report carries nine values.
// The recompute tests start from an empty grid, fill lines through PlaceLine, run Recompute and
// read cells back by line and value number, so the layout of the report type decides where a cell
// lies. Further tests cover the handling suggestion, with a lookup supplied by the test, the order
// and grid of the items, and the calculator setting. The sheet tests write workbooks to a
// temporary folder and read them again, or compare the preview with the sheet's cells.
const DeclarationLayout &Institution() { return LayoutOf(ReportType::Institution); }
const DeclarationLayout &Administrative() { return LayoutOf(ReportType::Administrative); }

// Value k of a line as the grid shows it.
QString Value(const DeclarationLayout &layout, const TextGrid &grid, int line, int k)
{
    return grid.at(layout.gridRowOf(line)).at(layout.valueColumn(line, k));
}

QStringList Amounts(const QString &first, const QString &rest = u"0.00"_s)
{
    // The loop adds eight texts to the first, giving the nine values of a line. Value k is at
    // index k - 1.
    QStringList a{first};
    for (int k = 2; k <= 9; ++k)
        a << rest;
    return a;
}

TEST(DeclarationLayouts, StoredLinesLandInTheirHalvesAndPlaceholdersStay)
{
    struct Case {
        ReportType type;
        int line;
        int gridRow;
        int firstValueColumn;
    };
    for (const Case &c : {Case{ReportType::Institution, 28, 31, 2}, Case{ReportType::Institution, 29, 4, 13},
                          Case{ReportType::Institution, 56, 31, 13}, Case{ReportType::Administrative, 15, 18, 2},
                          Case{ReportType::Administrative, 16, 4, 13}, Case{ReportType::Administrative, 30, 18, 13}}) {
        const DeclarationLayout &layout = LayoutOf(c.type);
        TextGrid grid = EmptyDeclarationGrid(layout);
        ASSERT_EQ(grid.size(), layout.gridRows());
        ASSERT_TRUE(PlaceLine(layout, grid, c.line, Amounts(u"12.50"_s)));
        EXPECT_EQ(grid.at(c.gridRow).at(c.firstValueColumn), u"12.50"_s) << c.line;
        // The line number stands in the column just before the first value, and placing a line
        // must leave it there.
        EXPECT_EQ(grid.at(c.gridRow).at(c.firstValueColumn - 1), QString::number(c.line));
    }
    // lines outside the layout and placeholder lines take nothing; placeholders keep their text
    struct Refused {
        ReportType type;
        int line;
    };
    for (const Refused &c : {Refused{ReportType::Institution, 0}, Refused{ReportType::Institution, 57},
                             Refused{ReportType::Institution, 42}, Refused{ReportType::Administrative, 31},
                             Refused{ReportType::Administrative, 29}}) {
        const DeclarationLayout &layout = LayoutOf(c.type);
        TextGrid grid = EmptyDeclarationGrid(layout);
        // The copy shows that a refused line changes no cell at all, which the false result alone
        // would not prove.
        const TextGrid before = grid;
        EXPECT_FALSE(PlaceLine(layout, grid, c.line, Amounts(u"1"_s))) << c.line;
        EXPECT_EQ(grid, before);
    }
    const TextGrid admin = EmptyDeclarationGrid(Administrative());
    for (int line : {12, 13, 23, 27, 29})
        EXPECT_EQ(Value(Administrative(), admin, line, 5), u"       - - -         "_s) << line;
    EXPECT_EQ(admin.at(18).at(11), u"  负债部类合计"_s);
    EXPECT_EQ(admin.at(3).at(21), u"18"_s);
    EXPECT_EQ(EmptyDeclarationGrid(Institution()).at(14).at(0), u"                            产成品"_s);
}

TEST(DeclarationRecompute, InstitutionLines)
{
    const DeclarationLayout &l = Institution();
    // Recompute fills the computed lines and value 9 of the stored ones. Value 9 is the sum of
    // values 1, 4, 6 and 8; the amounts below are chosen so that a wrongly added line or value
    // changes a result.
    TextGrid grid = EmptyDeclarationGrid(l);
    // line 15 holds 100 and line 16 nothing: the net value copies line 15's text
    PlaceLine(l, grid, 15, {u"100"_s, u""_s, u""_s, u"5"_s, u""_s, u"7"_s, u""_s, u"11"_s, u""_s});
    PlaceLine(l, grid, 2, Amounts(u"1000.25"_s, u""_s));
    PlaceLine(l, grid, 10, Amounts(u"999"_s));  // 其中 line, never added
    PlaceLine(l, grid, 23, Amounts(u"3"_s));
    PlaceLine(l, grid, 30, Amounts(u"40"_s, u"1"_s));
    PlaceLine(l, grid, 44, Amounts(u"60"_s));
    PlaceLine(l, grid, 45, Amounts(u"500"_s));  // 其中 lines 45 and 46 are not in line 43
    PlaceLine(l, grid, 46, Amounts(u"500"_s));
    PlaceLine(l, grid, 53, Amounts(u"0.5"_s));
    ASSERT_EQ(Recompute(l, grid), std::nullopt);
    struct Case {
        int line;
        int k;
        QString text;
    };
    for (const Case &c : {Case{17, 1, u"100"_s}, Case{17, 4, u"5"_s}, Case{17, 2, u""_s},
                          Case{17, 9, u"123"_s},  // 100 + 5 + 7 + 11 over its own values
                          Case{1, 1, u"1100.25"_s}, Case{1, 4, u"5"_s}, Case{1, 9, u"1123.25"_s},
                          Case{2, 9, u"1000.25"_s}, Case{28, 1, u"1103.25"_s}, Case{28, 9, u"1126.25"_s},
                          Case{29, 1, u"40"_s}, Case{29, 2, u"1"_s}, Case{29, 9, u"43"_s}, Case{43, 1, u"60"_s},
                          Case{43, 9, u"60"_s}, Case{56, 1, u"100.5"_s}, Case{56, 9, u"103.5"_s},
                          Case{45, 9, u"500"_s}}) {
        EXPECT_EQ(Value(l, grid, c.line, c.k), c.text) << "line " << c.line << " value " << c.k;
    }
}

TEST(DeclarationRecompute, AdministrativeLines)
{
    const DeclarationLayout &l = Administrative();
    TextGrid grid = EmptyDeclarationGrid(l);
    PlaceLine(l, grid, 2, Amounts(u"10"_s));
    PlaceLine(l, grid, 4, Amounts(u"700"_s));  // 其中 lines 4 and 6 are not in line 1
    PlaceLine(l, grid, 6, Amounts(u"700"_s));
    PlaceLine(l, grid, 11, Amounts(u"2.5"_s, u"1"_s));
    PlaceLine(l, grid, 14, Amounts(u"4"_s));
    PlaceLine(l, grid, 22, Amounts(u"8"_s));
    PlaceLine(l, grid, 26, Amounts(u"16"_s));
    PlaceLine(l, grid, 28, Amounts(u"32"_s));
    ASSERT_EQ(Recompute(l, grid), std::nullopt);
    struct Case {
        int line;
        int k;
        QString text;
    };
    for (const Case &c : {Case{1, 1, u"12.5"_s}, Case{1, 4, u"1"_s}, Case{1, 9, u"15.5"_s}, Case{11, 9, u"5.5"_s},
                          Case{15, 1, u"16.5"_s}, Case{15, 9, u"19.5"_s}, Case{16, 1, u"8"_s}, Case{24, 1, u"16"_s},
                          Case{30, 1, u"56"_s}, Case{30, 2, u"0"_s}, Case{30, 9, u"56"_s}}) {
        EXPECT_EQ(Value(l, grid, c.line, c.k), c.text) << "line " << c.line << " value " << c.k;
    }
}

TEST(DeclarationRecompute, ACellThatIsNoNumberStopsWithItsLineAndColumn)
{
    struct Case {
        ReportType type;
        int line;
        int k;
        int doneLine;     // computed before the stop: keeps its result
        int pendingLine;  // after the stop: untouched
    };
    for (const Case &c : {Case{ReportType::Institution, 30, 3, 1, 56}, Case{ReportType::Institution, 2, 6, 17, 28},
                          Case{ReportType::Administrative, 25, 4, 16, 30}}) {
        const DeclarationLayout &l = LayoutOf(c.type);
        TextGrid grid = EmptyDeclarationGrid(l);
        // Only stored lines are filled. The computed ones start blank, so a text in one of them
        // afterwards can only come from Recompute.
        for (int line = 1; line <= l.lastLine; ++line)
            if (l.kindOf(line) == LineKind::Stored)
                PlaceLine(l, grid, line, Amounts(u"1"_s));
        QStringList bad = Amounts(u"1"_s);
        bad[c.k - 1] = u"12元"_s;
        PlaceLine(l, grid, c.line, bad);
        const std::optional<QString> message = Recompute(l, grid);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(*message, u"第%1行“%2”栏的内容“12元”不是数字，表间计算已停止。"_s.arg(c.line).arg(ValueName(c.k)));
        EXPECT_FALSE(Value(l, grid, c.doneLine, 1).isEmpty()) << c.line;
        // Results written before the stop remain in the grid, so a caller that gets a message
        // holds a partly computed form.
        EXPECT_TRUE(Value(l, grid, c.pendingLine, 1).isEmpty()) << c.line;
    }
}

TEST(DeclarationHandling, ClassesAndSuggestions)
{
    struct ClassCase {
        ReportType type;
        QString code;
        QString classCode;
    };
    // The class depends on the report type as well as the code: sykm101 is class 02 in an
    // institution declaration and 01 in an administrative one. A longer code does not simply
    // inherit the class of its beginning: sykm110 is class 03, but sykm1101 has none.
    for (const ClassCase &c : {ClassCase{ReportType::Institution, u"2010101"_s, u"01"_s},
                               ClassCase{ReportType::Institution, u"sykm101"_s, u"02"_s},
                               ClassCase{ReportType::Institution, u"sykm1051"_s, u"03"_s},
                               ClassCase{ReportType::Institution, u"sykm110"_s, u"03"_s},
                               ClassCase{ReportType::Institution, u"sykm1101"_s, u""_s},
                               ClassCase{ReportType::Institution, u"sykm116"_s, u"04"_s},
                               ClassCase{ReportType::Institution, u"sykm117"_s, u"05"_s},
                               ClassCase{ReportType::Institution, u"sykm124"_s, u"06"_s},
                               ClassCase{ReportType::Institution, u"sykm128"_s, u"07"_s},
                               ClassCase{ReportType::Institution, u"sykm401"_s, u"08"_s},
                               ClassCase{ReportType::Institution, u"xzkm101"_s, u"01"_s},
                               ClassCase{ReportType::Institution, u""_s, u""_s},
                               ClassCase{ReportType::Administrative, u"xzkm102"_s, u"02"_s},
                               ClassCase{ReportType::Administrative, u"xzkm104"_s, u"03"_s},
                               ClassCase{ReportType::Administrative, u"xzkm103"_s, u"05"_s},
                               ClassCase{ReportType::Administrative, u"xzkm105"_s, u"04"_s},
                               ClassCase{ReportType::Administrative, u"xzkm108"_s, u"07"_s},
                               ClassCase{ReportType::Administrative, u"xzkm301"_s, u"08"_s},
                               ClassCase{ReportType::Administrative, u"xzkm109"_s, u""_s},
                               ClassCase{ReportType::Administrative, u"sykm101"_s, u"01"_s}}) {
        EXPECT_EQ(HandlingClass(LayoutOf(c.type), c.code), c.classCode) << c.code;
    }

    // The empty optional stands for no suggestion.
    const std::optional<QString> kept;
    const QString own = u"单位自处理"_s, dept = u"主管部门处理"_s, finance = u"财政部门处理"_s;
    struct Case {
        QString code;
        QString amount;
        LimitLookup lookup;
        std::optional<QString> handling;
    };
    // The second field of a limit decides the amount that equals it. With "1" the unit handles
    // only amounts below the limit, so 20000 goes to the department; with "0" the limit itself
    // still belongs to the unit.
    const LimitLookup below{false, HandlingLimit{20000, u"1"_s}};
    const LimitLookup upTo{false, HandlingLimit{20000, u"0"_s}};
    const LimitLookup noRow{false, std::nullopt};
    // A missing table differs from a missing row. Without a row, 50000 still leads to the finance
    // department, while without the table even 90000 gives no suggestion.
    const LimitLookup noTable{true, std::nullopt};
    // The sign is ignored, so -60000 counts as 60000 and passes the 50000 from which the finance
    // department handles it. A code without a class is left to the unit, whatever the amount.
    for (const Case &c : {Case{u"sykm101"_s, u"-60000"_s, upTo, finance}, Case{u"2010101"_s, u"20000"_s, upTo, own},
                          Case{u"2010101"_s, u"20000"_s, below, dept}, Case{u"2010101"_s, u"-19999.99"_s, below, own},
                          Case{u"2010101"_s, u"20000.01"_s, upTo, dept}, Case{u""_s, u"900000"_s, noTable, own},
                          Case{u"sykm1101"_s, u"900000"_s, noTable, own}, Case{u"sykm117"_s, u"50000"_s, noRow, finance},
                          Case{u"sykm117"_s, u"49999"_s, noRow, kept}, Case{u"sykm117"_s, u"90000"_s, noTable, kept},
                          Case{u"sykm117"_s, u"abc"_s, upTo, kept}}) {
        int asked = 0;
        const auto lookup = [&](const QString &) {
            ++asked;
            return c.lookup;
        };
        EXPECT_EQ(SuggestHandling(Institution(), c.code, c.amount, lookup), c.handling) << c.code << " " << c.amount;
        // The lookup runs once for a code with a class, even when the amount is no number, and is
        // never called for a code without one.
        EXPECT_EQ(asked, HandlingClass(Institution(), c.code).isEmpty() ? 0 : 1) << c.code;
    }
    // The lookup receives the class, not the item's code. The amount equals a limit that excludes
    // it, hence the department.
    EXPECT_EQ(SuggestHandling(Administrative(), u"xzkm301"_s, u"100"_s,
                              [](const QString &cls) {
                                  EXPECT_EQ(cls, u"08"_s);
                                  return LimitLookup{false, HandlingLimit{100, u"1"_s}};
                              }),
              dept);
}

TEST(DeclarationItems, CodesShowAndItemsFollowTheirRunningNumbers)
{
    // Codes without a text of their own fall back to a default, so unexpected stored values still
    // show something.
    for (int code : {0, 3, 4})
        EXPECT_EQ(ProfitLossText(code), u"挂账"_s);
    EXPECT_EQ(ProfitLossText(2), u"盘亏"_s);
    for (const QString &code : {u""_s, u"9"_s, u"3"_s})
        EXPECT_EQ(HandlingText(code), u"财政部门处理"_s);
    EXPECT_EQ(HandlingText(u"2"_s), u"主管部门处理"_s);

    QList<DeclaredItem> items;
    for (const auto &[id, handling] : {std::pair{u"D1-1-10"_s, u"1"_s}, std::pair{u"D1-1-2"_s, u"1"_s},
                                       std::pair{u"D1-1-1"_s, u"2"_s}, std::pair{u"D1-1-3"_s, u"1"_s}}) {
        DeclaredItem item;
        item.id = id;
        item.handling = handling;
        items.append(item);
    }
    // With true, items are grouped by handling first and numbered order applies inside a group, so
    // D1-1-1 with handling 2 comes last. The last part of the id is compared as a number; as text,
    // 10 would come before 2.
    OrderItems(items, true);
    QStringList ids;
    for (const DeclaredItem &item : items)
        ids << item.id;
    EXPECT_EQ(ids, (QStringList{u"D1-1-2"_s, u"D1-1-3"_s, u"D1-1-10"_s, u"D1-1-1"_s}));
    // Without grouping the running number alone decides, which brings D1-1-1 to the front.
    OrderItems(items, false);
    EXPECT_EQ(items.first().id, u"D1-1-1"_s);
    const TextGrid grid = ItemGrid(items);
    // Four items give six rows: one above them, the items, and a blank one at the end. Row 4 holds
    // D1-1-10 but shows 4, its place in the list.
    ASSERT_EQ(grid.size(), 6);
    EXPECT_EQ(grid.at(4).at(2), u"4"_s);
    EXPECT_EQ(grid.at(4).at(10), u"单位自处理"_s);
    EXPECT_TRUE(grid.at(5).join(QString()).isEmpty());
}

TEST(DeclarationCalculator, StartsTheProgramTheSettingsName)
{
    // the program folder's settings as they were, put back at the end
    const QString ini = ProgramPath(u"qmr.ini"_s);
    // This has to be asked before the first write, which may create the file; the clean-up needs
    // to know whether to restore the entry or remove the file.
    const bool existed = QFile::exists(ini);
    const QString before = ReadIniStr(QString(), u"设置"_s, u"计算器"_s);
    struct Case {
        QString setting;
        QString program;
    };
    // An empty setting selects the default program, and blanks around a name are cut off.
    for (const Case &c : {Case{u""_s, u"gnome-calculator"_s}, Case{u"  galculator "_s, u"galculator"_s},
                          Case{u"/opt/calc/bin/calc"_s, u"/opt/calc/bin/calc"_s}}) {
        ASSERT_TRUE(WriteIniStr(QString(), u"设置"_s, u"计算器"_s, c.setting));
        EXPECT_EQ(CalculatorProgram(), c.program) << c.setting.toStdString();
    }
    if (existed)
        WriteIniStr(QString(), u"设置"_s, u"计算器"_s, before);
    else
        QFile::remove(ini);
}

// The sheet's cell at (row, column), both from 1, read back from the file.
QString SheetText(const office::SheetData &sheet, int row, int col)
{
    return sheet.cell(row - 1, col - 1).toString();
}

TEST(DeclarationSheets, ItemSheetsInsertRowsAtRowTwentyForLongLists)
{
    QTemporaryDir dir;
    struct Case {
        int items;
        int inserted;
    };
    // Thirteen items fit the sheet, in rows 5 to 17. Each further one inserts a row, so 30 items
    // insert 30 - 13 = 17.
    for (const Case &c : {Case{13, 0}, Case{14, 1}, Case{30, 17}}) {
        QList<DeclaredItem> items;
        for (int k = 1; k <= c.items; ++k) {
            DeclaredItem item;
            item.id = u"D1-1-%1"_s.arg(k);
            item.name = u"项目%1"_s.arg(k);
            item.amount = QString::number(k * 100);
            item.profitLoss = 2;
            item.classCode = u"sykm101"_s;
            item.className = u"现金"_s;
            item.evidenceId = u"E%1"_s.arg(k);
            item.evidenceCount = u"1"_s;
            item.memo = u"备注%1"_s.arg(k);
            // The handling is set so that the empty ninth column below proves it is left out, not
            // merely absent.
            item.handling = u"2"_s;
            items.append(item);
        }
        const DeclarationSheet sheet = ItemSheetOf(Institution(), ItemGrid(items), u"第一中学"_s);
        EXPECT_EQ(sheet.insertedRows, c.inserted) << c.items;
        const QString path = dir.filePath(u"items%1.xlsx"_s.arg(c.items));
        WriteSheet(sheet, path);
        const office::SheetData read = office::XlsxReader(path).sheet(0);
        EXPECT_EQ(SheetText(read, 2, 1), u"填报单位：第一中学"_s);
        for (int k = 1; k <= c.items; ++k) {
            const QStringList expected{u"项目%1"_s.arg(k), QString::number(k),    QString::number(k * 100),
                                       u"盘亏"_s,          u"现金"_s,             u"E%1"_s.arg(k),
                                       u"1"_s,             u"备注%1"_s.arg(k)};
            for (int col = 1; col <= 8; ++col)
                EXPECT_EQ(SheetText(read, k + 4, col), expected.at(col - 1)) << c.items << " item " << k;
            EXPECT_TRUE(SheetText(read, k + 4, 9).isEmpty());  // neither the code nor the handling
        }
        EXPECT_TRUE(SheetText(read, c.items + 5, 1).isEmpty());
        // The signature line moves down with the inserted rows: it is at row 20 for 13 items, 21
        // for 14 and 37 for 30.
        EXPECT_TRUE(SheetText(read, 20 + c.inserted, 1).startsWith(u"单位负责人"_s)) << c.items;
    }
}

TEST(DeclarationSheets, DeclarationSheetCarriesTheValuesAndPlaceholders)
{
    QTemporaryDir dir;
    struct Case {
        ReportType type;
        int leftLine;
        int rightLine;
        int placeholder;
    };
    for (const Case &c : {Case{ReportType::Institution, 28, 29, 42}, Case{ReportType::Administrative, 15, 16, 23}}) {
        const DeclarationLayout &l = LayoutOf(c.type);
        TextGrid grid = EmptyDeclarationGrid(l);
        PlaceLine(l, grid, c.leftLine, Amounts(u"11.00"_s, u"2.00"_s));
        PlaceLine(l, grid, c.rightLine, Amounts(u"33.00"_s, u"4.00"_s));
        const QString path = dir.filePath(u"declaration.xlsx"_s);
        WriteSheet(DeclarationSheetOf(l, grid, u"财政局"_s), path);
        const office::SheetData read = office::XlsxReader(path).sheet(0);
        EXPECT_EQ(SheetText(read, 2, 1), u"填报单位：财政局"_s);
        EXPECT_EQ(SheetText(read, 2, 12), u"填报单位：财政局"_s);
        EXPECT_EQ(SheetText(read, c.leftLine + 6, 3), u"11.00"_s);
        EXPECT_EQ(SheetText(read, c.leftLine + 6, 11), u"2.00"_s);
        const int rightRow = c.rightLine - l.lastLeftLine + 6;
        EXPECT_EQ(SheetText(read, rightRow, 14), u"33.00"_s);
        EXPECT_EQ(SheetText(read, rightRow, 22), u"4.00"_s);
        const int placeholderRow = c.placeholder - l.lastLeftLine + 6;
        EXPECT_EQ(SheetText(read, placeholderRow, 18), u"- - -"_s);
        EXPECT_EQ(SheetText(read, rightRow, 13), QString::number(c.rightLine));
    }
}

TEST(DeclarationSheets, PreviewSpreadsTheSignatureLineOverEmptyCellsAndTheFileKeepsIt)
{
    // both pages: the three signatures stand in cells of their own in the preview, while the
    // workbook keeps the line in one cell
    const DeclarationSheet pages[] = {DeclarationSheetOf(Institution(), EmptyDeclarationGrid(Institution()), u"一中"_s),
                                      ItemSheetOf(Institution(), ItemGrid(QList<DeclaredItem>{}), u"一中"_s)};
    for (const DeclarationSheet &sheet : pages) {
        SCOPED_TRACE(sheet.name.toStdString());
        const QStringList texts = SheetPreviewDocument(sheet).allTexts();
        for (const QString &part : {u"单位负责人："_s, u"填表人："_s, u"填表日期："_s})
            EXPECT_TRUE(texts.contains(part)) << part.toStdString();
        int lines = 0;
        // A cell counts only if it both begins with the first signature and ends with the last, so
        // a line split over several cells would count as none.
        for (const WorkbookCell &cell : sheet.cells)
            lines += cell.text.startsWith(u"单位负责人："_s) && cell.text.endsWith(u"填表日期："_s) ? 1 : 0;
        EXPECT_EQ(lines, 1);
    }
}

}  // namespace
}  // namespace quorin::assetuse
