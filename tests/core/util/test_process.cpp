#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

#include "QtPrint.h"
#include "core/util/Process.h"
#include "core/util/Text.h"

using namespace quorin;

namespace {

// A copy of a program under a name no other process has.
QString uniqueCopy(const QTemporaryDir &dir, const QString &program, const QString &prefix)
{
    const QString path = dir.filePath(prefix + NewGuidStr().left(8).toLower());
    if (!QFile::copy(program, path))
        return {};
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                                    | QFile::ReadGroup | QFile::ReadOther);
    return path;
}

// Waits until the process runs the given file (a wrapper such as setpriv execs it a moment later).
bool runs(const QProcess &process, const QString &path)
{
    const QString exe = QStringLiteral("/proc/%1/exe").arg(process.processId());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000) {
        if (QFile::symLinkTarget(exe) == path)
            return true;
        QThread::msleep(20);
    }
    return false;
}

}  // namespace

TEST(KillTask, EndsTheNamedProcessesOfThisUserOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther);
    const QString path = uniqueCopy(dir, QStringLiteral("/bin/sleep"), QStringLiteral("qsleep_"));
    ASSERT_FALSE(path.isEmpty());
    const QString name = QFileInfo(path).fileName();

    QProcess mine;
    mine.start(path, {QStringLiteral("60")});
    ASSERT_TRUE(mine.waitForStarted());
    ASSERT_TRUE(runs(mine, path));

    // As root, "this user" is root: a copy run by another user must survive.
    QProcess other;
    if (getuid() == 0) {
        other.start(QStringLiteral("/usr/bin/setpriv"), {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                         QStringLiteral("--clear-groups"), path, QStringLiteral("60")});
        ASSERT_TRUE(other.waitForStarted());
        ASSERT_TRUE(runs(other, path));
    }

    EXPECT_EQ(KillTask(QStringLiteral("no_such_program_") + NewGuidStr()), 0);
    EXPECT_EQ(KillTask(name), 1);
    ASSERT_TRUE(mine.waitForFinished(5000));
    EXPECT_EQ(mine.exitStatus(), QProcess::CrashExit);   // ended by the signal

    if (getuid() == 0) {
        EXPECT_FALSE(other.waitForFinished(300));
        EXPECT_EQ(other.state(), QProcess::Running);
        other.kill();
        other.waitForFinished(5000);
    }
}

TEST(KillTask, NeverEndsTheCallingProcess)
{
    // Run as a copy of this test program under a unique name, the test asks to end every
    // process of that name, which is only itself: it must live to report none ended.
    const QString selfName = qEnvironmentVariable("QUORIN_KILLTASK_SELF");
    if (!selfName.isEmpty()) {
        EXPECT_EQ(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), selfName);
        EXPECT_EQ(KillTask(selfName), 0);
        return;
    }
    QTemporaryDir dir;
    const QString path = uniqueCopy(dir, QCoreApplication::applicationFilePath(), QStringLiteral("qself_"));
    ASSERT_FALSE(path.isEmpty());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORIN_KILLTASK_SELF"), QFileInfo(path).fileName());
    child.setProcessEnvironment(env);
    child.start(path, {QStringLiteral("--gtest_filter=KillTask.NeverEndsTheCallingProcess")});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << child.readAllStandardOutput().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}

namespace {

// True once the process has ended (gone, or a zombie that nobody has collected yet).
bool endsWithin(qint64 pid, int ms)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        if (line.mid(line.lastIndexOf(')') + 2, 1) == "Z")
            return true;
        QThread::msleep(20);
    } while (timer.elapsed() < ms);
    return false;
}

}  // namespace

TEST(EndStartedPrograms, EndsWhatThisCopyStartedAndNotAnotherCopyOfTheSameName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = uniqueCopy(dir, QStringLiteral("/bin/sleep"), QStringLiteral("qcopy_"));
    ASSERT_FALSE(path.isEmpty());

    // another copy of the program, of the same user and name, that this one did not start
    QProcess otherCopy;
    otherCopy.start(path, {QStringLiteral("30")});
    ASSERT_TRUE(otherCopy.waitForStarted());
    ASSERT_TRUE(runs(otherCopy, path));

    ASSERT_TRUE(StartProgram(path, {QStringLiteral("30")}));
    QList<qint64> started;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.toLongLong() != otherCopy.processId() && QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(entry)) == path)
            started << entry.toLongLong();
    }
    ASSERT_EQ(started.size(), 1);

    EXPECT_EQ(EndStartedPrograms(), 1);
    EXPECT_TRUE(endsWithin(started.first(), 5000));
    EXPECT_FALSE(otherCopy.waitForFinished(300));
    EXPECT_EQ(otherCopy.state(), QProcess::Running);
    EXPECT_EQ(EndStartedPrograms(), 0);   // nothing is ended twice
    otherCopy.kill();
    otherCopy.waitForFinished(5000);
}

TEST(EndStartedPrograms, LeavesADocumentViewerRunning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = uniqueCopy(dir, QStringLiteral("/bin/sleep"), QStringLiteral("qview_"));
    ASSERT_FALSE(path.isEmpty());
    ASSERT_TRUE(StartProgram(path, {QStringLiteral("30")}, AtExit::KeepRunning));
    qint64 viewer = 0;
    QElapsedTimer timer;
    timer.start();
    while (viewer == 0 && timer.elapsed() < 5000) {
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(entry)) == path)
                viewer = entry.toLongLong();
        }
    }
    ASSERT_NE(viewer, 0);
    EXPECT_EQ(EndStartedPrograms(), 0);
    EXPECT_FALSE(endsWithin(viewer, 300));
    ::kill(pid_t(viewer), SIGKILL);
}
