// A card package backup into the summary database under the chosen unit: the file read first,
// the unit added to the library when asked, the cards stamped with the unit, re-runs replacing by
// number, the clearing limited to the unit.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "DiskFull.h"
#include "LostConnection.h"
#include "Refusals.h"
#include "SeedCards.h"
#include "TestDb.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "core/db/Failures.h"
#include "core/util/Gbk.h"
#include "dalvent/DalventModule.h"
#include "dalvent/logic/BackupImport.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

class BackupFile : public CardWorld {
protected:
    void SetUp() override
    {
        CardWorld::SetUp();
        summary = std::make_unique<quorin::test::TestDatabase>(true);
        db().execute(u"delete from hzfmb where dwdm in ('A01', 'A00')"_s);
    }

    // A heading and the records: buildings, land, equipment and furniture in turn.
    QString writeBackup(int records)
    {
        const QString folder = QDir(summary->dir()).filePath(u"备份"_s);
        QDir().mkpath(folder);
        static const QList<int> numbers = {1, 8, 9, 10, 16, 17, 18, 19, 22, 23, 28, 29, 30, 31, 32, 33, 34, 35, 36, 43, 46, 47, 50,
                                           52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 65, 67};
        QString text = u"序号|类型|分类号|\r\n"_s;
        for (int i = 0; i < records; ++i) {
            QStringList f;
            for (int k = 1; k <= 72; ++k)
                f << (numbers.contains(k) ? u"0"_s : QString());
            const QString type = QStringList{u"02"_s, u"01"_s, u"03"_s, u"11"_s}.at(i % 4);
            f[0] = QString::number(i + 1);
            f[1] = type;
            f[2] = type == u"03"_s ? u"46"_s : type == u"11"_s ? u"901"_s : type + u"1"_s;
            f[4] = u"R%1"_s.arg(i + 1);
            f[5] = u"卡片%1"_s.arg(i + 1);
            f[7] = u"20060517"_s;
            f[15] = u"500000"_s;
            f[17] = u"400000"_s;
            f[26] = u"02"_s;
            f[49] = u"1"_s;
            text += f.join(u'|') + u"|\r\n"_s;
        }
        QFile file(QDir(folder).filePath(u"assetsCfg.txt"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToGbk(text));
        return folder;
    }
    QVariant summaryValue(const QString &kind, const QString &number, const QString &column) const
    {
        const AssetKind &k = KindOf(kind);
        return summary->db().scalar(u"select %1 from %2 where %3=? and %4=?"_s.arg(column, k.table, k.unitColumn, k.codeColumn),
                                    {u"A01"_s, number});
    }
    int summaryCards(const QString &unit) const
    {
        int n = 0;
        for (const QString &key : {u"buildings"_s, u"land"_s, u"equipment"_s, u"furniture"_s}) {
            const AssetKind &k = KindOf(key);
            n += summary->db().scalar(u"select count(*) from %1 where %2=?"_s.arg(k.table, k.unitColumn), {unit}).toInt();
        }
        return n;
    }

    std::unique_ptr<quorin::test::TestDatabase> summary;
};

TEST_F(BackupFile, HeadingAnd200Records)
{
    const BackupRecords records = ReadBackupFile(writeBackup(200));
    EXPECT_EQ(records.lines, 201);
    ASSERT_EQ(records.rows.size(), 200);
    EXPECT_FALSE(LibraryUnitName(db(), u"A01"_s));
    const BackupImportRequest request{.unitCode = u"A01"_s, .unitName = u"某单位"_s, .parentCode = u"A00"_s, .addUnit = true};

    // no unit code: refused before anything is written
    BackupImportRequest noUnit = request;
    noUnit.unitCode = u" "_s;
    try {
        ImportBackupRecords(db(), summary->db(), session, records, noUnit);
        FAIL() << "refused";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"请先选择组织结构代码！"_s);
        EXPECT_EQ(r.field(), u"ComboBox1"_s);
    }
    EXPECT_FALSE(LibraryUnitName(db(), u"A01"_s));

    BackupImportResult result = ImportBackupRecords(db(), summary->db(), session, records, request);
    EXPECT_EQ(result.staged, 200);
    EXPECT_EQ(result.cards, 200);
    EXPECT_EQ(LibraryUnitName(db(), u"A01"_s), u"某单位"_s);
    EXPECT_EQ(db().row(u"select updwdm, a7 from hzfmb where dwdm='A01'"_s),
              (QVariantMap{{u"updwdm"_s, u"A00"_s}, {u"a7"_s, u"A01"_s}}));
    EXPECT_TRUE(LibraryUnitCodes(db(), session.unitScopeOfVisibleUnits()).contains(u"A01"_s));

    const AssetKind &house = KindOf(u"buildings"_s);
    const AssetKind &land = KindOf(u"land"_s);
    const AssetKind &equipment = KindOf(u"equipment"_s);
    EXPECT_EQ(summaryValue(u"buildings"_s, u"R1"_s, house.value).toDouble(), 400000) << "a building at its net value";
    EXPECT_EQ(summaryValue(u"buildings"_s, u"R1"_s, house.parentUnitColumn).toString(), u"A00"_s);
    EXPECT_EQ(summaryValue(u"land"_s, u"R2"_s, land.value).toDouble(), 500000);
    EXPECT_EQ(summaryValue(u"equipment"_s, u"R3"_s, equipment.package.useDirection).toString(), u"02"_s);
    EXPECT_EQ(summaryValue(u"equipment"_s, u"R3"_s, equipment.unitNameColumn).toString(), u"某单位"_s);
    EXPECT_EQ(summaryValue(u"equipment"_s, u"R3"_s, equipment.parentUnitColumn).toString(), u"A00"_s);
    EXPECT_EQ(summaryValue(u"equipment"_s, u"R3"_s, equipment.exchange.acquired).toString(), u"2006-05-17"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from assetscfg"_s).toInt(), 0) << "the staged run is dropped after the run";

    // another unit's card in the summary database
    const auto put = [&](const QString &unit) {
        summary->db().execute(u"insert into %1 (%2, %3) values (?, ?)"_s.arg(equipment.table, equipment.unitColumn,
                                                                              equipment.codeColumn),
                              {unit, u"K1"_s});
    };
    put(u"U9"_s);
    put(u"A01"_s);
    // again without clearing: one copy of each card, the unit's other card stays
    ImportBackupRecords(db(), summary->db(), session, records, {.unitCode = u"A01"_s});
    EXPECT_EQ(summaryCards(u"A01"_s), 201);
    // clearing takes the unit's cards only
    ImportBackupRecords(db(), summary->db(), session, records, {.unitCode = u"A01"_s, .clear = true});
    EXPECT_EQ(summaryCards(u"A01"_s), 200);
    EXPECT_EQ(summaryCards(u"U9"_s), 1);
}

// A unit the operator is barred from is refused before anything is written, unit or cards; a unit
// added by one run is there once after the next run asks again.
TEST_F(BackupFile, ABarredUnitIsRefusedAndARerunAddsTheUnitOnce)
{
    const BackupRecords records = ReadBackupFile(writeBackup(4));
    const BackupImportRequest request{.unitCode = u"A01"_s, .unitName = u"某单位"_s, .parentCode = u"A00"_s, .addUnit = true};

    session.BarredUnits << u"A01"_s;
    EXPECT_EQ(quorin::test::RefusalOf([&] { ImportBackupRecords(db(), summary->db(), session, records, request); })
                  .message(),
              UnitScope::outOfScopeText());
    EXPECT_FALSE(LibraryUnitName(db(), u"A01"_s));
    EXPECT_EQ(summaryCards(u"A01"_s), 0);
    EXPECT_EQ(db().scalar(u"select count(*) from assetscfg"_s).toInt(), 0);

    session.BarredUnits.clear();
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(ImportBackupRecords(db(), summary->db(), session, records, request).cards, 4);
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmb where dwdm='A01'"_s).toInt(), 1);
    EXPECT_EQ(summaryCards(u"A01"_s), 4);
}

namespace {

// A record of an equipment card as the reader gives it (the columns it does not name left empty).
QVariantMap EquipmentRecord(int serial, const QString &number, const QString &classCode)
{
    return {{u"serialnum"_s, double(serial)}, {u"assetstype"_s, u"03"_s},   {u"assetssortcode"_s, classCode},
            {u"serialcode"_s, number},         {u"assetsname"_s, u"计算机"_s}, {u"assetsusedate"_s, 20060517.0},
            {u"assetsprice"_s, 1000.0}};
}

}  // namespace

// The summary database may be the main one: every card converted on the connection the records
// were staged on.
TEST_F(BackupFile, SummaryOnTheMainDatabase)
{
    BackupRecords records;
    for (int i = 1; i <= 2001; ++i)
        records.rows << EquipmentRecord(i, u"E%1"_s.arg(i), u"250101"_s);
    const BackupImportRequest request{.unitCode = u"A01"_s, .unitName = u"某单位"_s, .parentCode = u"A00"_s, .addUnit = true};
    EXPECT_EQ(ImportBackupRecords(db(), db(), session, records, request).cards, 2001);
    const AssetKind &e = KindOf(u"equipment"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from %1 where %2='A01'"_s.arg(e.table, e.unitColumn)).toInt(), 2001);
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmb where dwdm='A01'"_s).toInt(), 1);
}

// The summary database may be the main one on a connection of its own, whose writing transaction
// waits for the main connection's: the records are staged first, the cards converted on the other
// connection, and the staged run dropped once they are in.
TEST_F(BackupFile, SummaryOnAnotherConnectionOfTheMainDatabase)
{
    const db::Database other = database().openAnother();
    BackupRecords records;
    for (int i = 1; i <= 20; ++i)
        records.rows << EquipmentRecord(i, u"E%1"_s.arg(i), u"250101"_s);
    const BackupImportRequest request{.unitCode = u"A01"_s, .unitName = u"某单位"_s, .parentCode = u"A00"_s, .addUnit = true};
    EXPECT_EQ(ImportBackupRecords(db(), other, session, records, request).cards, 20);
    const AssetKind &e = KindOf(u"equipment"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from %1 where %2='A01'"_s.arg(e.table, e.unitColumn)).toInt(), 20);
    EXPECT_EQ(db().scalar(u"select count(*) from assetscfg"_s).toInt(), 0);
}

// A backup the cards cannot be made of is refused whole, naming the card: nothing converted, the
// staged rows dropped.
TEST_F(BackupFile, CardsThatCannotBeMadeAreRefusedWhole)
{
    const AssetKind &e = KindOf(u"equipment"_s);
    struct Case {
        const char *what;
        QVariantMap record;
        QString refusal;
    };
    const QList<Case> cases{
        {"two cards of one number", EquipmentRecord(2, u"E1"_s, u"250101"_s),
         u"assetsCfg.txt中有两张%1卡片的编号同为“E1”，未导入任何卡片。"_s.arg(e.brief())},
        {"an equipment card without a class code", EquipmentRecord(2, u"E3"_s, u""_s),
         u"卡片“E3”的分类号“”不以两位数字开头，无法确定六大类，未导入任何卡片。"_s},
        {"a class code of letters", EquipmentRecord(2, u"E2"_s, u"AB0101"_s),
         u"卡片“E2”的分类号“AB0101”不以两位数字开头，无法确定六大类，未导入任何卡片。"_s},
    };
    for (const Case &c : cases) {
        BackupRecords records;
        records.rows << EquipmentRecord(1, u"E1"_s, u"250101"_s) << c.record;
        try {
            ImportBackupRecords(db(), summary->db(), session, records, {.unitCode = u"A01"_s});
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.refusal) << c.what;
        }
        EXPECT_EQ(summaryCards(u"A01"_s), 0) << c.what;
        EXPECT_EQ(db().scalar(u"select count(*) from assetscfg"_s).toInt(), 0) << c.what;
    }
}

// A number met again thousands of cards after its first, once many cards are written, refuses the
// whole backup; the same number on a card of another register is no repeat.
TEST_F(BackupFile, ANumberMetAgainFarOnRefusesTheWholeBackup)
{
    const AssetKind &e = KindOf(u"equipment"_s);
    const AssetKind &b = KindOf(u"buildings"_s);
    BackupRecords records;
    for (int i = 1; i <= 5000; ++i)
        records.rows << EquipmentRecord(i, u"E%1"_s.arg(i), u"250101"_s);
    QVariantMap building = EquipmentRecord(5001, u"E10"_s, u"0211000"_s);
    building.insert(u"assetstype"_s, u"02"_s);
    records.rows << building;
    EXPECT_EQ(ImportBackupRecords(db(), summary->db(), session, records, {.unitCode = u"A01"_s}).cards, 5001);
    EXPECT_EQ(summary->db().scalar(u"select count(*) from %1 where %2='E10'"_s.arg(b.table, b.codeColumn)).toInt(), 1);

    records.rows << EquipmentRecord(5002, u"E10"_s, u"250101"_s);
    const Refusal refused = quorin::test::RefusalOf(
        [&] { ImportBackupRecords(db(), summary->db(), session, records, {.unitCode = u"A01"_s, .clear = true}); });
    EXPECT_EQ(refused.message(), u"assetsCfg.txt中有两张%1卡片的编号同为“E10”，未导入任何卡片。"_s.arg(e.brief()));
    // the first import's cards stand as they were
    EXPECT_EQ(summaryCards(u"A01"_s), 5001);
    EXPECT_EQ(db().scalar(u"select count(*) from assetscfg"_s).toInt(), 0);
}

// A card whose value does not fit its column, late in a package of thousands, refuses the whole
// package naming its line: no card written, the staged rows dropped, on either way the summary
// database is reached.
TEST_F(BackupFile, AValueThatDoesNotFitLateInTheBackupLeavesNothingWritten)
{
    const AssetKind &e = KindOf(u"equipment"_s);
    BackupRecords records;
    for (int i = 1; i <= 3000; ++i)
        records.rows << EquipmentRecord(i, u"E%1"_s.arg(i), u"250101"_s);
    QVariantMap tooLong = EquipmentRecord(3000, u"E3000"_s, u"250101"_s);
    tooLong.insert(u"assetsname"_s, QString(300, u'机'));
    records.rows.last() = tooLong;
    for (const bool sameConnection : {false, true}) {
        const db::Database &to = sameConnection ? db() : summary->db();
        const Refusal refused =
            quorin::test::RefusalOf([&] { ImportBackupRecords(db(), to, session, records, {.unitCode = u"A01"_s}); });
        EXPECT_TRUE(refused.message().startsWith(u"表assetsCfg.txt第3000行："_s)) << refused.message().toStdString();
        EXPECT_EQ(to.scalar(u"select count(*) from %1"_s.arg(e.table)).toInt(), 0) << sameConnection;
        EXPECT_EQ(db().scalar(u"select count(*) from assetscfg"_s).toInt(), 0) << sameConnection;
    }
}

// A refused backup (a number given twice) leaves the databases as they were: the unit asked to be
// added is not in the library, whichever way the summary database is reached.
TEST_F(BackupFile, ARefusedImportLeavesTheUnitLibraryAsItWas)
{
    const db::Database other = database().openAnother();
    BackupRecords records;
    records.rows << EquipmentRecord(1, u"E1"_s, u"250101"_s) << EquipmentRecord(2, u"E1"_s, u"250101"_s);
    const BackupImportRequest request{.unitCode = u"A01"_s, .unitName = u"某单位"_s, .parentCode = u"A00"_s, .addUnit = true};
    const struct {
        const char *summary;
        const db::Database &to;
    } cases[] = {{"another database", summary->db()}, {"the main database", db()}, {"another connection of it", other}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.summary);
        const QStringList before = quorin::test::DatabaseContents(db());
        EXPECT_TRUE(quorin::test::RefusalOf([&] { ImportBackupRecords(db(), c.to, session, records, request); })
                        .message()
                        .contains(u"未导入任何卡片"_s));
        EXPECT_FALSE(LibraryUnitName(db(), u"A01"_s));
        EXPECT_EQ(quorin::test::DatabaseContents(db()), before);
        EXPECT_EQ(summaryCards(u"A01"_s), 0);
    }
}

// A connection lost in the middle of a backup's import is told in Chinese with the step it stopped
// at and that nothing was kept; the database's own text stays below as the detail, marked as what
// the database returned. Nothing is kept, the unit asked to be added included, and the backup
// imports whole once the connection holds.
TEST_F(BackupFile, ALostConnectionNamesItsStepAndKeepsNothing)
{
    BackupRecords records;
    for (int i = 1; i <= 20; ++i)
        records.rows << EquipmentRecord(i, u"E%1"_s.arg(i), u"250101"_s);
    const BackupImportRequest request{.unitCode = u"A01"_s, .unitName = u"某单位"_s, .parentCode = u"A00"_s, .addUnit = true};
    const struct {
        const char *step;
        bool main;   // the main database's connection is lost, or the summary's
        QString table;
    } cases[] = {{"暂存卡片备份记录", true, QString::fromUtf16(kStagedCardsTable)},
                 {"把卡片写入汇总库", false, KindOf(u"equipment"_s).table}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.step);
        const db::Database &lost = c.main ? db() : summary->db();
        const QStringList before = quorin::test::DatabaseContents(db());
        {
            quorin::test::LostConnection loss(lost, c.table);
            try {
                ImportBackupRecords(db(), summary->db(), session, records, request);
                ADD_FAILURE() << "imported with the connection lost";
            } catch (const db::DbError &e) {
                const auto [told, detail] = db::splitFailureText(e.message());
                const QString failure = lost.engine() == db::Engine::PostgreSQL ? db::connectionLostText()
                                                                                 : u"读写数据库文件时出错"_s;
                EXPECT_TRUE(told.startsWith(failure)) << e.message().toStdString();
                EXPECT_TRUE(told.endsWith(u"\n%1时出错，卡片都没有导入，单位库保持原样。"_s.arg(QString::fromUtf8(c.step))))
                    << e.message().toStdString();
                EXPECT_TRUE(detail.startsWith(db::replyMark())) << e.message().toStdString();
            }
        }
        EXPECT_FALSE(LibraryUnitName(db(), u"A01"_s));
        EXPECT_EQ(quorin::test::DatabaseContents(db()), before);
        EXPECT_EQ(summaryCards(u"A01"_s), 0);
    }
    EXPECT_EQ(ImportBackupRecords(db(), summary->db(), session, records, request).cards, 20);
    EXPECT_EQ(LibraryUnitName(db(), u"A01"_s), u"某单位"_s);
}

TEST_F(BackupFile, FolderWithoutRecordsFile)
{
    try {
        ReadBackupFile(summary->dir());
        FAIL() << "refused";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"assetsCfg.txt"_s)) << r.message().toStdString();
    }
}

}  // namespace quorin::dalvent::test
