// The final-account comparison: the card figures of a unit at a date (by class and price band, as at
// the date, with the balance sheets' lines, two of equal amount included), the stored figures per
// unit and date, the between-table calculation, and a final-account package in DBF tables.
#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QTemporaryDir>
#include <shapefil.h>

#include "Refusals.h"
#include "TransferDb.h"
#include "inventory/logic/FinalAccounts.h"
#include "office/SpreadsheetReader.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

namespace {

// The comparison date. Movements that a test dates in 2024 come after it and must not show in the
// figures.
const QDate kDate(2023, 12, 31);

class FinalAccounts : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        // The threshold of 1000 that decides whether a piece of equipment counts; a card of 500 in
        // the test below stays under it.
        db().execute(u"insert into base (base, base1) values (1000, 0)"_s);
    }
    // Each card is dated 2020-05-01, well before kDate, so whether it counts depends on its price,
    // class and sign and on later movements.
    void equipment(const QString &number, const QString &cls, double price, const QString &sign = u"0"_s)
    {
        insert(db(), u"apparatus"_s, {{u"dwbm"_s, u"U1"_s}, {u"fixtureno"_s, number}, {u"classifyno"_s, cls}, {u"class11"_s, u"05"_s},
                                      {u"num"_s, 1}, {u"price"_s, price}, {u"sign"_s, sign}, {u"optiondate"_s, u"2020-05-01"_s}});
    }
    AccountColumn stored(const QString &unit, const QDate &date = kDate)
    {
        return StoredFinalAccounts(db(), session.unitScopeOfVisibleUnits(), unit, date);
    }
    // a save of the figures as the form has loaded them
    AccountColumn save(const QString &unit, const QDate &date, const AccountColumn &figures)
    {
        // The last argument is read from the database at the moment of the save, so several saves
        // in one test each start from what the one before left.
        return SaveFinalAccounts(db(), session.unitScopeOfVisibleUnits(), unit, date, figures, stored(unit, date));
    }
    QTemporaryDir m_dir;
};

TEST_F(FinalAccounts, CardFiguresFollowTheClassesBandsAndBalanceSheetsAtTheDate)
{
    equipment(u"V1"_s, u"531601"_s, 200000);
    equipment(u"M1"_s, u"700000"_s, 300000);
    equipment(u"S1"_s, u"700000"_s, 500);                       // below the threshold
    equipment(u"V2"_s, u"531501"_s, 100000, u"1"_s);            // disposed of after the date
    insert(db(), u"fixlose"_s, {{u"dwbm"_s, u"U1"_s}, {u"fixtureno"_s, u"V2"_s}, {u"classifyno"_s, u"531501"_s},
                                {u"price"_s, 100000.0}, {u"num"_s, 1}, {u"optiondate"_s, u"2024-03-01"_s}});
    insert(db(), u"bdk"_s, {{u"dwbm"_s, u"U1"_s}, {u"code"_s, u"V1"_s}, {u"type"_s, u"设备"_s}, {u"classify"_s, u"调整"_s},
                            {u"sign"_s, u"0"_s}, {u"classifyno"_s, u"531601"_s}, {u"sj"_s, u"2024-02-01"_s},
                            {u"olddate"_s, u"2020-05-01"_s}, {u"total"_s, 20000.0}});
    // an edit of the card restates it as it always was: no movement of its value at a date
    insert(db(), u"bdk"_s, {{u"dwbm"_s, u"U1"_s}, {u"code"_s, u"V1"_s}, {u"type"_s, u"设备"_s}, {u"classify"_s, u"修改"_s},
                            {u"sign"_s, u"0"_s}, {u"classifyno"_s, u"531601"_s}, {u"sj"_s, u"2024-02-02"_s},
                            {u"olddate"_s, u"2020-05-01"_s}, {u"total"_s, 5000.0}});
    insert(db(), u"house"_s, {{u"dwbm"_s, u"U1"_s}, {u"code"_s, u"F1"_s}, {u"classifyno"_s, u"023001"_s}, {u"state"_s, u"0"_s},
                              {u"total"_s, 1000000.0}, {u"optiondate"_s, u"2019-01-01"_s}});
    insert(db(), u"house"_s, {{u"dwbm"_s, u"U2"_s}, {u"code"_s, u"F2"_s}, {u"classifyno"_s, u"023001"_s}, {u"state"_s, u"0"_s},
                              {u"total"_s, 5000000.0}, {u"optiondate"_s, u"2019-01-01"_s}});   // another unit
    for (const auto &[line, amount] : {std::pair{u"2"_s, u"50000"_s}, std::pair{u"2"_s, u"50000"_s}, std::pair{u"1"_s, u"3000000"_s}})
        insert(db(), u"n_czb_gzbb"_s, {{u"dwbm"_s, u"U1"_s}, {u"times"_s, u"2023-12-31"_s}, {u"biaoshi"_s, u"事业单位资产负债表"_s},
                                       {u"a2"_s, line}, {u"a4"_s, amount}});

    const AccountColumn cards = CardAccountFigures(db(), session, session.unitScope(), u"U1"_s, kDate);
    ASSERT_EQ(cards.size(), 20);
    const QMap<int, QString> expected = {
        {6, u"10.00"_s},  // two lines of equal amount both count
        {8, u"100.00"_s}, {9, u"100.00"_s}, {10, u"0.00"_s}, {11, u"0.00"_s},
        {12, u"28.00"_s}, {13, u"18.00"_s}, {14, u"10.00"_s}, {15, u"0.00"_s}, {16, u"0.00"_s},
        {17, u"30.00"_s}, {18, u"30.00"_s}, {19, u"0.00"_s}, {20, u"0.00"_s}, {21, u"0.00"_s},
        {23, u"0.00"_s}, {24, u"0.00"_s},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(cards.value(it.key()), it.value()) << "line " << it.key();
    const double classes = cards.value(7).toDouble();
    EXPECT_GT(classes, 0);
    EXPECT_EQ(cards.value(22), QString::number(classes - 100 - 28 - 30, 'f', 2));
    EXPECT_EQ(cards.value(25), QString::number(300 - 10 - classes, 'f', 2));
}

TEST_F(FinalAccounts, FiguresAreStoredPerUnitAndDateAndTheDifferenceCountsLettersAsNought)
{
    save(u"U1"_s, kDate, {{6, u"12.5"_s}, {7, u"100"_s}});
    save(u"U2"_s, kDate, {{6, u"99"_s}});
    save(u"U1"_s, kDate, {{6, u"13"_s}});   // replaces U1's
    EXPECT_EQ(stored(u"U1"_s), (AccountColumn{{6, u"13"_s}}));
    EXPECT_EQ(stored(u"U2"_s), (AccountColumn{{6, u"99"_s}}));

    const Refusal refused = RefusalOf([&] {
        save(u"U1"_s, kDate, {{6, u"1"_s}, {9, u"一百"_s}});
    });
    EXPECT_TRUE(refused.message().startsWith(u"第9行"_s));
    EXPECT_EQ(stored(u"U1"_s), (AccountColumn{{6, u"13"_s}}));   // nothing written

    AccountSheet sheet;
    sheet.finalAccounts = {{6, u"13"_s}, {8, u"abc"_s}};
    sheet.cards = {{6, u"10.00"_s}, {7, u"50.00"_s}, {8, u"20.00"_s}, {9, u"5.00"_s}, {12, u"8.00"_s}, {17, u"3.00"_s}};
    CalculateBetweenTables(sheet);
    EXPECT_EQ(sheet.cards.value(11), u"15.00"_s);
    EXPECT_EQ(sheet.cards.value(22), u"19.00"_s);
    EXPECT_EQ(sheet.differences.value(6), u"3.00"_s);
    EXPECT_EQ(sheet.differences.value(8), u"-20.00"_s);
    EXPECT_EQ(sheet.differences.value(24), u"0.00"_s);
}

// A DBF of the package: text fields, then numeric ones.
void writeDbf(const QString &path, const QStringList &texts, const QStringList &numbers, const QList<QVariantList> &rows)
{
    // The code page mark goes with the GBK bytes written into the text fields below.
    DBFHandle h = DBFCreateEx(path.toLocal8Bit().constData(), "LDID/122");
    // Text fields must be added before the numeric ones, because the writing loop tells them apart
    // by position alone. The values of each row have to follow the same order.
    for (const QString &t : texts)
        DBFAddField(h, t.toLatin1().constData(), FTString, 50, 0);
    for (const QString &n : numbers)
        DBFAddField(h, n.toLatin1().constData(), FTDouble, 15, 2);
    QStringEncoder gbk("GBK");
    for (int r = 0; r < rows.size(); ++r) {
        for (int f = 0; f < rows.at(r).size(); ++f) {
            if (f < texts.size())
                DBFWriteStringAttribute(h, r, f, QByteArray(gbk(rows.at(r).at(f).toString())).constData());
            else
                DBFWriteDoubleAttribute(h, r, f, rows.at(r).at(f).toDouble());
        }
    }
    // Closing writes out the last record and the header; until then the file is not a complete
    // table.
    DBFClose(h);
}

TEST_F(FinalAccounts, APackageReplacesTheUnitsFiguresOfTheDateOnly)
{
    const QString folder = m_dir.path();
    // Both units stand in the unit table, but only U1 gets a row of figures. That is how the test
    // tells a unit that is merely known from one whose figures are replaced.
    writeDbf(m_dir.filePath(u"YSFMDM.DBF"_s), {u"SYS_ZDM"_s, u"DWMC"_s}, {},
             {{u"U1"_s, u"第一中学"_s}, {u"U2"_s, u"第二中学"_s}});
    QStringList amounts;
    for (int n = 2; n <= 21; ++n)
        amounts << u"E%1"_s.arg(n, 2, 10, QLatin1Char('0'));
    QVariantList sheet{u"U1"_s};
    // Each field holds ten times its number, so a figure that landed on the wrong line would show.
    for (int n = 2; n <= 21; ++n)
        sheet << double(n * 10);
    // This name is in small letters, while the next test writes the same table in capitals; the
    // import has to find both.
    writeDbf(m_dir.filePath(u"ysf04.dbf"_s), {u"SYS_ZDM"_s}, amounts, {sheet});

    const UnitScope scope = session.unitScopeOfVisibleUnits();
    save(u"U1"_s, QDate(2022, 12, 31), {{6, u"1"_s}});   // another date stays
    save(u"U1"_s, kDate, {{6, u"2"_s}, {25, u"3"_s}});
    save(u"U2"_s, kDate, {{6, u"4"_s}});                  // no YSF04 row: kept
    // The result is 1 although the unit table lists two units, as only U1 has figures to bring in.
    EXPECT_EQ(ImportFinalAccountPackage(db(), scope, folder, kDate), 1);

    const AccountColumn u1 = stored(u"U1"_s);
    ASSERT_EQ(u1.size(), 20);
    EXPECT_EQ(u1.value(6), u"20"_s);    // E02
    EXPECT_EQ(u1.value(25), u"210"_s);  // E21
    // The unit's name is stored with the figures, taken from the package's DWMC.
    EXPECT_EQ(db().scalar(u"select max(dwname) from n_czb_jss where dwbm='U1' and stimes='2023-12-31'"_s).toString(), u"第一中学"_s);
    EXPECT_EQ(stored(u"U1"_s, QDate(2022, 12, 31)), (AccountColumn{{6, u"1"_s}}));
    EXPECT_EQ(stored(u"U2"_s), (AccountColumn{{6, u"4"_s}}));

    // a damaged table changes nothing
    {
        // The inner block closes the file before the import reads it, so the bad bytes are on disk
        // by then.
        QFile f(m_dir.filePath(u"ysf04.dbf"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a table");
    }
    // The import is aimed at the 2022 date, which holds a figure saved by hand. If the old rows
    // were deleted before the table was read, that figure would be lost.
    EXPECT_FALSE(RefusalOf([&] { ImportFinalAccountPackage(db(), scope, folder, QDate(2022, 12, 31)); }).message().isEmpty());
    EXPECT_EQ(stored(u"U1"_s, QDate(2022, 12, 31)), (AccountColumn{{6, u"1"_s}}));
}

// A package is another program's file: a figure that is no number, or beyond any amount, and a name
// longer than its column are refused naming the file's table, row and field, and nothing changes.
TEST_F(FinalAccounts, APackagesValuesAreCheckedAgainstTheirColumns)
{
    struct Case {
        const char *what;
        QString name;            // DWMC of the unit's row
        QByteArray textFigure;   // E05 as a text field
        QByteArray rawNumber;    // E06 as a number field, its bytes as they stand in the file
        QString message;
    };
    // The value 1e400 is well formed but exceeds the largest double, about 1.8e308, so it has to
    // be refused like letters.
    const QList<Case> cases = {
        {"letters", u"第一中学"_s, "abc", {}, u"表YSF04第1行：E05不是有效的数值：abc"_s},
        {"a decimal comma", u"第一中学"_s, "12,5", {}, u"表YSF04第1行：E05不是有效的数值：12,5"_s},
        {"beyond a double", u"第一中学"_s, "1e400", {}, u"表YSF04第1行：E05不是有效的数值：1e400"_s},
        {"beyond a double in a number field", u"第一中学"_s, "1", "1e400", u"表YSF04第1行：E06不是有效的数值：1e400"_s},
        {"letters in a number field", u"第一中学"_s, "1", "abc", u"表YSF04第1行：E06不是有效的数值：abc"_s},
        {"a name longer than its column", QString(60, u'名'), "1", {}, u"表YSFMDM第1行：DWMC不能超过50个字符（现有60个字符）"_s},
    };
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // Gives the unit a figure for the same date, so a partly done import would be noticed in each
    // case.
    SaveFinalAccounts(db(), scope, u"U1"_s, kDate, {{6, u"2"_s}}, stored(u"U1"_s));
    const AccountColumn before = stored(u"U1"_s);
    QStringEncoder gbk("GBK");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so no table of the case before can be read by mistake.
        QTemporaryDir folder;
        DBFHandle units = DBFCreateEx(folder.filePath(u"YSFMDM.DBF"_s).toLocal8Bit().constData(), "LDID/122");
        DBFAddField(units, "SYS_ZDM", FTString, 20, 0);
        // The 60 characters take 120 bytes in GBK. A width of 200 keeps the name whole in the
        // file, so the refusal comes from the 50-character column and not from a cut in the DBF.
        DBFAddField(units, "DWMC", FTString, 200, 0);
        DBFWriteStringAttribute(units, 0, 0, "U1");
        DBFWriteStringAttribute(units, 0, 1, QByteArray(gbk(c.name)).constData());
        DBFClose(units);
        DBFHandle sheet = DBFCreateEx(folder.filePath(u"YSF04.DBF"_s).toLocal8Bit().constData(), "LDID/122");
        DBFAddField(sheet, "SYS_ZDM", FTString, 20, 0);
        // A text field, since letters and a decimal comma could not be put into a numeric one by
        // the usual call.
        DBFAddField(sheet, "E05", FTString, 20, 0);
        DBFAddField(sheet, "E06", FTDouble, 15, 2);
        DBFWriteStringAttribute(sheet, 0, 0, "U1");
        DBFWriteStringAttribute(sheet, 0, 1, c.textFigure.constData());
        // Cases that test E05 or the name get a sound number here, so that E06 cannot be what is
        // refused.
        if (c.rawNumber.isEmpty()) {
            DBFWriteDoubleAttribute(sheet, 0, 2, 3.5);
        } else {
            // The bytes are put into the record as they stand, past the library's number
            // formatting. They are padded on the left to the field's full width of 15, as a
            // numeric field would hold them.
            QByteArray field = c.rawNumber.rightJustified(15, ' ');
            DBFWriteAttributeDirectly(sheet, 0, 2, field.data());
        }
        DBFClose(sheet);
        EXPECT_EQ(RefusalOf([&] { ImportFinalAccountPackage(db(), scope, folder.path(), kDate); }).message(), c.message);
        // Nothing has changed, so the next case starts from the same figures.
        EXPECT_EQ(stored(u"U1"_s), before);
    }
}

TEST_F(FinalAccounts, TheWorkbookHoldsTheSheetsLinesInColumnsCToE)
{
    AccountSheet sheet;
    sheet.finalAccounts = {{6, u"12.5"_s}};
    sheet.cards = {{6, u"10.00"_s}};
    // The differences are filled in by this call, and column E is taken from them.
    CalculateBetweenTables(sheet);
    const QString path = m_dir.filePath(u"临时.xlsx"_s);
    WriteFinalAccountWorkbook(sheet, path);
    const auto reader = office::SpreadsheetReader::open(path);
    EXPECT_EQ(reader->sheetNames(), QStringList{u"3-1"_s});
    const office::SheetData s = reader->sheet(0);
    EXPECT_EQ(s.cell(4, 2).toDouble(), 12.5);   // row 5, column C
    EXPECT_EQ(s.cell(4, 3).toDouble(), 10.0);
    EXPECT_EQ(s.cell(4, 4).toDouble(), 2.5);
    EXPECT_EQ(s.cell(23, 1).toString(), AccountLineCaption(25));   // row 24: the last line
}

}  // namespace
