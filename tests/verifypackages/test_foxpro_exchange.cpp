// The budget-unit package: the folder found in its three steps, the units its cover table offers,
// and the rows a key already has in the card tables.

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <thread>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PackageDb.h"
#include "PackageFolderFixture.h"
#include "ReplaceSteps.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "core/util/Gbk.h"
#include "office/DbfReader.h"
#include "office/OfficeError.h"
#include "verifypackages/logic/FoxProExport.h"
#include "verifypackages/logic/FoxProImport.h"
#include "verifypackages/logic/PackageFolder.h"

namespace quorin::verifypackages::test {

using namespace Qt::StringLiterals;

namespace {

// A folder is taken only with 200100 and all four tables; the names are found in any case.
TEST(PackageFolderSteps, TakesOnlyAFolderWithTheFourTables)
{
    struct Case {
        const char *what;
        std::function<void(const QString &folder)> prepare;
        bool taken;
    };
    const QList<Case> cases = {
        {"no 200100", [](const QString &f) { QDir().mkpath(f + u"/other"_s); }, false},
        {"cover table only",
         [](const QString &f) {
             WritePackageFolder(f);
             QFile::remove(PackageTablePath(f, u"sbzc_0"_s));
         },
         false},
        {"no building table",
         [](const QString &f) {
             WritePackageFolder(f);
             QFile::remove(PackageTablePath(f, u"fjzc_0"_s));
         },
         false},
        {"upper-case cover table, upper-case card table",
         [](const QString &f) {
             WritePackageFolder(f);
             QFile::rename(PackageTablePath(f, u"gjzc_0"_s), f + u"/200100/GJZC_0.Dbf"_s);
         },
         true},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString folder = dir.path() + u"/包"_s;
        QDir().mkpath(folder);
        c.prepare(folder);
        if (!c.taken) {
            try {
                OpenPackageFolder(folder);
                ADD_FAILURE() << c.what << ": taken";
            } catch (const Refusal &r) {
                EXPECT_EQ(r.message(), u"数据设置错误！"_s) << c.what;
                EXPECT_EQ(r.field(), u"edtpath"_s) << c.what;
            }
            continue;
        }
        const PackageFolder package = OpenPackageFolder(folder);
        EXPECT_EQ(QFileInfo(package.tablePath(u"fm_0"_s)).fileName(), u"FM_0.DBF"_s) << c.what;
        EXPECT_EQ(QFileInfo(package.tablePath(u"gjzc_0"_s)).fileName(), u"GJZC_0.Dbf"_s) << c.what;
    }
}

// The cover table offers every unit's own report in file order, each with its own key; the overlay
// summaries and the deleted rows stay out, and a damaged cover table is named in the message.
TEST(PackageFolderSteps, OffersTheUnitsOfTheCoverTable)
{
    QTemporaryDir dir;
    PackageContents contents = SamplePackage();
    contents.units.clear();
    for (int i = 0; i < 12; ++i) {
        const QString code = u"12345678%1"_s.arg(i, 2, 10, QChar(u'0'));
        contents.units << PackageRecord{{{u"p_maincode"_s, code}, {u"b2"_s, u"学校%1"_s.arg(i)},
                                         {u"bblx"_s, i == 3 || i == 7 ? u"7"_s : u"0"_s}}};
    }
    contents.units << PackageRecord{{{u"p_maincode"_s, u"9999999990"_s}, {u"b2"_s, u"已删除"_s}}, true};
    WritePackageFolder(dir.path(), contents);
    const QList<PackageUnit> units = PackageUnits(OpenPackageFolder(dir.path()));
    ASSERT_EQ(units.size(), 10);
    int row = 0;
    for (int i = 0; i < units.size(); ++i, ++row) {
        if (row == 3 || row == 7)
            ++row;
        EXPECT_EQ(units[i].entry, u"%1、学校%2"_s.arg(i, 5, 10, QChar(u'0')).arg(row));
        EXPECT_EQ(units[i].mainCode, u"12345678%1"_s.arg(row, 2, 10, QChar(u'0')));
        EXPECT_EQ(units[i].name, u"学校%1"_s.arg(row));
    }

    QFile cover(PackageTablePath(dir.path(), u"fm_0"_s));
    ASSERT_TRUE(cover.open(QIODevice::ReadWrite));
    cover.resize(40);
    cover.close();
    try {
        PackageUnits(OpenPackageFolder(dir.path()));
        ADD_FAILURE() << "a damaged cover table was read";
    } catch (const office::OfficeError &e) {
        EXPECT_TRUE(e.message().contains(u"FM_0.DBF"_s)) << e.message().toStdString();
    }
}

// The rows a key already has, table by table; deleted rows and other keys do not count.
TEST(PackageFolderSteps, CountsTheRowsUnderAKey)
{
    QTemporaryDir dir;
    WritePackageFolder(dir.path());
    const PackageFolder package = OpenPackageFolder(dir.path());
    struct Case {
        QString key;
        QList<std::pair<QString, int>> expected;
    };
    const QList<Case> cases = {
        {u"1234567890"_s, {{u"gjzc_0"_s, 1}, {u"fjzc_0"_s, 1}}},   // its equipment row is deleted
        {u" 5555555550 "_s, {{u"sbzc_0"_s, 1}}},
        {u"123456789H"_s, {}},
    };
    for (const Case &c : cases) {
        QList<std::pair<QString, int>> found;
        for (const ExistingRows &rows : RowsUnderKey(package, c.key))
            found << std::pair{rows.table, rows.rows};
        EXPECT_EQ(found, c.expected) << c.key.toStdString();
    }
}

class FoxProExport : public PackageDb {
protected:
    // The bytes of every file of the package's data folder, to see that a refusal changed nothing.
    static QMap<QString, QByteArray> filesOf(const QString &folder)
    {
        QMap<QString, QByteArray> files;
        const QDir dir(folder + u"/200100"_s);
        for (const QString &name : dir.entryList(QDir::Files)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                files.insert(name, f.readAll());
        }
        return files;
    }

    // The package rows under the key: column values by name, trimmed.
    static QList<QMap<QString, QString>> rowsUnder(const QString &path, const QString &key)
    {
        const office::DbfReader table(path);
        const QList<office::DbfField> fields = table.fields();
        QList<QMap<QString, QString>> rows;
        for (const QVariantList &record : table.records()) {
            QMap<QString, QString> row;
            for (int i = 0; i < fields.size(); ++i)
                row.insert(fields[i].name.toLower(),
                           record[i].typeId() == QMetaType::QDate     ? record[i].toDate().toString(Qt::ISODate)
                           : record[i].typeId() == QMetaType::Double ? QString::number(record[i].toDouble(), 'g', 15)
                                                                      : record[i].toString().trimmed());
            if (row.value(u"p_maincode"_s) == key)
                rows << row;
        }
        return rows;
    }

    FoxProExportRequest request(const QString &folder) const
    {
        FoxProExportRequest r;
        r.folder = folder;
        r.unitCode = u" 123456789 "_s;
        r.reportType = u"H  选择汇总表"_s;
        r.equipment = r.vehicles = r.buildings = true;
        r.today = QDate(2008, 6, 1);
        return r;
    }
};

// The equipment the package takes is held on the books or disposed of: an idle card goes with the
// status of its condition, one lost or found at a stocktaking or not yet accepted stays out.
TEST_F(FoxProExport, TakesTheCardsHeldOrDisposedIdleOnesIncluded)
{
    const assets::ExchangeCard like = sampleCards(u"1"_s).first();
    for (const auto &[state, condition] : {std::pair{"0", "在用"}, std::pair{"8", "未使用"}, std::pair{"2", "在用"},
                                           std::pair{"3", "在用"}, std::pair{"4", "在用"}}) {
        assets::ExchangeCard card = like;
        card.number = u"1000000"_s + QString::fromLatin1(state);
        card.status = QString::fromLatin1(state);
        card.condition = QString::fromUtf8(condition);
        addCard(card, u"U1"_s);
    }
    QTemporaryDir dir;
    WritePackageFolder(dir.path());
    FoxProExportRequest r = request(dir.path());
    r.vehicles = r.buildings = false;
    EXPECT_EQ(ExportToFoxPro(db(), session, r), 2);
    QStringList statuses;
    for (const auto &row : rowsUnder(PackageTablePath(dir.path(), u"sbzc_0"_s), u"123456789H"_s))
        statuses << row.value(u"i1"_s);
    EXPECT_EQ(statuses, (QStringList{u"1"_s, u"2"_s}));
}

// U1's held and disposed cards go to the three tables under its key, numbered per table, the
// equipment block's six kinds one after the other and a class-59 card among the equipment; what
// the tables held stays, U2's cards stay out, and the memo file is not touched.
TEST_F(FoxProExport, AppendsTheUnitsCardsUnderItsKey)
{
    addSampleCards();
    assets::ExchangeCard gone = sampleCards(u"1"_s).first();
    gone.number = u"10000010"_s;
    gone.classCode = u"591000"_s;
    gone.status = u"1"_s;
    addCard(gone, u"U1"_s);
    QTemporaryDir dir;
    WritePackageFolder(dir.path());
    const QByteArray memo = filesOf(dir.path()).value(u"sbzc_0.fpt"_s);

    int percent = 0;
    FoxProExportRequest r = request(dir.path());
    r.progress = [&percent](int p) { percent = p; };
    EXPECT_EQ(ExportToFoxPro(db(), session, r), 9);
    EXPECT_EQ(percent, 100);

    struct Case {
        QString table;
        QStringList columns;
        QStringList rows;   // per row the columns' values joined by "|"
    };
    const QList<Case> cases = {
        {u"sbzc_0"_s, {u"p_float"_s, u"a1"_s, u"b1"_s, u"c1"_s, u"d1"_s, u"f1"_s, u"h1"_s, u"i1"_s, u"j1"_s},
         {u"000001|061000|电脑P4AB|2003-07-15|5|1|800|1|电脑备注"_s, u"000002|591000|电脑P4AB|2003-07-15|5|1|800|4|电脑备注"_s,
          u"000003|901000|办公桌1.6米|2003-07-15|5|2|1000|1|办公桌备注"_s, u"000004|851000|图书|2003-07-15|5|10|300|1|图书备注"_s,
          u"000005|911000|校服|2003-07-15|5|20|2000||校服备注"_s, u"000006|921000|松树|2003-07-15|5|1|600||松树备注"_s,
          u"000007|861000|铜鼎|2003-07-15|5|1|5000|1|铜鼎备注"_s}},
        {u"gjzc_0"_s, {u"p_float"_s, u"a1"_s, u"b1"_s, u"c1"_s, u"d1"_s, u"f1"_s, u"g1"_s, u"i1"_s, u"k1"_s, u"l1"_s, u"m1"_s},
         {u"000001|531000|小轿车XY|京A12345|1.8|5|120000|1|150000|1|2"_s}},
        {u"fjzc_0"_s, {u"p_float"_s, u"a1"_s, u"b1"_s, u"c1"_s, u"d1"_s, u"e1"_s, u"f1"_s, u"g1"_s, u"j1"_s, u"k1"_s},
         {u"000001|021000|教学楼|10|1200|1000|200|1|3000000|1"_s}},
    };
    for (const Case &c : cases) {
        QStringList rows;
        for (const auto &row : rowsUnder(PackageTablePath(dir.path(), c.table), u"123456789H"_s)) {
            QStringList values;
            for (const QString &column : c.columns)
                values << row.value(column);
            rows << values.join(u'|');
        }
        EXPECT_EQ(rows, c.rows) << c.table.toStdString();
    }
    EXPECT_EQ(rowsUnder(PackageTablePath(dir.path(), u"sbzc_0"_s), u"5555555550"_s).size(), 1);
    EXPECT_EQ(office::DbfReader(PackageTablePath(dir.path(), u"sbzc_0"_s)).recordCount(), 2 + 7);
    EXPECT_EQ(filesOf(dir.path()).value(u"sbzc_0.fpt"_s), memo);
}

// The equipment block numbers its rows across its kinds in their order (three computers, two
// desks, no books, a coat, no plants, two relics: 000001 to 000008), all under the key; shapelib
// reads the appended table as our reader does: the same fields, values and count.
TEST_F(FoxProExport, NumbersTheEquipmentBlockAcrossItsKinds)
{
    const QList<assets::ExchangeCard> samples = sampleCards(u"1"_s);
    const auto sample = [&samples](const QString &classCode) {
        for (const assets::ExchangeCard &c : samples)
            if (c.classCode == classCode)
                return c;
        return assets::ExchangeCard{};
    };
    const QList<std::pair<QString, int>> made = {{u"061000"_s, 3}, {u"901000"_s, 2}, {u"911000"_s, 1}, {u"861000"_s, 2}};
    int number = 0;
    for (const auto &[classCode, count] : made)
        for (int i = 0; i < count; ++i) {
            assets::ExchangeCard c = sample(classCode);
            c.number = u"1%1"_s.arg(++number, 7, 10, QChar(u'0'));
            c.name += QString::number(i + 1);
            addCard(c, u"U1"_s);
        }
    QTemporaryDir dir;
    WritePackageFolder(dir.path());
    const QString path = PackageTablePath(dir.path(), u"sbzc_0"_s);
    const int before = office::DbfReader(path).recordCount();
    FoxProExportRequest r = request(dir.path());
    r.vehicles = r.buildings = false;
    EXPECT_EQ(ExportToFoxPro(db(), session, r), 8);

    QStringList ours;
    for (const auto &row : rowsUnder(path, u"123456789H"_s))
        ours << QStringList{row.value(u"p_date"_s), row.value(u"p_fix"_s), row.value(u"p_float"_s), row.value(u"a1"_s),
                            row.value(u"b1"_s), row.value(u"h1"_s)}
                    .join(u'|');
    const QStringList expected = {
        u"|001|000001|061000|电脑1P4AB|800"_s,       u"|001|000002|061000|电脑2P4AB|800"_s,
        u"|001|000003|061000|电脑3P4AB|800"_s,       u"|001|000004|901000|办公桌11.6米|1000"_s,
        u"|001|000005|901000|办公桌21.6米|1000"_s,   u"|001|000006|911000|校服1|2000"_s,
        u"|001|000007|861000|铜鼎1|5000"_s,          u"|001|000008|861000|铜鼎2|5000"_s,
    };
    EXPECT_EQ(ours, expected);

    const office::DbfReader reader(path);
    DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(DBFGetRecordCount(h), before + 8);
    EXPECT_EQ(reader.recordCount(), before + 8);
    QStringList fields;
    for (int f = 0; f < DBFGetFieldCount(h); ++f) {
        char name[12] = {};
        int width = 0, decimals = 0;
        DBFGetFieldInfo(h, f, name, &width, &decimals);
        fields << QString::fromLatin1(name).toLower();
    }
    QStringList readerFields;
    for (const office::DbfField &f : reader.fields())
        readerFields << f.name.toLower();
    EXPECT_EQ(fields, readerFields);
    QStringList theirs;
    const auto text = [&](int record, const char *field) {
        // copied before the next read
        return FromGbk(QByteArray(DBFReadStringAttribute(h, record, DBFGetFieldIndex(h, field)))).trimmed();
    };
    for (int record = 0; record < DBFGetRecordCount(h); ++record)
        if (!DBFIsRecordDeleted(h, record) && text(record, "p_maincode") == u"123456789H"_s)
            theirs << QStringList{text(record, "p_date"), text(record, "p_fix"), text(record, "p_float"),
                                  text(record, "a1"), text(record, "b1"),
                                  QString::number(DBFReadDoubleAttribute(h, record, DBFGetFieldIndex(h, "h1")), 'g', 15)}
                          .join(u'|');
    DBFClose(h);
    EXPECT_EQ(theirs, expected);
}

// A key that cannot be, and a second run the operator did not agree to, change nothing on disk;
// agreed, the rows are added again.
TEST_F(FoxProExport, RefusesWithoutTouchingThePackage)
{
    addSampleCards();
    QTemporaryDir dir;
    WritePackageFolder(dir.path());
    ASSERT_EQ(ExportToFoxPro(db(), session, request(dir.path())), 8);
    struct Case {
        QString unitCode, reportType;
        bool append;
        QString message;
    };
    const QList<Case> cases = {
        {u""_s, u"0"_s, true, u"请输入单位代码！"_s},
        {u"12345678"_s, u"0"_s, true, u"输入单位代码应为9位数,与清产核资相对应！"_s},
        {u"123456789"_s, u"  "_s, true, u"请选择报表类型！"_s},
        {u"123456789"_s, u"H"_s, false, u"清产核资数据中已有单位123456789H的数据（sbzc_0 6条，gjzc_0 1条，fjzc_0 1条），继续导出将再次添加。"_s},
    };
    const QMap<QString, QByteArray> before = filesOf(dir.path());
    for (const Case &c : cases) {
        FoxProExportRequest r = request(dir.path());
        r.unitCode = c.unitCode;
        r.reportType = c.reportType;
        r.appendToExisting = c.append;
        try {
            ExportToFoxPro(db(), session, r);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(filesOf(dir.path()), before) << c.message.toStdString();
    }
    FoxProExportRequest again = request(dir.path());
    again.appendToExisting = true;
    EXPECT_EQ(ExportToFoxPro(db(), session, again), 8);
    EXPECT_EQ(rowsUnder(PackageTablePath(dir.path(), u"sbzc_0"_s), u"123456789H"_s).size(), 12);

    // a building too dear for its field, written last, leaves the tables written before it untouched
    assets::ExchangeCard palace = sampleCards(u"1"_s).at(7);
    palace.number = u"10000020"_s;
    palace.value = 1e13;
    addCard(palace, u"U1"_s);
    const QMap<QString, QByteArray> beforeWide = filesOf(dir.path());
    try {
        ExportToFoxPro(db(), session, again);
        ADD_FAILURE() << "a value too wide was written";
    } catch (const Refusal &e) {
        EXPECT_TRUE(e.message().startsWith(u"卡片10000020的值"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(u"超出清产核资表fjzc_0字段i1的宽度"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(filesOf(dir.path()), beforeWide);
}

// An export stopped at any step of moving its three tables in (killed, or the machine switched
// off) leaves the package as it was before or after, once it is opened again; the next export adds
// the unit's rows once more, not twice.
TEST_F(FoxProExport, AnExportStoppedAtAnyStepLeavesThePackageWhole)
{
    addSampleCards();
    QTemporaryDir dir, snapshots;
    WritePackageFolder(dir.path());
    const QMap<QString, QByteArray> before = filesOf(dir.path());
    const QStringList steps = quorin::test::FolderAtEachStep(
        dir.path(), snapshots.path(), [&] { ExportToFoxPro(db(), session, request(dir.path())); });
    const QMap<QString, QByteArray> after = filesOf(dir.path());
    ASSERT_NE(before, after);
    ASSERT_GE(steps.size(), 8) << steps.join(u", ").toStdString();
    for (int n = 1; n <= steps.size(); ++n) {
        SCOPED_TRACE(steps[n - 1].toStdString());
        const QString stopped = QDir(snapshots.path()).filePath(QString::number(n));
        // the stopped run's lock: its process is gone, and QLockFile takes such a lock over
        QFile::remove(stopped + u"/200100/quorin_export.lock"_s);
        OpenPackageFolder(stopped);
        const QMap<QString, QByteArray> found = filesOf(stopped);
        EXPECT_TRUE(found == before || found == after);
        EXPECT_EQ(quorin::test::FilesIn(stopped + u"/200100"_s), before.keys());   // nothing hidden left
        FoxProExportRequest r = request(stopped);
        r.appendToExisting = true;
        EXPECT_EQ(ExportToFoxPro(db(), session, r), 8);
        EXPECT_EQ(rowsUnder(PackageTablePath(stopped, u"sbzc_0"_s), u"123456789H"_s).size(), found == before ? 6 : 12);
        EXPECT_EQ(rowsUnder(PackageTablePath(stopped, u"fjzc_0"_s), u"123456789H"_s).size(), found == before ? 1 : 2);
    }
}

// An export killed while it held its turn leaves the turn's lock file in the package: the
// package's next open removes it, and leaves the turn of an export still running.
TEST_F(FoxProExport, ATurnAKilledExportLeftGoesWhenThePackageIsOpened)
{
    QTemporaryDir dir;
    WritePackageFolder(dir.path());
    const QString lock = dir.path() + u"/200100/quorin_export.lock"_s;
    QByteArray running;
    {
        QLockFile turn(lock);
        ASSERT_TRUE(turn.tryLock(0));
        OpenPackageFolder(dir.path());
        EXPECT_TRUE(QFile::exists(lock));
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        running = f.readAll();
    }
    // the same turn, of a process of this machine that is gone
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(qint64(gone)) + running.mid(running.indexOf('\n')));
    f.close();
    OpenPackageFolder(dir.path());
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_EQ(quorin::test::FilesIn(dir.path() + u"/200100"_s).filter(u"quorin"_s), QStringList());
}

// Another workstation's turn on a share that passes no file locks between machines: one taken
// minutes ago is a long export still running and is waited for; one older than any export is the
// remains of a stopped run and is taken at once.
TEST_F(FoxProExport, AnotherWorkstationsTurnIsTakenOnlyWhenNoExportCouldStillHoldIt)
{
    addSampleCards();
    QTemporaryDir dir;
    WritePackageFolder(dir.path());
    const QString lock = dir.path() + u"/200100/quorin_export.lock"_s;
    const QByteArray theirs = "4242\nQuorin\nanother-workstation\n";
    struct Case {
        int ageSeconds;
        bool waited;
    };
    const QList<Case> cases = {{3 * 60, true}, {60 * 60, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ageSeconds);
        {
            QFile f(lock);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(theirs);
            f.flush();
            ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
        }
        // the other workstation ends its export a moment later, if its turn is still there
        QByteArray seen;
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            QFile f(lock);
            if (f.open(QIODevice::ReadOnly))
                seen = f.readAll();
            if (seen == theirs)
                QFile::remove(lock);
        });
        FoxProExportRequest r = request(dir.path());
        r.appendToExisting = true;
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(ExportToFoxPro(db(), session, r), 8);
        const qint64 ms = took.elapsed();
        other.join();
        EXPECT_EQ(seen == theirs, c.waited);
        if (c.waited) {
            EXPECT_GE(ms, 1500);
        }
        EXPECT_FALSE(QFile::exists(lock));
    }
}

// The package rows of a unit read back as cards: vehicles one card per vehicle counted, each with
// its share of the value and, written off, its disposal; a building written off without value
// only its disposal; other keys and a number column that is no number.
TEST(PackageRowsAsCards, GiveTheCardsOfTheUnitsRows)
{
    QTemporaryDir dir;
    PackageContents contents = SamplePackage();
    PackageRecord ruin = contents.buildings.first();
    ruin.values[u"p_float"_s] = u"000002"_s;
    ruin.values[u"a1"_s] = u"031000"_s;
    ruin.values[u"k1"_s] = u"4"_s;
    ruin.values[u"j1"_s] = u"0"_s;
    ruin.values[u"c1"_s] = u""_s;
    contents.buildings << ruin;
    PackageRecord other = ruin;
    other.values[u"p_maincode"_s] = u"5555555550"_s;
    contents.buildings << other;
    const auto row = [](const QString &float6, const QString &cls, const QString &name, const QString &count,
                        const QString &value, const QString &status) {
        return PackageRecord{{{u"p_maincode"_s, u"1234567890"_s}, {u"p_fix"_s, u"001"_s}, {u"p_float"_s, float6},
                              {u"a1"_s, cls}, {u"b1"_s, name}, {u"c1"_s, u"20030715"_s}, {u"f1"_s, count},
                              {u"h1"_s, value}, {u"i1"_s, status}, {u"j1"_s, u"清查"_s}}};
    };
    contents.equipment << row(u"000003"_s, u"061000"_s, u"电脑"_s, u"3"_s, u"1000"_s, u"4"_s)
                       << row(u"000004"_s, u"901000"_s, u"办公桌"_s, u"2"_s, u"0"_s, u"4"_s)
                       << row(u"000005"_s, u"851000"_s, u"教材"_s, u"10"_s, u"300"_s, u"4"_s)
                       << row(u"000006"_s, u"921000"_s, u"松树"_s, u"0.5"_s, u"600"_s, u"2"_s)
                       << row(u"000007"_s, u"*"_s, u"合计"_s, u"1"_s, u"1"_s, u"1"_s)
                       << row(u"000008"_s, u"871000"_s, u"无状态"_s, u"1"_s, u"1"_s, u""_s);
    WritePackageFolder(dir.path(), contents);
    const QDate today(2008, 6, 1);

    struct Case {
        PackageBlock block;
        QString table;
        QStringList cards;   // kind|class|value|condition|status|acquired|insert|disposal manner/value/class11
    };
    const QList<Case> cases = {
        {PackageBlock::Vehicles, u"gjzc_0"_s,
         {u"equipment|531000|45000|报损|1|2003-07-15|1|报损/45000/05|辆|公务用车|京A12345"_s,
          u"equipment|531000|45000|报损|1|2003-07-15|1|报损/45000/05|辆|公务用车|京A12345"_s}},
        {PackageBlock::Buildings, u"fjzc_0"_s,
         {u"buildings|021000|3000000|在用|0|1998-06-01|1|//|房屋|办公室|"_s,
          u"buildings|031000|0|危房不能用|1|2008-06-01|0|报废/0/|构筑物|办公室|"_s}},
        {PackageBlock::Equipment, u"sbzc_0"_s,
         {u"equipment|061000|333|报损|1|2003-07-15|1|报损/333.33/03|台/件|00000、部门待更改|电脑"_s,
          u"equipment|061000|333|报损|1|2003-07-15|1|报损/333.33/03|台/件|00000、部门待更改|电脑"_s,
          u"equipment|061000|333|报损|1|2003-07-15|1|报损/333.33/03|台/件|00000、部门待更改|电脑"_s,
          u"furniture|901000|0|报损|1|2003-07-15|0|//|台/件|00000、部门待更改|办公桌"_s,
          u"books|851000|300|报损|1|2003-07-15|1|报损/300/||00000、部门待更改|图书"_s,
          u"things|921000|600|未使用|0|2003-07-15|1|//|只||松树"_s}},
    };
    for (const Case &c : cases) {
        const office::DbfReader table(PackageTablePath(dir.path(), c.table));
        QStringList cards;
        for (const assets::ExchangeCard &card :
             CardsOfPackageRows(c.block, table.records(), table.fields(), PackageTablePath(dir.path(), c.table),
                                u" 1234567890"_s, today)) {
            const QString disposal = card.disposal ? u"%1/%2/%3"_s.arg(card.disposal->manner)
                                                         .arg(card.disposal->value)
                                                         .arg(card.disposal->class11)
                                                   : u"//"_s;
            cards << QStringList{card.kind, card.classCode, QString::number(card.value, 'f', 0), card.condition,
                                 card.status, card.acquired, card.insert ? u"1"_s : u"0"_s, disposal}
                             .join(u'|') + u'|'
                         + (c.block == PackageBlock::Vehicles    ? QStringList{card.units, card.vehicleUse, card.plate}.join(u'|')
                            : c.block == PackageBlock::Buildings ? QStringList{card.kindMark, card.department, card.units}.join(u'|')
                                                                 : QStringList{card.units, card.department, card.name}.join(u'|'));
        }
        EXPECT_EQ(cards, c.cards) << c.table.toStdString();
    }

    // the message names the record as the file numbers it, deleted records counted
    PackageRecord deletedCar = contents.vehicles.first();
    deletedCar.deleted = true;
    contents.vehicles.prepend(deletedCar);
    contents.vehicles.last().values[u"i1"_s] = u"2x"_s;
    WritePackageFolder(dir.path(), contents);
    const office::DbfReader cars(PackageTablePath(dir.path(), u"gjzc_0"_s));
    QList<int> numbers;
    const QList<QVariantList> live = LiveRecords(cars, numbers);
    try {
        CardsOfPackageRows(PackageBlock::Vehicles, live, cars.fields(), PackageTablePath(dir.path(), u"gjzc_0"_s),
                           u"1234567890"_s, today, numbers);
        ADD_FAILURE() << "a count that is no number was taken";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"清产核资表gjzc_0.dbf第2条记录的字段i1不是数字：2x"_s);
    }
    // a date that is no date refuses the same way, rather than reading as a card without a date
    contents.vehicles.last().values[u"i1"_s] = u"2"_s;
    contents.vehicles.last().values[u"e1"_s] = u"2003x715"_s;
    WritePackageFolder(dir.path(), contents);
    {
        const office::DbfReader dated(PackageTablePath(dir.path(), u"gjzc_0"_s));
        QList<int> datedNumbers;
        const QList<QVariantList> datedRows = LiveRecords(dated, datedNumbers);
        try {
            CardsOfPackageRows(PackageBlock::Vehicles, datedRows, dated.fields(),
                               PackageTablePath(dir.path(), u"gjzc_0"_s), u"1234567890"_s, today, datedNumbers);
            ADD_FAILURE() << "a date that is no date was taken";
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), u"清产核资表gjzc_0.dbf第2条记录的字段e1不是有效日期：2003x715"_s);
        }
    }
    contents.equipment << row(u"000009"_s, u""_s, u"无分类"_s, u"1"_s, u"100"_s, u"1"_s);
    WritePackageFolder(dir.path(), contents);
    const office::DbfReader equipment(PackageTablePath(dir.path(), u"sbzc_0"_s));
    try {
        CardsOfPackageRows(PackageBlock::Equipment, LiveRecords(equipment, numbers), equipment.fields(),
                           PackageTablePath(dir.path(), u"sbzc_0"_s), u"1234567890"_s, today, numbers);
        ADD_FAILURE() << "a row without a class was taken";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"数据不完整，无法导入！\n清产核资表sbzc_0.dbf第9条记录没有分类号。"_s);
    }

    // counts and years from a hostile table are refused before any card is made, naming the table
    struct Hostile {
        PackageBlock block;
        QString table;
        std::function<void(PackageContents &)> spoil;
        QString message;   // the refusal contains it
    };
    const QList<Hostile> hostile = {
        {PackageBlock::Vehicles, u"gjzc_0"_s,
         [](PackageContents &p) { p.vehicles.last().values[u"i1"_s] = u"9999999999"_s; }, u"gjzc_0.dbf"_s},
        {PackageBlock::Equipment, u"sbzc_0"_s,
         [&row](PackageContents &p) {
             p.equipment << row(u"000010"_s, u"061000"_s, u"电脑"_s, u"9999999999"_s, u"1000"_s, u"1"_s);
         },
         u"sbzc_0.dbf"_s},
        {PackageBlock::Buildings, u"fjzc_0"_s, [](PackageContents &p) { p.buildings.first().values[u"c1"_s] = u"99999"_s; },
         u"清产核资表fjzc_0.dbf第1条记录的字段c1超出可导入的范围：99999"_s},
    };
    for (const Hostile &h : hostile) {
        PackageContents spoilt = SamplePackage();
        h.spoil(spoilt);
        QTemporaryDir folder;
        WritePackageFolder(folder.path(), spoilt);
        const QString path = PackageTablePath(folder.path(), h.table);
        const office::DbfReader table(path);
        try {
            CardsOfPackageRows(h.block, LiveRecords(table, numbers), table.fields(), path, u"1234567890"_s, today, numbers);
            ADD_FAILURE() << h.table.toStdString() << ": taken";
        } catch (const Refusal &e) {
            EXPECT_TRUE(e.message().contains(h.message)) << e.message().toStdString();
        }
    }
}

class FoxProImport : public PackageDb {
protected:
    // The rows of every exchanged kind's card and disposal tables per unit, "table/unit" → count.
    QMap<QString, int> rowCounts() const
    {
        QMap<QString, int> counts;
        for (const QString &key : exchangedKinds()) {
            const AssetKind &k = KindOf(key);
            QStringList tables = {k.table};
            if (k.hasDisposals())
                tables << k.disposals.table;
            for (const QString &table : tables) {
                QSqlQuery q = db().exec(u"select %1, count(*) from %2 group by %1"_s.arg(k.unitColumn, table));
                while (q.next())
                    counts.insert(table + u'/' + q.value(0).toString(), q.value(1).toInt());
            }
        }
        return counts;
    }

    static PackageContents package()
    {
        PackageContents contents = SamplePackage();
        const auto row = [](const QString &float6, const QString &cls, const QString &count, const QString &value) {
            return PackageRecord{{{u"p_maincode"_s, u"1234567890"_s}, {u"p_fix"_s, u"001"_s}, {u"p_float"_s, float6},
                                  {u"a1"_s, cls}, {u"b1"_s, u"清查"_s + cls}, {u"c1"_s, u"20030715"_s}, {u"f1"_s, count},
                                  {u"h1"_s, value}, {u"i1"_s, u"1"_s}}};
        };
        contents.equipment << row(u"000003"_s, u"061000"_s, u"3"_s, u"1000"_s) << row(u"000004"_s, u"901000"_s, u"2"_s, u"500"_s);
        return contents;
    }
};

// The unit's rows come back as its cards, numbered on after its highest; the replaced kinds lose
// the unit's old rows, the equipment register keeps them, and other units' rows stay as they were.
TEST_F(FoxProImport, TakesTheUnitsRowsBackAsItsCards)
{
    addSampleCards();
    assets::ExchangeCard held = sampleCards(u"1"_s).first();
    held.number = u"30000007"_s;
    addCard(held, u"U1"_s);
    QTemporaryDir dir;
    WritePackageFolder(dir.path(), package());
    const QMap<QString, int> before = rowCounts();

    const QString entry = u"insert into classify (classify, code, name, dwbm) values (?, ?, ?, ?)"_s;
    db().exec(entry, {u"单位"_s, u"00000"_s, u"旧名"_s, u"U1"_s});
    db().exec(entry, {u"单位"_s, u"00000"_s, u"他单位旧名"_s, u"U2"_s});
    db().exec(entry, {u"其他名单"_s, u"00000"_s, u"不相干"_s, u"U1"_s});
    // the condition records of U1's building go with it; U2's, under the same number too, stay
    const QString condition = u"insert into housestates (housecode, housename, states, dwbm) values (?, ?, ?, ?)"_s;
    db().exec(condition, {u"10000008"_s, u"教学楼"_s, u"完好"_s, u"U1"_s});
    db().exec(condition, {u"10000008"_s, u"他单位楼"_s, u"完好"_s, u"U2"_s});
    db().exec(condition, {u"20000008"_s, u"教学楼"_s, u"完好"_s, u"U2"_s});
    FoxProImportRequest r{dir.path(), u"1234567890 "_s, true, true, true, QDate(2008, 6, 1), {}};
    const FoxProImportResult result = ImportFromFoxPro(db(), session, r);
    EXPECT_EQ(result.cards, 7);
    EXPECT_EQ(result.disposals, 2);

    QStringList cards;
    for (const QString &kind : exchangedKinds())
        assets::ForEachExchangeCard(db(), session.unitScope(), kind, {}, {}, [&](const assets::ExchangeCard &c) {
            cards << u"%1|%2|%3|%4"_s.arg(c.kind, c.number, c.condition, QString::number(c.value, 'g', 15));
        });
    cards.sort();
    const QStringList expected = {
        u"buildings|10000001|在用|3000000"_s, u"equipment|10000001|在用|800"_s, u"equipment|10000002|在用|150000"_s,
        u"equipment|20000001|报损|45000"_s,   u"equipment|20000002|报损|45000"_s, u"equipment|30000007|在用|800"_s,
        u"equipment|30000008|在用|333.33"_s,  u"equipment|30000009|在用|333.33"_s, u"equipment|30000010|在用|333.33"_s,
        u"furniture|30000011|在用|500"_s,     u"land|10000009||800000"_s,
    };
    EXPECT_EQ(cards, expected);
    const QMap<QString, int> after = rowCounts();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.key().endsWith(u"/U2"_s))
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(after.value(KindOf(u"equipment"_s).disposals.table + u"/U1"_s), 2);
    QStringList names;
    QSqlQuery q = db().exec(u"select dwbm, name from classify where code='00000' "_s);
    while (q.next())
        names << q.value(0).toString() + u':' + q.value(1).toString();
    names.sort();
    EXPECT_EQ(names, (QStringList{u"U1:不相干"_s, u"U1:部门待更改"_s, u"U2:他单位旧名"_s}));
    QStringList conditions;
    q = db().exec(u"select dwbm, housecode from housestates"_s);
    while (q.next())
        conditions << q.value(0).toString() + u':' + q.value(1).toString();
    conditions.sort();
    EXPECT_EQ(conditions, (QStringList{u"U2:10000008"_s, u"U2:20000008"_s}));
}

// A row of the equipment block without a class, or a damaged table, stops the import before
// anything is written, the message naming the table; a key without rows changes nothing either.
TEST_F(FoxProImport, WritesNothingWhenARowIsIncomplete)
{
    addSampleCards();
    struct Case {
        const char *what;
        std::function<void(const QString &folder)> spoil;
        QString message;   // empty: taken
        QString key = u"1234567890"_s;
    };
    const QList<Case> cases = {
        {"a key without rows", [](const QString &folder) { WritePackageFolder(folder, package()); }, {},
         u"123456789H"_s},
        {"a row without a class",
         [](const QString &folder) {
             PackageContents contents = package();
             PackageRecord bad = contents.equipment.last();
             bad.values[u"a1"_s] = u""_s;
             contents.equipment << bad;
             WritePackageFolder(folder, contents);
         },
         u"数据不完整，无法导入！\n清产核资表sbzc_0.dbf第5条记录没有分类号。"_s},
        {"a table cut short",
         [](const QString &folder) {
             WritePackageFolder(folder, package());
             QFile table(PackageTablePath(folder, u"gjzc_0"_s));
             ASSERT_TRUE(table.open(QIODevice::ReadWrite));
             table.resize(table.size() - 40);
         },
         u"数据连接失败，请检查数据是否正在被其它程序使用！\n文件已损坏或不是有效的DBF文件：gjzc_0.dbf"_s},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        c.spoil(dir.path());
        const QMap<QString, int> before = rowCounts();
        try {
            const FoxProImportResult result =
                ImportFromFoxPro(db(), session, {dir.path(), c.key, true, true, true, QDate(2008, 6, 1), {}});
            EXPECT_TRUE(c.message.isEmpty()) << c.what << ": taken";
            EXPECT_EQ(result.cards + result.disposals + result.replaced, 0) << c.what;
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
        EXPECT_EQ(rowCounts(), before) << c.what;
    }
}

}  // namespace

}  // namespace quorin::verifypackages::test
