// The text packages' lines as the file holds them: GBK bytes, separators, line ends.

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "PackageDb.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "office/GbkLines.h"
#include "verifypackages/logic/TextExports.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

namespace {

// Expected non-ASCII text is given as raw hex bytes, so the comparison does not rest on the same
// encoder that writes the file.
QByteArray gbk(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// The bytes one line of the package takes in its file.
QByteArray fileBytesOf(const QStringList &fields, TextPackage package)
{
    // The directory is deleted when the function returns, so the result has to be the bytes read
    // into memory.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"line.txt"_s);
    office::GbkLineWriter writer(path);
    writer.write(fields, SeparatorOf(package), TrailingSeparator(package));
    // The commit has to come before the read, because the file is opened at the final path while
    // the writer is still in scope.
    writer.commit();
    QFile file(path);
    // A file that cannot be opened gives an empty array, which matches none of the expected lines
    // and so fails the case.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Builds the smallest card the line builders are tried on. The fixed number 30000001 is what the
// refusal test looks for in the message, and status 0 is the default that single cases override.
assets::ExchangeCard card(const QString &classCode, const QString &acquired, double count, double value)
{
    assets::ExchangeCard c;
    c.number = u"30000001"_s;
    c.classCode = classCode;
    c.acquired = acquired;
    c.count = count;
    c.value = value;
    c.status = u"0"_s;
    return c;
}

TEST(TextExportLines, EachLayoutWritesTheFileBytesThePackageReads)
{
    // A fixed day keeps the year columns stable. They count calendar years, not completed ones:
    // 2003-07-15 gives 2008 - 2003 = 5 although the fifth anniversary is still ahead, and
    // 2006-01-09 gives 2.
    const QDate today(2008, 6, 1);
    assets::ExchangeCard vehicle = card(u"531000"_s, u"2003-07-15"_s, 1, 150000);
    vehicle.model = u"XY"_s;
    assets::ExchangeCard equipment = card(u"061000"_s, u"2003-07-15"_s, 2, 1600.5);
    equipment.model = u"AB"_s;
    assets::ExchangeCard phone = card(u"691000"_s, u"2006-01-09"_s, 1, 2980);
    phone.model = u"手机"_s;
    // The acquired date is a bare year here, and that is enough for a building: 2008 - 1998 = 10
    // in both packages.
    assets::ExchangeCard building = card(u"021000"_s, u"1998"_s, 350.5, 900000);
    building.usedArea = 300;
    building.name = u"办公楼"_s;
    // The semicolon layout keeps only the code before the mark, 001, while the comma layout writes
    // the department entry whole.
    building.department = u"001、办公室"_s;
    building.condition = u"在用"_s;
    // Name, standard and model are all set because the comma equipment line joins them into one
    // column, the name's bytes followed by AB.
    assets::ExchangeCard computer = card(u"061000"_s, u"2003-07-15"_s, 1, 800);
    computer.name = u"电脑"_s;
    computer.standard = u"A"_s;
    computer.model = u"B"_s;
    computer.condition = u"在用"_s;
    // The card is taken by value, so the three computer cases differ in status alone and the
    // shared card stays as it was.
    const auto withStatus = [](assets::ExchangeCard c, const QString &status) {
        c.status = status;
        return c;
    };
    assets::ExchangeCard book = card(u"851000"_s, u"2005-03-01"_s, 4, 120);
    book.name = u"图书"_s;
    book.condition = u"在用"_s;
    book.status = u"3"_s;
    // Land has no acquired date and its builder takes no current day, so the empty date is no
    // reason for a refusal here.
    assets::ExchangeCard land = card(u"011000"_s, QString(), 500, 200000);
    land.name = u"土地"_s;
    land.certificate = u"证书"_s;
    land.markA = u"001"_s;

    struct Case {
        const char *what;
        QStringList fields;
        TextPackage package;
        QByteArray expected;
    };
    // The expected bytes also pin what differs between the packages: dates are 2003.07.15 against
    // 20030715, and a comma line ends with one more separator before the line end while a
    // semicolon line does not. Status moves the figures: the computer's 1 and 800 become 1,0 and
    // 800,0 under status 2, stay doubled under 4, and under 1 the condition column no longer holds
    // the card's own text.
    const QList<Case> cases = {
        {"semicolon vehicle, substitutes for the empty plate, displacement and mileage",
         JiuqiVehicleLine(vehicle, today), TextPackage::Jiuqi,
         "531000;;*;0;2003.07.15;5;0;1;1;150000;150000;1;2;XY\r\n"},
        {"semicolon equipment", JiuqiEquipmentLine(equipment, today), TextPackage::Jiuqi,
         "061000;;2003.07.15;5;2;2;1600.5;1600.5;1;1;AB\r\n"},
        {"semicolon communication equipment", JiuqiEquipmentLine(phone, today), TextPackage::Jiuqi,
         "691000;;2006.01.09;2;1;1;2980;2980;1;1;" + gbk("cad6bbfa") + "\r\n"},
        {"semicolon building: years from the build year, the department's code",
         JiuqiBuildingLine(building, today), TextPackage::Jiuqi,
         "021000;;10;350.5;300;0;1;1;900000;900000;1;001;" + gbk("b0ecb9abc2a5") + "\r\n"},
        {"comma equipment not yet in use", CommaEquipmentLine(withStatus(computer, u"2"_s), today), TextPackage::Xian,
         "061000," + gbk("b5e7c4d4") + "AB,20030715,5,1,0,800,0," + gbk("d4dad3c3") + ",\r\n"},
        {"comma equipment of a status without a layout of its own", CommaEquipmentLine(withStatus(computer, u"4"_s), today),
         TextPackage::Xian, "061000," + gbk("b5e7c4d4") + "AB,20030715,5,1,1,800,800," + gbk("d4dad3c3") + ",\r\n"},
        {"comma equipment disposed of", CommaEquipmentLine(withStatus(computer, u"1"_s), today), TextPackage::Xian,
         "061000," + gbk("b5e7c4d4") + "AB,20030715,5,1,1,800,800," + gbk("bbd9cbf0b1a8b7cf") + ",\r\n"},
        {"comma book not needed", CommaCollectionLine(book, today, false), TextPackage::Xian,
         "851000," + gbk("cdbccae9") + ",20050301,3,0,4,0,120," + gbk("d4dad3c3") + ",\r\n"},
        {"comma land", CommaLandLine(land), TextPackage::Xian,
         "011000," + gbk("cdc1b5d8") + "," + gbk("d6a4cae9") + ",500,,200000,200000,001,,,,\r\n"},
        {"comma building", CommaBuildingLine(building, today), TextPackage::Xian,
         "021000," + gbk("b0ecb9abc2a5") + ",10,350.5,300,0,1,1,900000,900000," + gbk("d4dad3c3") + ",001" +
             gbk("a1a2b0ecb9abcad2") + ",\r\n"},
    };
    // Both sides are compared as spaced hex, so a failure shows the differing bytes even where
    // they are not printable.
    for (const Case &c : cases)
        EXPECT_EQ(fileBytesOf(c.fields, c.package).toHex(' '), c.expected.toHex(' ')) << c.what;
}

TEST(TextExportLines, ACardWithoutAReadableDateIsNamed)
{
    // The wrappers fix the day and give builders of both packages one signature, so each is run
    // against the same bad dates.
    const QList<std::function<QStringList(const assets::ExchangeCard &)>> lines = {
        [](const assets::ExchangeCard &c) { return JiuqiEquipmentLine(c, QDate(2008, 1, 1)); },
        [](const assets::ExchangeCard &c) { return JiuqiBuildingLine(c, QDate(2008, 1, 1)); },
        [](const assets::ExchangeCard &c) { return CommaVehicleLine(c, QDate(2008, 1, 1)); },
    };
    for (const QString &date : {u"abcd-01-01"_s, QString()}) {
        for (const auto &line : lines) {
            try {
                line(card(u"061000"_s, date, 1, 1));
                // This records the failure without leaving the loop, so the remaining builders and
                // dates are still tried.
                ADD_FAILURE() << "no refusal for " << date.toStdString();
            } catch (const Refusal &r) {
                EXPECT_TRUE(r.message().contains(u"30000001"_s)) << r.message().toStdString();
            }
        }
    }
}

TEST(TextExportLines, TheValueTypedIsReadOnlyWhenItsFilterIsTicked)
{
    // Text that is no number does no harm while the filter is off: the result is empty instead of
    // a refusal.
    EXPECT_FALSE(MinimumValueOf(false, u"abc"_s).has_value());
    // Blanks around the number are accepted. An empty result would also fail here, since an empty
    // optional never equals a number.
    EXPECT_EQ(MinimumValueOf(true, u" 500 "_s), 500.0);
    try {
        MinimumValueOf(true, u"abc"_s);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"单价输入有误！"_s);
        EXPECT_EQ(r.field(), u"price"_s);
    }
}

class TextExports : public PackageDb {};

// The class codes the file's lines begin with, in file order.
QStringList firstFieldsOf(const QString &path, char separator)
{
    QFile file(path);
    // The marker keeps a missing file apart from an empty one, which gives an empty list; cases
    // that expect no lines therefore still require the file to exist.
    if (!file.open(QIODevice::ReadOnly))
        return {u"(no file)"_s};
    QStringList codes;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype end = line.indexOf(separator);
        // The split leaves an empty piece after the last line end, which is skipped. A line
        // without the separator is returned whole, which the test with the old file relies on.
        if (!line.isEmpty())
            codes << QString::fromLatin1(end < 0 ? line : line.left(end));
    }
    return codes;
}

// Each group's sections, filters and order over U1's and U2's sample cards (the same class codes
// in both units), with a second U1 computer of another department.
TEST_F(TextExports, EachGroupWritesTheCurrentUnitsCardsItSelects)
{
    addSampleCards();
    // Copying a sample card keeps its other values, so only number, class code and department set
    // the second computer apart.
    assets::ExchangeCard other = sampleCards(u"1"_s).first();
    other.number = u"10000010"_s;
    other.classCode = u"062000"_s;
    other.department = u"002、财务处"_s;
    addCard(other);

    struct Case {
        const char *what;
        TextPackage package;
        TextKind kind;
        QString department;
        std::optional<double> minimum;
        QStringList expected;
    };
    // Since both units hold the same class codes, a card of the other unit would show up as a
    // repeated code and a higher line count. The two vehicle cases fix the limit as inclusive:
    // 150000 is kept at a minimum of 150000.0 and dropped at 150000.5.
    const QList<Case> cases = {
        {"semicolon equipment, then furniture", TextPackage::Jiuqi, TextKind::Equipment, {}, {},
         {u"061000"_s, u"062000"_s, u"901000"_s}},
        {"semicolon equipment of one department by its code", TextPackage::Jiuqi, TextKind::Equipment,
         u"002、财务处"_s, {}, {u"062000"_s}},
        {"semicolon vehicles", TextPackage::Jiuqi, TextKind::Vehicles, {}, {}, {u"531000"_s}},
        {"semicolon communication equipment: none", TextPackage::Jiuqi, TextKind::Communication, {}, {}, {}},
        {"semicolon buildings, whatever the value", TextPackage::Jiuqi, TextKind::Buildings, {}, 1e12, {u"021000"_s}},
        {"comma equipment: six sections", TextPackage::Xian, TextKind::Equipment, {}, {},
         {u"061000"_s, u"062000"_s, u"901000"_s, u"851000"_s, u"911000"_s, u"921000"_s, u"861000"_s}},
        {"comma equipment at or above a price: collections by the price of one item", TextPackage::Xian,
         TextKind::Equipment, {}, 500.0, {u"061000"_s, u"062000"_s, u"901000"_s, u"921000"_s, u"861000"_s}},
        {"comma vehicles at or above a value", TextPackage::Xian, TextKind::Vehicles, {}, 150000.0, {u"531000"_s}},
        {"comma vehicles below the value", TextPackage::Xian, TextKind::Vehicles, {}, 150000.5, {}},
        {"comma land of the first mark's department", TextPackage::Xian, TextKind::Land, u"00001、办公室"_s, {},
         {u"011000"_s}},
        {"comma land of another department", TextPackage::Xian, TextKind::Land, u"002、财务处"_s, {}, {}},
        {"comma buildings", TextPackage::Xian, TextKind::Buildings, {}, {}, {u"021000"_s}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case &c : cases) {
        TextExportRequest request;
        request.package = c.package;
        request.kind = c.kind;
        request.departmentEntry = c.department;
        request.minimumValue = c.minimum;
        request.today = QDate(2008, 6, 1);
        // A new file name for each case keeps the output of an earlier one from being read as the
        // current result.
        request.path = dir.filePath(QString::number(++n) + u".txt"_s);
        // Starting at -1 makes a callback that is never called fail the check for 100.
        int lastPercent = -1;
        request.progress = [&lastPercent](int p) { lastPercent = p; };
        const int lines = ExportVerificationText(db(), session, request);
        EXPECT_EQ(lines, c.expected.size()) << c.what;
        EXPECT_EQ(firstFieldsOf(request.path, c.package == TextPackage::Jiuqi ? ';' : ','), c.expected) << c.what;
        // Final progress is checked only where lines are expected; an export that selects nothing
        // is left open on this point.
        if (!c.expected.isEmpty())
            EXPECT_EQ(lastPercent, 100) << c.what;
    }
}

// A card that cannot be written stops the export and leaves the file that was there.
TEST_F(TextExports, AFailedExportLeavesTheOldFile)
{
    assets::ExchangeCard broken = sampleCards(u"1"_s).first();
    broken.acquired = u"abcd-01-01"_s;
    addCard(broken);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.txt"_s);
    {
        // The inner block closes the file, so its content is on disk and the handle released
        // before the export uses the same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    TextExportRequest request;
    request.today = QDate(2008, 6, 1);
    request.path = path;
    EXPECT_THROW(ExportVerificationText(db(), session, request), Refusal);
    // The old content has no separator and comes back whole. A truncated file would give an empty
    // list and a removed one the missing-file marker, so either would fail.
    EXPECT_EQ(firstFieldsOf(path, ';'), QStringList{u"old"_s});
}

}  // namespace
}  // namespace quorin::verifypackages::test
