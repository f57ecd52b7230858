// Cards taken back from semicolon text files: what each line gives, the numbers they are given in
// the current unit, and a file with a bad line writing nothing.

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "HeldWrite.h"
#include "PackageDb.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "office/GbkLines.h"
#include "verifypackages/logic/TextImports.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;
using quorin::test::StoppedBy;

namespace {

// The file's bytes as the package writes them: GBK lines ended by CR LF.
QByteArray fileOf(const QStringList &lines, QChar separator = u';')
{
    // The bytes come from a real file in a temporary folder, written by GbkLineWriter and read
    // back. The folder goes when the function returns, so the bytes are handed out by value.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"in.txt"_s);
    office::GbkLineWriter writer(path);
    // split() keeps empty parts, so "061000;;2003" is written as three fields with an empty middle
    // one, and a closing separator adds an empty last field.
    for (const QString &line : lines)
        writer.write(line.split(separator), separator);
    writer.commit();
    QFile file(path);
    // A file that can't be opened gives empty bytes instead of a failure here; a case that expects
    // cards then fails when its list is compared.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the parser on bytes in memory, without a database. The lines must use the separator of the
// package passed in, since fileOf() splits them at that same character.
QList<assets::ExchangeCard> parse(const QStringList &lines, TextKind kind, const QString &form = u"YYYY.MM.DD"_s,
                          TextPackage package = TextPackage::Jiuqi)
{
    TextImportRequest request;
    request.package = package;
    request.kind = kind;
    request.dateForm = form;
    // no form: the operator left the dates as the file writes them
    request.convertDates = !form.isEmpty();
    // A fixed day keeps results that depend on the current date stable: the buildings of ten years
    // in the cases below come out as acquired on 1998-06-01, ten years before it.
    request.today = QDate(2008, 6, 1);
    ReadBudget budget(u"in.txt"_s);
    return ParseVerificationText(fileOf(lines, SeparatorOf(package)), u"in.txt"_s, request, budget);
}

// One line of text per card, so that whole lists can be compared and a mismatch can be read. After
// the last bar come "(not written)" for a card without an insert and "+loss n" for one with a
// disposal of n. QString::number() gives a floating value six significant digits, so the amounts
// in the cases stay within that: 12,345.50 reads as 12345.5.
QString summary(const assets::ExchangeCard &c)
{
    return u"%1|%2|%3|%4|%5|%6|%7|%8%9"_s.arg(c.kind, c.classCode, c.acquired, QString::number(c.count),
                                             QString::number(c.value), c.condition, c.status,
                                             c.insert ? u""_s : u"(not written)"_s,
                                             c.disposal ? u"+loss "_s + QString::number(c.disposal->count) : u""_s);
}

// The semicolon package, group by group. Equipment and vehicles are split into cards of one with
// the value shared out: 3000 for three gives 1000 each, 90000 for two vehicles gives 45000 each.
// Furniture stays a single card of 3 with its full value.
TEST(TextImportLines, EachLineGivesTheCardsItHolds)
{
    struct Case {
        const char *what;
        TextKind kind;
        QString form;
        QStringList lines;
        QStringList expected;
    };
    // The status digit decides the condition: 1 gives 在用, 2 gives 未使用, 4 gives 报损 together with a
    // disposal, and 7 leaves the condition empty. In the communication line the ninth field is 1
    // and the tenth is 4, so the expected loss shows which of the two is read.
    const QList<Case> cases = {
        {"equipment of three: three cards of one", TextKind::Equipment, u"YYYY.MM.DD"_s,
         {u"061000;;2003.7.5;5;3;3;3000;3000;1;备注"_s},
         {u"equipment|061000|2003-07-05|1|1000|在用|0|"_s, u"equipment|061000|2003-07-05|1|1000|在用|0|"_s,
          u"equipment|061000|2003-07-05|1|1000|在用|0|"_s}},
        {"headings passed over, a two-digit year, furniture lost with a thousands separator", TextKind::Equipment,
         u"YYYY/MM/DD"_s, {u"类别;名称"_s, u"901000;;98/12/1;5;3;3;12,345.50;12,345.50;4;"_s},
         {u"furniture|901000|1998-12-01|3|12345.5|报损|1|+loss 3"_s}},
        {"a short line: the fields it lacks are empty; a book of nothing is numbered, not written",
         TextKind::Equipment, u"YYYY.MM.DD"_s, {u"851000;;2003"_s}, {u"books|851000|2003-01-01|0|0|财务处|0|(not written)"_s}},
        {"a status without a condition", TextKind::Equipment, u"YYYY年MM月DD日"_s,
         {u"061000;;2003年12月25日;5;1;1;10;10;7;"_s}, {u"equipment|061000|2003-12-25|1|10||0|"_s}},
        {"vehicles of two, one lost each", TextKind::Vehicles, u"YYYY.MM.DD"_s,
         {u"531000;;京A1;1.8;2003.07.15;5;0;2;2;90000;90000;4;XY"_s},
         {u"equipment|531000|2003-07-15|1|45000|报损|1|+loss 1"_s, u"equipment|531000|2003-07-15|1|45000|报损|1|+loss 1"_s}},
        {"dates as written when they are not converted", TextKind::Equipment, {},
         {u"061000;;2003-07-05;5;1;1;10;10;2;"_s}, {u"equipment|061000|2003-07-05|1|10|未使用|0|"_s}},
        {"communication equipment of two, the status in the tenth field", TextKind::Communication,
         u"YYYY.MM.DD"_s, {u"691000;;2003.7.5;5;2;2;5000;5000;1;4;手机"_s},
         {u"equipment|691000|2003-07-05|1|2500|报损|1|+loss 1"_s, u"equipment|691000|2003-07-05|1|2500|报损|1|+loss 1"_s}},
        {"a building of ten years", TextKind::Buildings, u"YYYY.MM.DD"_s,
         {u"021000;;10;350.5;300;0;1;1;900000;900000;1;001、办公室;旧楼"_s},
         {u"buildings|021000|1998-06-01|350.5|900000||0|"_s}},
    };
    for (const Case &c : cases) {
        QStringList got;
        for (const assets::ExchangeCard &card : parse(c.lines, c.kind, c.form))
            got << summary(card);
        // The comparison covers the order and number of cards as well as their text. EXPECT lets
        // the remaining cases run after a mismatch, and the case's description tells which one
        // failed.
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// Comma files: one date rule, the status kept as written but for the loss, the name from the line,
// and each group's lines taken only when they carry what the group needs.
TEST(TextImportLines, EachCommaLineGivesTheCardsItHolds)
{
    struct Case {
        const char *what;
        TextKind kind;
        QStringList lines;
        QStringList expected;
    };
    // Dates are completed here: a blank date becomes 1990-01-01, 2003 becomes 2003-01-01 and
    // 2003/7 becomes 2003-07-01. Status 7 or 3 stays as the condition, while 4 becomes 报损 with a
    // disposal. The second land line differs in having its eighth field empty where the first has
    // 00001, and it gives no card and no refusal.
    const QList<Case> cases = {
        {"land, and a land line without its first mark passed over", TextKind::Land,
         {u"011000,校园用地,证1,5000,,0,800000,00001,,划拨,路1号,"_s, u"011000,地,证,1,,0,1,,,,,"_s},
         {u"land|011000||5000|800000||0|"_s}},
        {"equipment of an empty date and a status of its own", TextKind::Equipment,
         {u"061000,电脑,    /  /  ,5,2,2,1600,1600,7,"_s},
         {u"equipment|061000|1990-01-01|1|800|7|0|"_s, u"equipment|061000|1990-01-01|1|800|7|0|"_s}},
        {"equipment dated by its year alone", TextKind::Equipment, {u"062000,桌,2003,5,1,1,500,500,3,"_s},
         {u"equipment|062000|2003-01-01|1|500|3|0|"_s}},
        {"a lost vehicle of a year and month; a line not starting with a digit passed over", TextKind::Vehicles,
         {u"531000,轿车,京A,1.8,2003/7,5,0,1,1,150000,150000,4,公务,"_s,
          u"A31000,轿车,京A,1.8,2003/7,5,0,1,1,150000,150000,1,公务,"_s},
         {u"equipment|531000|2003-07-01|1|150000|报损|1|+loss 1"_s}},
        {"a building with its use state", TextKind::Buildings,
         {u"021000,教学楼,10,1200,1000,200,1,1,900000,900000,在用,001、办公室,"_s},
         {u"buildings|021000|1998-06-01|1200|900000|在用|0|"_s}},
    };
    for (const Case &c : cases) {
        QStringList got;
        // The empty form turns convertDates off, and the package makes both the written file and
        // the parser use commas.
        for (const assets::ExchangeCard &card : parse(c.lines, c.kind, {}, TextPackage::Xian))
            got << summary(card);
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// A value that can't be read stops the parse with a Refusal, even though a good line came before
// it.
TEST(TextImportLines, ABadValueRefusesTheFileNamingItsLine)
{
    struct Case {
        QString line;
        QString expected;
        QString form = u"YYYY.MM.DD"_s;   // empty: dates not converted
    };
    // The bad values are an amount, a count, a day that February doesn't have, and a date with
    // dots and single digits while conversion is off. That last date is accepted in the other
    // cases, where the form is YYYY.MM.DD.
    const QList<Case> cases = {
        {u"061000;;2003.7.5;5;1;1;12a;12a;1;"_s, u"12a"_s},
        {u"061000;;2003.7.5;5;x;x;10;10;1;"_s, u"x"_s},
        {u"061000;;2003.2.30;5;1;1;10;10;1;"_s, u"2003.2.30"_s},
        {u"061000;;2003.7.5;5;1;1;10;10;1;"_s, u"2003.7.5"_s, {}},
    };
    for (const Case &c : cases) {
        const QString first = c.form.isEmpty() ? u"061000;;2003-07-05;5;1;1;10;10;1;"_s
                                               : u"061000;;2003.7.5;5;1;1;10;10;1;"_s;
        try {
            parse({first, u""_s, c.line}, TextKind::Equipment, c.form);
            ADD_FAILURE() << "no refusal for " << c.line.toStdString();
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().startsWith(u"in.txt 第3行："_s)) << r.message().toStdString();
            EXPECT_TRUE(r.message().contains(c.expected)) << r.message().toStdString();
        }
    }
}

class TextImports : public PackageDb {
protected:
    // The file to import in the test's folder, written (again) with the lines as the package writes them.
    void writeFile(const QStringList &lines, QChar separator = u';')
    {
        QFile file(path());
        // Truncate drops the lines of an earlier call. A failed ASSERT leaves this function but
        // not the test that called it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(fileOf(lines, separator));
    }
    // An import of that file of equipment in semicolon lines.
    TextImportRequest request() const
    {
        // Package, kind and date form keep the struct's defaults; a test that needs another
        // package or kind changes its own copy.
        TextImportRequest r;
        r.path = path();
        r.today = QDate(2008, 6, 1);
        return r;
    }

private:
    QString path() const { return m_dir.filePath(u"import.txt"_s); }
    QTemporaryDir m_dir;
};

// Numbers continue after the highest the unit uses (U2's are not counted), import after import;
// the cards are the current unit's, each with its own identifier; a bad file writes nothing.
TEST_F(TextImports, CardsAreNumberedOnAndWrittenWholeOrNotAtAll)
{
    addSampleCards();
    assets::ExchangeCard used = sampleCards(u"1"_s).first();
    used.number = u"30000007"_s;
    addCard(used);
    // U2's number is set far above U1's, so numbering that looked at both units would go on from
    // 30000051 instead of 30000008.
    used.number = u"30000050"_s;
    addCard(used, u"U2"_s);

    writeFile({u"061000;;2003.7.5;5;3;3;3000;3000;1;备注"_s});
    // The local variable hides the method of the same name from its own initializer on, so this->
    // is needed to call the method.
    TextImportRequest request = this->request();

    const AssetKind &k = KindOf(u"equipment"_s);
    // The LIKE pattern keeps the list to numbers that begin with 3000, and the sort makes it
    // comparable with a fixed list.
    const QString numbers = u"select %1 from %2 where %3=? and %1 like '3000%' order by %1"_s.arg(
        k.codeColumn, k.table, k.unitColumn);
    const auto numbersOf = [&](const QString &unit) {
        QStringList list;
        for (const QVariantMap &row : db().rows(numbers, {unit}))
            list << row.value(k.codeColumn).toString();
        return list;
    };
    TextImportResult result = ImportVerificationText(db(), session, request);
    EXPECT_EQ(result.cards, 3);
    // The same file is taken in again without being refused as a duplicate: the first import gives
    // 30000008 to 30000010, the second 30000011 to 30000013.
    result = ImportVerificationText(db(), session, request);
    EXPECT_EQ(result.cards, 3);
    EXPECT_EQ(numbersOf(u"U1"_s), (QStringList{u"30000007"_s, u"30000008"_s, u"30000009"_s, u"30000010"_s,
                                               u"30000011"_s, u"30000012"_s, u"30000013"_s}));
    EXPECT_EQ(numbersOf(u"U2"_s), QStringList{u"30000050"_s});
    QSet<QString> identifiers;
    for (const QVariantMap &row : db().rows(u"select %1 from %2"_s.arg(k.identifierColumn, k.table)))
        identifiers.insert(row.first().toString());
    // The set drops repeated identifiers, so its size equals the row count only if no two rows of
    // the table, in either unit, share one.
    EXPECT_EQ(identifiers.size(), count(k.table));

    const int before = count(k.table);
    // Two good lines stand before the bad one, so an import that wrote as it read would leave two
    // more rows behind.
    writeFile({u"061000;;2003.7.5;5;1;1;10;10;1;"_s, u"061000;;2003.7.5;5;1;1;10;10;1;"_s,
               u"061000;;2003.7.5;5;1;1;12a;12a;1;"_s});
    EXPECT_THROW(ImportVerificationText(db(), session, request), Refusal);
    EXPECT_EQ(count(k.table), before);

    // a comma land file: the plot is the current unit's, numbered after the unit's own plots
    const AssetKind &land = KindOf(u"land"_s);
    writeFile({u"011000,操场,证2,300,,0,90000,00001,,划拨,路2号,"_s}, u',');
    request.package = TextPackage::Xian;
    request.kind = TextKind::Land;
    EXPECT_EQ(ImportVerificationText(db(), session, request).cards, 1);
    const QList<QVariantMap> plots =
        db().rows(u"select %1, %2 from %3 where %4=?"_s.arg(land.codeColumn, land.unitColumn, land.table, land.nameColumn),
                  {u"操场"_s});
    // ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(plots.size(), 1);
    EXPECT_EQ(plots.first().value(land.codeColumn).toString(), u"10000010"_s);
    EXPECT_EQ(plots.first().value(land.unitColumn).toString(), u"U1"_s);
}

// Two workstations import into one unit, the second starting while the first, its numbers read, is
// held at its first card: the second waits for the first, then numbers its cards after the
// first's, and both imports are kept whole.
TEST_F(TextImports, AnImportStartedDuringAnotherNumbersAfterItsCards)
{
    writeFile({u"061000;;2003.7.5;5;3;3;3000;3000;1;"_s});
    const AssetKind &k = KindOf(u"equipment"_s);
    // Index 0 is the import that is held at its first card, index 1 the one that starts meanwhile.
    const Session sessions[] = {otherSession(), session};
    TextImportResult results[2];
    QString stopped[2];
    const auto import = [&](int which) {
        // The index is captured by value because the parameter is gone once import() returns; the
        // arrays outlive both closures. Each import runs on the database handed to it and fills
        // its own slot of results and stopped.
        return [&, which](const db::Database &own) {
            stopped[which] = StoppedBy([&] { results[which] = ImportVerificationText(own, sessions[which], request()); });
        };
    };
    quorin::test::HeldWrite(database(), k.table).round(import(0), import(1));

    // Joined, the two texts must be empty, and a failure prints what stopped either import.
    EXPECT_EQ(stopped[0] + stopped[1], QString());
    EXPECT_EQ(results[0].cards, 3);
    EXPECT_EQ(results[1].cards, 3);
    QStringList numbers;
    for (const QVariantMap &row :
         db().rows(u"select %1 from %2 where %3='U1' order by %1"_s.arg(k.codeColumn, k.table, k.unitColumn)))
        numbers << row.first().toString();
    // No sample cards are added in this test, so numbering starts at 30000001. Had both imports
    // read the same highest number, 30000001 to 30000003 would appear twice.
    EXPECT_EQ(numbers, (QStringList{u"30000001"_s, u"30000002"_s, u"30000003"_s, u"30000004"_s, u"30000005"_s,
                                    u"30000006"_s}));
}

}  // namespace
}  // namespace quorin::verifypackages::test
