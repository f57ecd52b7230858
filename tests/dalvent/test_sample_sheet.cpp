// The card package's sample sheet: the own unit's cards from row 2, selection after selection, in
// the package's columns, read back from the saved workbook.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>


#include "SeedCards.h"
#include "core/data/Refusal.h"
#include "dalvent/logic/SampleSheet.h"
#include "office/XlsxReader.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

class SampleSheet : public CardWorld {};

TEST_F(SampleSheet, WorkbookReadBack)
{
    // The class code is built from the class, so 03 gives 031000. No acquisition date is set, so
    // the cards keep SeedCard's default, checked below as 20060517.
    const auto equipment = [](const QString &number, const QString &class11) {
        return SeedCard{.kind = u"equipment"_s, .number = number, .classCode = class11 + u"1000"_s, .class11 = class11,
                        .name = u"设备"_s + number, .value = 1000, .model = u"X1"_s, .measure = u"台"_s,
                        .place = u"一楼"_s, .keeper = u"张三"_s, .remark = u"备注"_s};
    };
    // the class-04 cards are put first: the sheet still lists class 03 first
    for (const QString &n : {u"E4-1"_s, u"E4-2"_s})
        PutCard(db(), equipment(n, u"04"_s));
    for (const QString &n : {u"E3-1"_s, u"E3-2"_s, u"E3-3"_s})
        PutCard(db(), equipment(n, u"03"_s));
    // not written: another unit's card, a disposed card, a vehicle out of use
    SeedCard other = equipment(u"E3-9"_s, u"03"_s);
    // Differs from the written cards in its unit alone, so nothing else can explain its absence.
    other.unit = u"U2"_s;
    PutCard(db(), other);
    SeedCard disposed = equipment(u"E3-8"_s, u"03"_s);
    disposed.state = u"1"_s;
    PutCard(db(), disposed);
    PutCard(db(), SeedCard{.kind = u"buildings"_s, .number = u"H1"_s, .classCode = u"021000"_s, .acquired = u"1999-01-01"_s,
                           .value = 300000, .count = 120, .place = u"校内"_s, .remark = u"楼"_s});
    // The value is three volumes at 100 each, which lets the price check tell 100 from 300. No
    // place is given, so that column has to come from the department.
    PutCard(db(), SeedCard{.kind = u"books"_s, .number = u"B1"_s, .classCode = u"851000"_s, .value = 300, .unitPrice = 100,
                           .count = 3, .department = u"00101.财务科"_s, .keeper = u"王五"_s});
    // The count and the certified area differ on purpose, to show which of them reaches the sheet.
    PutCard(db(), SeedCard{.kind = u"land"_s, .number = u"L1"_s, .classCode = u"011000"_s, .acquired = u"2000-03-04"_s,
                           .value = 500000, .count = 800, .remark = u"地"_s, .certifiedArea = u"750"_s});

    const QString path = QDir(database().dir()).filePath(u"样表.xlsx"_s);
    // Three cards of class 03, two of class 04, a building, a book and a plot of land make eight;
    // the two other cards are not counted.
    EXPECT_EQ(WriteSampleSheet(db(), session, path), 8);

    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    // Rows and columns are counted from 1 here as in a spreadsheet, and from 0 by the reader:
    // cell(2, 5) is sheet.cell(1, 4).
    const auto cell = [&](int row, int column) { return sheet.cell(row - 1, column - 1); };
    EXPECT_FALSE(cell(1, 2).isValid()) << "row 1 stays empty";
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(cell(row, 2), QVariant(u"03"_s)) << row;
    for (int row = 5; row <= 6; ++row)
        EXPECT_EQ(cell(row, 2), QVariant(u"04"_s)) << row;
    EXPECT_EQ(cell(2, 5), QVariant(u"E3-1"_s));
    EXPECT_EQ(cell(2, 4), QVariant(u"台"_s));
    EXPECT_EQ(cell(2, 7), QVariant(u"X1"_s));
    // The day 2006-05-17 becomes the number 20060517, not a spreadsheet date. The other cells
    // checked in this row are texts, even the value 1000 below.
    EXPECT_EQ(cell(2, 8), QVariant(20060517.0)) << "the date is the one number of the row";
    EXPECT_EQ(cell(2, 10), QVariant(u"1"_s));
    EXPECT_EQ(cell(2, 11), QVariant(u"01"_s));
    EXPECT_EQ(cell(2, 13), QVariant(u"一楼"_s));
    EXPECT_EQ(cell(2, 14), QVariant(u"张三"_s));
    EXPECT_EQ(cell(2, 16), QVariant(u"1000"_s));
    // The word itself is written as text; the cell is not left empty.
    EXPECT_EQ(cell(2, 17), QVariant(u"NULL"_s));
    EXPECT_EQ(cell(2, 73), QVariant(u"备注"_s));

    // row 7 the building
    EXPECT_EQ(cell(7, 2), QVariant(u"02"_s));
    EXPECT_EQ(cell(7, 5), QVariant(u"H1"_s));
    // Read as text, so an empty cell and an absent one both pass; the model below must be absent.
    EXPECT_EQ(cell(7, 4).toString(), u""_s) << "a building has no unit of measure";
    EXPECT_FALSE(cell(7, 7).isValid()) << "nor a model";
    EXPECT_EQ(cell(7, 11), QVariant(u"1"_s));
    EXPECT_EQ(cell(7, 8), QVariant(19990101.0));
    EXPECT_EQ(cell(7, 10), QVariant(u"8"_s));
    EXPECT_EQ(cell(7, 52), QVariant(u"120"_s));
    // row 8 the book, at the price of one volume, its place the department's name
    EXPECT_EQ(cell(8, 2), QVariant(u"10"_s));
    EXPECT_EQ(cell(8, 4), QVariant(u"册"_s));
    // The department 00101.财务科 loses its code and dot.
    EXPECT_EQ(cell(8, 13), QVariant(u"财务科"_s));
    EXPECT_EQ(cell(8, 14), QVariant(u"王五"_s));
    // The unit price, not the total of 300; the number of volumes stands in its own column.
    EXPECT_EQ(cell(8, 16), QVariant(u"100"_s));
    EXPECT_EQ(cell(8, 50), QVariant(u"3"_s));
    EXPECT_EQ(cell(9, 2), QVariant(u"01"_s));
    EXPECT_EQ(cell(9, 4), QVariant(u"平方米"_s));
    EXPECT_EQ(cell(9, 16), QVariant(u"500000"_s));
    // The certified 750 fills both this column and column 34, not the card's count of 800.
    EXPECT_EQ(cell(9, 19), QVariant(u"750"_s));
    EXPECT_EQ(cell(9, 34), QVariant(u"750"_s));
    EXPECT_FALSE(cell(9, 73).isValid()) << "land writes no remark";
    // Eight cards below the empty first row; a ninth card written by mistake would show here.
    EXPECT_EQ(sheet.rowCount(), 9);
}

// The equipment the sheet lists is the unit's held on the books: the card in use and the idle one,
// none lost or found at a stocktaking, not yet accepted or disposed of.
TEST_F(SampleSheet, TheHeldCardsAreWrittenIdleOnesIncluded)
{
    // Each card's number ends in its state, so the rows read back tell which states were let
    // through: 0 and 8, and none of the other four.
    for (const QString &state : {u"0"_s, u"8"_s, u"2"_s, u"3"_s, u"4"_s, u"1"_s})
        PutCard(db(), SeedCard{.kind = u"equipment"_s, .number = u"E"_s + state, .classCode = u"031000"_s, .class11 = u"03"_s,
                               .name = u"设备"_s, .state = state, .value = 1000});
    const QString path = QDir(database().dir()).filePath(u"持有.xlsx"_s);
    EXPECT_EQ(WriteSampleSheet(db(), session, path), 2);
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    // The reader is called directly here and counts from 0, so this is row 2, column 5.
    EXPECT_EQ(sheet.cell(1, 4), QVariant(u"E0"_s));
    EXPECT_EQ(sheet.cell(2, 4), QVariant(u"E8"_s));
}

TEST_F(SampleSheet, DayThatIsNoDateSavesNothing)
{
    // The month lacks its leading zero, unlike the days of the other cards, and that is enough for
    // the day to be refused.
    PutCard(db(), SeedCard{.kind = u"books"_s, .number = u"B1"_s, .classCode = u"851000"_s, .acquired = u"2006-5-17"_s,
                           .value = 30});
    const QString path = QDir(database().dir()).filePath(u"无效.xlsx"_s);
    // Caught by hand because the message is checked too: it must name the card and quote the day
    // as entered, so that the user can find it.
    try {
        WriteSampleSheet(db(), session, path);
        FAIL() << "refused";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"B1"_s)) << r.message().toStdString();
        EXPECT_TRUE(r.message().contains(u"2006-5-17"_s)) << r.message().toStdString();
    }
    // The refusal leaves no file behind, not even a partly filled one.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace quorin::dalvent::test
