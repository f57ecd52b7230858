// The package's text files from outside stay within their bounds whatever they hold: each hostile
// file is read or refused in a child process within the memory and time every reader keeps to.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "Bounded.h"
#include "core/data/Refusal.h"
#include "dalvent/logic/BackupImport.h"
#include "dalvent/logic/BackupRecords.h"
#include "dalvent/logic/ReportData.h"
#include "office/GbkLines.h"
#include "office/OfficeError.h"

using namespace quorin;
using namespace Qt::StringLiterals;

TEST(PackageReaders, HostileInputsStayBounded)
{
    QTemporaryDir dir;
    const auto lines = [](const QByteArray &line, int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += line + "\r\n";
        return bytes;
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        bool refused;
    };
    const QList<Case> cases = {
        {"a line past the line limit", "INSERT VALUES (" + QByteArray(100 * 1024, 'x') + ")", true},
        {"a list of separators on every line", lines("VALUES (" + QByteArray(60 * 1024, ','), 40), false},
        {"unbalanced quotes on every line", lines("VALUES ('" + QByteArray(60 * 1024, '\''), 40), false},
        {"openings on every line", lines(QByteArray(6000, 'x').replace("x", "VALUES("), 50), false},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(u"hostile.txt"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const test::BoundedRun run = test::runBounded([&] {
            try {
                dalvent::ReadReportTexts({path});
                return test::kBoundedRead;
            } catch (const office::OfficeError &) {
                return test::kBoundedRefused;
            }
        });
        EXPECT_TRUE(run.withinBounds()) << c.what << ": " << run.describe();
        EXPECT_EQ(run.refused(), c.refused) << c.what << ": " << run.describe();
    }
}

// The card backup's records file: whatever its lines hold, it is read or refused within bounds.
TEST(PackageReaders, HostileBackupFilesStayBounded)
{
    const auto lines = [](const QByteArray &line, int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += line + "\r\n";
        return bytes;
    };
    const QList<QPair<const char *, QByteArray>> cases = {
        {"a line past the line limit", QByteArray(100 * 1024, 'x')},
        {"separators on every line", lines(QByteArray(60 * 1024, '|'), 40)},
        {"a number field of 60 KB digits", lines("1|" + QByteArray(60 * 1024, '9') + "|", 40)},
        {"line ends only", QByteArray(500 * 1024, '\n')},
    };
    for (const auto &c : cases) {
        const test::BoundedRun run = test::runBounded([&] {
            try {
                ReadBudget budget = office::officeBudget(u"assetsCfg.txt"_s, office::GbkLineLimits());
                dalvent::ReadBackupRecords(c.second, budget);
                return test::kBoundedRead;
            } catch (const office::OfficeError &) {
                return test::kBoundedRefused;
            } catch (const Refusal &) {
                return test::kBoundedRefused;
            }
        });
        EXPECT_TRUE(run.withinBounds()) << c.first << ": " << run.describe();
        EXPECT_TRUE(run.read() || run.refused()) << c.first << ": " << run.describe();
    }
}

// A chosen folder whose card backup file is a link to /dev/zero (once read to 4.2 GB: the size it
// reports is 0), and report texts that are such a link or a folder, are refused by name without a
// byte read from them.
TEST(PackageReaders, FilesThatAreNoFilesAreRefusedByName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, dir.filePath(u"assetsCfg.txt"_s)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"report.txt"_s));
    const struct {
        const char *what;
        std::function<void()> read;
        QString says;
    } cases[] = {
        // a folder's listing passes over a link to a device, or the file is refused as no file
        {"the card backup", [&] { dalvent::ReadBackupFile(dir.path()); }, u"assetsCfg.txt"_s},
        {"a report text linked to a device", [&] { dalvent::ReadReportTexts({dir.filePath(u"assetsCfg.txt"_s)}); },
         u"不是普通文件，未作读取：assetsCfg.txt"_s},
        {"a report text that is a folder", [&] { dalvent::ReadReportTexts({dir.filePath(u"report.txt"_s)}); },
         u"不是普通文件，未作读取：report.txt"_s},
    };
    for (const auto &c : cases) {
        const test::BoundedRun run = test::runBounded([&] {
            try {
                c.read();
            } catch (const office::OfficeError &e) {
                return e.message().endsWith(c.says) ? test::kBoundedRefused : 98;
            } catch (const Refusal &e) {
                return e.message().contains(c.says) ? test::kBoundedRefused : 97;
            }
            return test::kBoundedRead;
        });
        EXPECT_TRUE(run.refused()) << c.what << ": " << run.describe();
        EXPECT_TRUE(run.withinBounds()) << c.what << ": " << run.describe();
    }
}
