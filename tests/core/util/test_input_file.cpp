// A file of outside input is opened only when it is a regular file (a link only to one), and every
// byte read counts against the budget, whatever size the file reports.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Bounded.h"
#include "QtPrint.h"
#include "core/util/InputFile.h"

using namespace quorin;

// Lays out a regular file, links, a pipe and a folder in a temporary directory, then reads each
// case's path under a fresh budget. The read happens inside a bounded run, so one that hangs or
// runs on shows up as a failed case. The callback turns the outcome into a code, which is compared
// with the run's exit code afterwards.
TEST(InputFile, OnlyRegularFilesAreReadAndEveryByteCounts)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("assetsCfg.txt"));
    {
        // The inner scope closes the file, so all 3145733 bytes are written out before any read.
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3 * 1024 * 1024 + 5, 'x'));
    }
    ASSERT_TRUE(QFile::link(regular, dir.filePath(QStringLiteral("link.txt"))));
    // This device never ends, so its bytes would run on up to the limit if it were read.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), dir.filePath(QStringLiteral("zero.txt"))));
    // Opening a pipe to read normally waits for a writer, and none comes here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.txt"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));

    const struct {
        const char *name;
        qint64 limit;
        const char *says;   // empty: read whole
    } cases[] = {
        {"assetsCfg.txt", 512LL * 1024 * 1024, ""},
        {"link.txt", 512LL * 1024 * 1024, ""},
        {"assetsCfg.txt", 2 * 1024 * 1024, "文件中的数据超出可读取的范围（读取最多2 MB）：assetsCfg.txt"},
        {"zero.txt", 512LL * 1024 * 1024, "不是普通文件，未作读取：zero.txt"},
        {"pipe.txt", 512LL * 1024 * 1024, "不是普通文件，未作读取：pipe.txt"},
        {"folder.txt", 512LL * 1024 * 1024, "不是普通文件，未作读取：folder.txt"},
        {"missing.txt", 512LL * 1024 * 1024, "找不到文件：missing.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const test::BoundedRun run = test::runBounded([&] {
            ReadLimits limits;
            limits.bytesRead = c.limit;
            ReadBudget budget(path, limits);
            try {
                const QByteArray bytes = ReadInputFile(path, budget);
                // 97 marks a wrong size or a budget count that differs from it; 98 below marks a
                // refusal with another message.
                return bytes.size() == 3 * 1024 * 1024 + 5 && budget.bytesRead() == bytes.size() ? test::kBoundedRead : 97;
            } catch (const ReadLimitError &e) {
                return e.message() == QString::fromUtf8(c.says) ? test::kBoundedRefused : 98;
            }
        });
        EXPECT_TRUE(run.withinBounds()) << run.describe();
        // An empty text has a zero first character, which selects the whole read.
        EXPECT_EQ(run.exitCode, *c.says ? test::kBoundedRefused : test::kBoundedRead) << run.describe();
    }
}
