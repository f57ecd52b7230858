// A file this library writes replaces the older one whole: a run stopped at any step of the
// replacement, or a move that fails, leaves the old file or the new one, never a missing, empty or
// mixed one; what a stopped run left beside the file goes with the next write. Several tables
// replaced together are all new or all old.

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>

#include "OfficeTestFiles.h"
#include "QtPrint.h"
#include "ReplaceSteps.h"
#include "office/DbfReader.h"
#include "office/DbfWriter.h"
#include "office/FoxProTable.h"
#include "office/SpreadsheetReader.h"
#include "office/XlsxWriter.h"

using namespace quorin::office;
using quorin::test::appendableFoxProBytes;
using quorin::test::CopyFolder;
using quorin::test::FailingStep;
using quorin::test::FilesIn;
using quorin::test::FolderAtEachStep;
using quorin::test::writeBytes;

namespace {

// A writer of one file: each write makes the next version, which reading the file gives back.
struct Writer {
    const char *what;
    QString file;
    std::function<void(const QString &path)> first;   // version 1
    std::function<void(const QString &path, int version)> write;
    std::function<int(const QString &path)> version;
};

QList<Writer> Writers()
{
    const auto workbook = [](const QString &path, int version) {
        XlsxWriter w(path);
        w.writeNumber(w.addSheet(QStringLiteral("清单")), 0, 0, version);
        w.save();
    };
    const auto table = [](const QString &path, int version) {
        WriteDbfTable(path, {{QStringLiteral("VERSION"), 'C', 10}}, {{QString::number(version)}});
    };
    return {
        {"an .xlsx workbook", QStringLiteral("清单.xlsx"), [=](const QString &p) { workbook(p, 1); }, workbook,
         [](const QString &p) { return SpreadsheetReader::open(p)->sheet(0).rows.value(0).value(0).toInt(); }},
        {"a dBase table", QStringLiteral("采购审核.dbf"), [=](const QString &p) { table(p, 1); }, table,
         [](const QString &p) { return DbfReader(p).records().value(0).value(0).toInt(); }},
        // a FoxPro table of two records, one more with each version
        {"records appended to a FoxPro table", QStringLiteral("sbzc_0.dbf"),
         [](const QString &p) { writeBytes(p, appendableFoxProBytes()); },
         [](const QString &p, int) {
             FoxProAppender out(p);
             out.append({QStringLiteral("新")});
             out.commit(QDate(2026, 12, 17));
         },
         [](const QString &p) { return int(DbfReader(p).recordCount()) - 1; }},
    };
}

}  // namespace

TEST(FileReplace, AWriteStoppedAtAnyStepLeavesTheOldFileOrTheNewAndTheNextWriteCleansUp)
{
    for (const Writer &w : Writers()) {
        SCOPED_TRACE(w.what);
        QTemporaryDir dir, snapshots;
        const QString path = dir.filePath(w.file);
        w.first(path);
        const QStringList steps = FolderAtEachStep(dir.path(), snapshots.path(), [&] { w.write(path, 2); });
        EXPECT_TRUE(steps.contains(QStringLiteral("flush ") + w.file)) << steps.join(u", ");
        ASSERT_TRUE(steps.contains(QStringLiteral("move ") + w.file)) << steps.join(u", ");
        for (int n = 1; n <= steps.size(); ++n) {
            SCOPED_TRACE(steps[n - 1]);
            const QString stopped = QDir(snapshots.path()).filePath(QString::number(n));
            const QString file = QDir(stopped).filePath(w.file);
            const int found = w.version(file);
            EXPECT_TRUE(found == 1 || found == 2) << found;
            w.write(file, found + 1);
            EXPECT_EQ(w.version(file), found + 1);
            EXPECT_EQ(FilesIn(stopped), QStringList{w.file});   // the stopped run's hidden file removed
        }
        EXPECT_EQ(w.version(path), 2);
        EXPECT_EQ(FilesIn(dir.path()), QStringList{w.file});
    }
}

TEST(FileReplace, AFailingMoveLeavesTheOldFileAndNothingBeside)
{
    for (const Writer &w : Writers()) {
        SCOPED_TRACE(w.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(w.file);
        w.first(path);
        {
            FailingStep failing(QStringLiteral("move "), 1);
            EXPECT_THROW(w.write(path, 2), OfficeError);
        }
        EXPECT_EQ(w.version(path), 1);
        EXPECT_EQ(FilesIn(dir.path()), QStringList{w.file});
    }
}

// A run killed between making its hidden file and naming it leaves ".<name>.XXXXXX~" (a new file,
// a copy aside or a journal): the next write of the file removes it, whatever the writer.
TEST(FileReplace, WhatARunKilledWhileMakingItsFileLeftGoesWithTheNextWrite)
{
    for (const Writer &w : Writers()) {
        SCOPED_TRACE(w.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(w.file);
        w.first(path);
        for (const QString &suffix : {QString(), QStringLiteral(".old"), QStringLiteral(".replacing")})
            writeBytes(dir.filePath(QStringLiteral(".%1.Ab3dE9%2~").arg(w.file, suffix)), {});
        w.write(path, 2);
        EXPECT_EQ(w.version(path), 2);
        EXPECT_EQ(FilesIn(dir.path()), QStringList{w.file});
    }
}

// The recovery of a folder (its next open) removes such a file beside a file that is there, and
// leaves one a live writer holds.
TEST(FileReplace, TheFoldersRecoveryRemovesAKilledRunsUnnamedFileAndLeavesALiveOnes)
{
    QTemporaryDir dir;
    const QString file = QStringLiteral("采购审核.dbf");
    WriteDbfTable(dir.filePath(file), {{QStringLiteral("VERSION"), 'C', 10}}, {{QStringLiteral("1")}});
    const QString killed = QStringLiteral(".%1.Ab3dE9~").arg(file);
    const QString live = QStringLiteral(".%1.Zz9Yy8~").arg(file);
    writeBytes(dir.filePath(killed), {});
    writeBytes(dir.filePath(live), {});
    QFile held(dir.filePath(live));
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
    RecoverReplacements(dir.path());
    EXPECT_EQ(FilesIn(dir.path()), (QStringList{live, file}));
    held.close();
    RecoverReplacements(dir.path());
    EXPECT_EQ(FilesIn(dir.path()), QStringList{file});
}

// A run killed while making the first file of a name leaves its staging file beside nothing: the
// next write of another file in the folder removes it; a named hidden file beside nothing may be
// another program's and stays.
TEST(FileReplace, AKilledFirstWritesStagingFileGoesWithTheNextWriteOfTheFolder)
{
    QTemporaryDir dir;
    const QString killed = QStringLiteral(".新清单.xlsx.Ab3dE9~");
    const QString foreign = QStringLiteral(".新清单.xlsx.Ab3dE9");
    writeBytes(dir.filePath(killed), {});
    writeBytes(dir.filePath(foreign), "x");
    WriteDbfTable(dir.filePath(QStringLiteral("采购审核.dbf")), {{QStringLiteral("VERSION"), 'C', 10}}, {{QStringLiteral("1")}});
    EXPECT_EQ(FilesIn(dir.path()), (QStringList{foreign, QStringLiteral("采购审核.dbf")}));
}

// A live writer's hidden file is not taken for a stopped run's: two writers of one file at once
// both finish, the second one's file last.
TEST(FileReplace, AnotherWritersHiddenFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("清单.xlsx"));
    XlsxWriter first(path);
    first.writeNumber(first.addSheet(QStringLiteral("清单")), 0, 0, 1);
    XlsxWriter second(path);
    second.writeNumber(second.addSheet(QStringLiteral("清单")), 0, 0, 2);
    first.save();
    second.save();
    EXPECT_EQ(SpreadsheetReader::open(path)->sheet(0).rows.value(0).value(0).toInt(), 2);
    EXPECT_EQ(FilesIn(dir.path()), QStringList{QStringLiteral("清单.xlsx")});
}

namespace {

const QStringList kPackageTables = {QStringLiteral("fjzc_0.dbf"), QStringLiteral("gjzc_0.dbf"), QStringLiteral("sbzc_0.dbf")};

// Each of the three tables takes one record together with the others.
void AppendToAll(const QString &folder)
{
    std::vector<std::unique_ptr<FoxProAppender>> tables;
    QList<FoxProAppender *> all;
    for (const QString &name : kPackageTables) {
        tables.push_back(std::make_unique<FoxProAppender>(QDir(folder).filePath(name)));
        tables.back()->append({QStringLiteral("新")});
        all << tables.back().get();
    }
    CommitTogether(all, QDate(2026, 12, 17));
}

QList<qint64> Counts(const QString &folder)
{
    QList<qint64> counts;
    for (const QString &name : kPackageTables)
        counts << DbfReader(QDir(folder).filePath(name)).recordCount();
    return counts;
}

QString PackageFolder(const QTemporaryDir &dir)
{
    for (const QString &name : kPackageTables)
        writeBytes(dir.filePath(name), appendableFoxProBytes());
    return dir.path();
}

}  // namespace

TEST(FileReplace, TablesReplacedTogetherAndStoppedAreAllOldOrAllNewOnceRecovered)
{
    QTemporaryDir dir, snapshots;
    const QString folder = PackageFolder(dir);
    const QStringList steps = FolderAtEachStep(folder, snapshots.path(), [&] { AppendToAll(folder); });
    // every table moved in after the copies aside and the journal
    ASSERT_GE(steps.size(), 8) << steps.join(u", ");
    EXPECT_LT(steps.indexOf(QStringLiteral("journal written")), steps.indexOf(QStringLiteral("move gjzc_0.dbf")));
    const QList<qint64> old{2, 2, 2}, appended{3, 3, 3};
    for (int n = 1; n <= steps.size(); ++n) {
        SCOPED_TRACE(steps[n - 1]);
        const QString stopped = QDir(snapshots.path()).filePath(QString::number(n));
        RecoverReplacements(stopped);
        const QList<qint64> counts = Counts(stopped);
        EXPECT_TRUE(counts == old || counts == appended) << counts.first() << counts.last();
        EXPECT_EQ(FilesIn(stopped), kPackageTables);
        // the next run adds to what is there, once
        AppendToAll(stopped);
        const QList<qint64> next = counts == old ? appended : QList<qint64>{4, 4, 4};
        EXPECT_EQ(Counts(stopped), next);
    }
    EXPECT_EQ(Counts(folder), appended);
    EXPECT_EQ(FilesIn(folder), kPackageTables);
}

TEST(FileReplace, TablesReplacedTogetherWithAFailingMoveAreAllOld)
{
    for (int n = 1; n <= kPackageTables.size(); ++n) {
        SCOPED_TRACE(n);
        QTemporaryDir dir;
        const QString folder = PackageFolder(dir);
        {
            FailingStep failing(QStringLiteral("move "), n);
            EXPECT_THROW(AppendToAll(folder), OfficeError);
        }
        EXPECT_EQ(Counts(folder), (QList<qint64>{2, 2, 2}));
        EXPECT_EQ(FilesIn(folder), kPackageTables);
    }
}

// The tables an older version of the appender left while it moved its copies in (the new ones
// ".<table>-XXXXXX" still to move, the old ones kept as ".<table>-XXXXXX.old"): put back as they
// were.
TEST(FileReplace, AnOlderVersionsHalfDoneMovesAreUndone)
{
    QTemporaryDir dir;
    const QString folder = PackageFolder(dir);
    const QByteArray old = quorin::test::readBytes(dir.filePath(QStringLiteral("sbzc_0.dbf")));
    {
        FoxProAppender out(dir.filePath(QStringLiteral("sbzc_0.dbf")));
        out.append({QStringLiteral("新")});
        out.commit(QDate(2026, 12, 17));
    }
    writeBytes(dir.filePath(QStringLiteral(".sbzc_0.dbf-a1B2c3.old")), old);
    writeBytes(dir.filePath(QStringLiteral(".gjzc_0.dbf-d4E5f6.old")), appendableFoxProBytes());
    writeBytes(dir.filePath(QStringLiteral(".gjzc_0.dbf-d4E5f6")), appendableFoxProBytes());
    writeBytes(dir.filePath(QStringLiteral(".fjzc_0.dbf-g7H8i9.old")), appendableFoxProBytes());
    writeBytes(dir.filePath(QStringLiteral(".fjzc_0.dbf-g7H8i9")), appendableFoxProBytes());
    writeBytes(dir.filePath(QStringLiteral(".另一程序-abcdef")), "kept");   // not ours
    RecoverReplacements(folder);
    EXPECT_EQ(Counts(folder), (QList<qint64>{2, 2, 2}));
    EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral(".另一程序-abcdef")} + kPackageTables);
}
