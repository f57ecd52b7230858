// The quick-report folder's store is a file from elsewhere: a writer reads it read-only, refuses one
// whose schema is not the store's (naming it) without changing a byte, and replaces it by a copy of
// its own. The hostile files are made here by small generators, each run in a child process within
// 100 MB and 2 s.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include "Bounded.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/data/ForeignSqlite.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "summary/logic/QuickReportStore.h"

using namespace quorin;
using namespace quorin::summary;
using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

namespace {

QuickReportRows changeRows(const QString &unit, const QStringList &codes)
{
    QuickReportRows rows;
    rows.table = u"bdk"_s;
    rows.unitColumn = u"dwbm"_s;
    rows.unit = unit;
    rows.year = u"2009"_s;
    rows.quarter = u"第一季度"_s;
    rows.columns = {u"code"_s, u"name"_s, u"total"_s, u"dwbm"_s, u"nd"_s, u"jd"_s};
    for (const QString &code : codes)
        rows.rows << QVariantList{code, u"计算机"_s, 100.5, unit, rows.year, rows.quarter};
    return rows;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs statements on a file as a program of our own would (to make hostile stores).
void runOn(const QString &file, const QStringList &statements)
{
    db::ConnectionConfig config;
    config.engine = db::Engine::SQLite;
    config.database = file;
    db::Database db = db::Database::open(config);
    for (const QString &sql : statements)
        db.execRaw(sql);
    db.close();
}

QStringList codesIn(const QString &folder, const QString &unit)
{
    auto found = OpenQuickReportStore(folder);
    QStringList codes;
    for (const QVariantMap &r : found->db().rows(u"select code from bdk where dwbm=? order by code"_s, {unit}))
        codes << r.value(u"code"_s).toString();
    return codes;
}

class QuickReportStore : public ::testing::Test {
protected:
    QString file() const { return QuickReportStoreFile(dir.path()); }
    // A store of ours holding 300 change records of unit A: a join of four of them has 8.1e9 rows.
    void seedStore() const
    {
        QStringList codes;
        for (int i = 0; i < 300; ++i)
            codes << u"C%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        ReplaceQuickReportRows(dir.path(), changeRows(u"A"_s, codes));
    }
    QTemporaryDir dir;
};

}  // namespace

// Without a store the writer makes one; a second writer keeps the other unit's rows, replaces its
// own, keeps the file's mode and leaves no file of its own beside it.
TEST_F(QuickReportStore, TheWriterReplacesTheUnitsRowsInACopyOfItsOwn)
{
    EXPECT_EQ(ReplaceQuickReportRows(dir.path(), changeRows(u"A"_s, {u"a1"_s, u"a2"_s})), 2);
    ReplaceQuickReportRows(dir.path(), changeRows(u"B"_s, {u"b1"_s}));
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther);
    const QFileDevice::Permissions mode = QFile::permissions(file());
    ReplaceQuickReportRows(dir.path(), changeRows(u"A"_s, {u"a3"_s}));
    EXPECT_EQ(codesIn(dir.path(), u"A"_s), QStringList{u"a3"_s});
    EXPECT_EQ(codesIn(dir.path(), u"B"_s), QStringList{u"b1"_s});
    EXPECT_EQ(QFile::permissions(file()), mode);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"国资快报.db"_s});
}

// A store whose bdk deletes through a trigger with a four-way cross join, whose bdk is a view with
// "instead of" triggers, or whose bdk has other columns: each refused naming the file and what is
// wrong, within 100 MB and 2 s, the file unchanged to the byte.
TEST_F(QuickReportStore, AStoreOfAnotherSchemaIsRefusedUnchanged)
{
    const QString slowJoin = u"select count(*) from bdk a, bdk b, bdk c, bdk d"_s;
    const QString viewJoin = u"select t1.id as id, t1.gdname as code from tgroundmxb t1, tgroundmxb t2, tgroundmxb t3"_s;
    struct Case {
        const char *what;
        QStringList statements;   // run on a store of ours holding 300 change records
        QString says;
    };
    const QList<Case> cases = {
        {"trigger with a cross join",
         {u"create trigger slow before delete on bdk begin "_s + slowJoin + u"; end"_s},
         u"bdk带有触发器slow"_s},
        {"bdk a view with instead-of triggers",
         {u"drop table bdk"_s, u"insert into tgroundmxb (gdname) select code from (select 'x' as code "
                                u"union all select 'y') a, (select 1 union all select 2) b"_s,
          u"create view bdk as "_s + viewJoin,
          u"create trigger del instead of delete on bdk begin select count(*) from tgroundmxb a, tgroundmxb b, "
          u"tgroundmxb c, tgroundmxb d; end"_s,
          u"create trigger ins instead of insert on bdk begin select 1; end"_s},
         u"bdk是视图"_s},
        {"bdk of other columns",
         {u"drop table bdk"_s, u"create table bdk (id integer primary key, code varchar(50), extra text)"_s},
         u"bdk缺少字段"_s},
        {"a table of another program", {u"create table other (x)"_s}, u"未知的表other"_s},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        QFile::remove(file());
        seedStore();
        runOn(file(), k.statements);
        const QByteArray before = bytesOf(file());
        const quorin::test::BoundedRun run = quorin::test::runBounded([&] {
            try {
                ReplaceQuickReportRows(dir.path(), changeRows(u"A"_s, {u"new"_s}));
            } catch (const Refusal &) {
                return quorin::test::kBoundedRefused;
            }
            return quorin::test::kBoundedRead;
        });
        EXPECT_TRUE(run.refused()) << run.describe();
        EXPECT_TRUE(run.withinBounds()) << run.describe();
        const QString message = RefusalOf([&] { ReplaceQuickReportRows(dir.path(), changeRows(u"A"_s, {u"new"_s})); }).message();
        EXPECT_TRUE(message.startsWith(u"数据库文件的结构与本程序不符："_s + QDir::toNativeSeparators(file())))
            << message.toStdString();
        EXPECT_TRUE(message.contains(k.says)) << message.toStdString();
        EXPECT_EQ(bytesOf(file()), before);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"国资快报.db"_s});
    }
}

// A file that is no database, one whose pages were cut off or whose page count lies is refused in Chinese naming the
// file, the engine's text only as a detail; the file stays as it was.
TEST_F(QuickReportStore, AFileThatIsNoDatabaseOrIsDamagedIsRefusedByName)
{
    struct Case {
        const char *what;
        std::function<QByteArray()> make;
        QString head;
    };
    const QList<Case> cases = {
        {"text", [] { return QByteArray("这不是数据库，只是一段文字。").repeated(400); }, u"文件不是有效的数据库："_s},
        {"cut short",
         [this] {
             seedStore();
             QByteArray bytes = bytesOf(file());
             bytes.truncate(bytes.size() - 4096);
             return bytes;
         },
         u"数据库文件已损坏，无法读取："_s},
        {"page count lies",
         [this] {
             seedStore();
             QByteArray bytes = bytesOf(file());
             bytes[28] = char(0x7F);   // the header's page count, big-endian
             return bytes;
         },
         u"数据库文件已损坏，无法读取："_s},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        QFile::remove(file());
        const QByteArray bytes = k.make();
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        const QString message = RefusalOf([&] { ReplaceQuickReportRows(dir.path(), changeRows(u"A"_s, {u"x"_s})); }).message();
        EXPECT_TRUE(message.startsWith(k.head + QDir::toNativeSeparators(file()))) << message.toStdString();
        EXPECT_EQ(bytesOf(file()), bytes);
    }
}

// Two workstations write the store at once, each a process of its own: the writers take turns, so
// each unit ends with the rows of one writer, whole and once, and the file stays a store.
TEST_F(QuickReportStore, TwoWritersAtOnceLeaveOneResultEach)
{
    struct Case {
        const char *what;
        QString first, second;   // the units the two writers write
    };
    const Case cases[] = {{"two units", u"A"_s, u"B"_s}, {"one unit", u"A"_s, u"A"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file());
        seedStore();
        for (int round = 0; round < 5; ++round) {
            const auto codesOf = [round](int writer) {
                QStringList codes;
                for (int i = 0; i < 300; ++i)
                    codes << u"W%1-%2-%3"_s.arg(writer).arg(round).arg(i, 3, 10, QLatin1Char('0'));
                return codes;
            };
            int gate[2];
            ASSERT_EQ(pipe(gate), 0);
            pid_t writers[2];
            for (int w = 0; w < 2; ++w) {
                writers[w] = fork();
                ASSERT_GE(writers[w], 0);
                if (writers[w] == 0) {   // the writer's own process: waits at the gate, then writes
                    close(gate[1]);
                    char go;
                    (void)!read(gate[0], &go, 1);
                    try {
                        ReplaceQuickReportRows(dir.path(), changeRows(w == 0 ? c.first : c.second, codesOf(w)));
                    } catch (...) {
                        _exit(1);
                    }
                    _exit(0);
                }
            }
            close(gate[0]);
            close(gate[1]);   // both writers go
            for (pid_t writer : writers) {
                int status = 0;
                ASSERT_EQ(waitpid(writer, &status, 0), writer);
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
            }
            // each unit holds one writer's rows, in full; the same unit written twice holds the
            // rows of the writer that came second, none of the first
            const QStringList first = codesIn(dir.path(), c.first);
            if (c.first != c.second) {
                EXPECT_EQ(first, codesOf(0));
                EXPECT_EQ(codesIn(dir.path(), c.second), codesOf(1));
            } else {
                EXPECT_TRUE(first == codesOf(0) || first == codesOf(1)) << first.size() << " rows";
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"国资快报.db"_s});
        }
    }
}
