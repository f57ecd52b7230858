/*
 * Checks settings kept as ini text: single values read and written by function, whole files loaded
 * through IniFile, and registry values held in a file. The folder given to SetProgramDir and the
 * file given to SetRegistryFile are remembered for later calls, so they must be set before a value
 * is read or written without naming a place. Each test works in a temporary folder of its own.
 */
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Bounded.h"
#include "QtPrint.h"
#include "core/settings/Settings.h"

using namespace quorin;

TEST(Settings, IniReadsAndWritesChineseSectionsInThePathsFolder)
{
    QTemporaryDir dir;
    SetProgramDir(dir.path());
    EXPECT_EQ(ReadIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("nd")), QString());   // no file
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("nd"), QStringLiteral("2013年")));
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("配置数据库"), QStringLiteral("vrk11gz"), QStringLiteral("zcgl.db")));
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("单位代码"), QStringLiteral("001")));
    EXPECT_EQ(ReadIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("nd")), QStringLiteral("2013年"));
    // The folder may be named outright, with a trailing slash, and still leads to the same
    // qmr.ini. Keys match whatever their case: written as vrk11gz, found as VRK11GZ.
    EXPECT_EQ(ReadIniStr(dir.path() + QStringLiteral("/"), QStringLiteral("配置数据库"), QStringLiteral("VRK11GZ")), QStringLiteral("zcgl.db"));
    EXPECT_EQ(ReadIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("missing")), QString());

    QFile f(dir.filePath(QStringLiteral("qmr.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // 单位代码 was written after the second section had been started, yet must join nd in the first
    // one. Opened without text mode, the file also shows that lines end in a bare \n.
    EXPECT_TRUE(text.contains(QStringLiteral("[单位信息]\nnd=2013年\n单位代码=001\n")));

    // a value cannot smuggle in a key of its own
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("设置"), QStringLiteral("office"), QStringLiteral("WPS\nvrk11gz=evil")));
    // Looks in 设置, where a raw line break would have put the extra key; the real vrk11gz lives in
    // 配置数据库 and cannot answer here.
    EXPECT_EQ(ReadIniStr(QString(), QStringLiteral("设置"), QStringLiteral("vrk11gz")), QString());
}

TEST(Settings, WriteFailureIsReported)
{
    QTemporaryDir dir;
    // A plain file where a folder is needed makes the write fail whatever rights the tests run
    // with.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(WriteIniStr(dir.filePath(QStringLiteral("file/sub")), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(Settings, RegistryStandInAndClassifyTable)
{
    QTemporaryDir dir;
    // The file does not exist yet, so the first lookup below meets a missing hy value.
    SetRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    const QString key = QString::fromLatin1(kProgramRegistryKey);
    EXPECT_EQ(GetClassifyTable(), QStringLiteral("classifyno"));   // unreadable: not education
    ASSERT_TRUE(WriteRegStr(key, QStringLiteral("hy"), QStringLiteral("教育行业")));
    EXPECT_EQ(GetClassifyTable(), QStringLiteral("classifyno11"));
    ASSERT_TRUE(WriteRegStr(key, QStringLiteral("qmr_app_hz"), QStringLiteral("/opt/quorin/")));
    EXPECT_EQ(ReadRegStr(key, QStringLiteral("qmr_app_hz")), QStringLiteral("/opt/quorin/"));
    // Overwriting hy must change the answer back, so a table name remembered from the earlier call
    // would fail here.
    ASSERT_TRUE(WriteRegStr(key, QStringLiteral("hy"), QStringLiteral("行政事业")));
    EXPECT_EQ(GetClassifyTable(), QStringLiteral("classifyno"));
}

TEST(Settings, IniFilesOfManyKeysLoadInTimeProportionalToTheirSize)
{
    // 200,000 keys: found one by one through the whole section, they took minutes. A file ten
    // times smaller, read the same way, is the yardstick: the processor time of a busy machine
    // stretches both alike, where an absolute bound failed under load.
    QTemporaryDir dir;
    // The QFile is local, so it is closed and flushed before the returned path is loaded.
    const auto write = [&](const QString &name, int keys, const QByteArray &tail) {
        QByteArray text = "[设置]\n";
        for (int i = 0; i < keys; ++i)
            text += "key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
        text += tail;
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.filePath(name);
    };
    // KEY7 is the same key as key7, so the section still holds exactly the 200,000 keys that load
    // counts.
    const QString path = write(QStringLiteral("many.ini"), 200'000, "KEY7=last\n");   // another case replaces
    const QString tenth = write(QStringLiteral("tenth.ini"), 20'000, {});
    // Parsing happens inside the bounded run so that its time and memory are measured; a failed
    // load or a wrong key count is reported as refused.
    const auto load = [](const QString &file, int keys) {
        return test::runBounded([&] {
            IniFile ini(file);
            return ini.load() && ini.keys(QStringLiteral("设置")).size() == keys ? test::kBoundedRead
                                                                                 : test::kBoundedRefused;
        });
    };
    const test::BoundedRun small = load(tenth, 20'000);
    const test::BoundedRun run = load(path, 200'000);
    // Asserted, not just expected: the time limit below is worked out from this run.
    ASSERT_TRUE(small.read()) << small.describe();
    EXPECT_TRUE(run.read()) << run.describe();
    EXPECT_LE(run.maxRssMb, test::kBoundedRssMb) << run.describe();
    // linear: about ten times the small file's time (quadratic would be a hundred times)
    EXPECT_LE(run.cpuMs, 30 * small.cpuMs + 300) << run.describe() << " against " << small.describe();
    // Loaded afresh, since the IniFile inside load is gone when its run ends.
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.value(QStringLiteral("设置"), QStringLiteral("key7")), QStringLiteral("last"));
    EXPECT_EQ(ini.value(QStringLiteral("设置"), QStringLiteral("Key199999")), QStringLiteral("199999"));
    // key6 comes after the removed key, so a lookup by position left out of date by the removal
    // would show.
    ini.remove(QStringLiteral("设置"), QStringLiteral("key5"));
    EXPECT_FALSE(ini.contains(QStringLiteral("设置"), QStringLiteral("key5")));
    EXPECT_TRUE(ini.contains(QStringLiteral("设置"), QStringLiteral("key6")));
}

TEST(Settings, QmrIniIsReadOnceAndAgainWhenItChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qmr.ini"));
    // ASSERT_TRUE returns from the function it stands in, so it needs a lambda without a result
    // and ends only put, not the test.
    const auto put = [&](const QByteArray &text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    put("[单位信息]\n单位代码=001\n");
    EXPECT_EQ(ReadIniStr(dir.path(), QStringLiteral("单位信息"), QStringLiteral("单位代码")), QStringLiteral("001"));
    // changed on disk by hand, even to the same size: read again
    put("[单位信息]\n单位代码=002\n");
    // Nothing waits between the two writes, so a file time of coarse resolution may not differ
    // either.
    EXPECT_EQ(ReadIniStr(dir.path(), QStringLiteral("单位信息"), QStringLiteral("单位代码")), QStringLiteral("002"));
    // written through the program: read again
    ASSERT_TRUE(WriteIniStr(dir.path(), QStringLiteral("单位信息"), QStringLiteral("单位代码"), QStringLiteral("003")));
    EXPECT_EQ(ReadIniStr(dir.path(), QStringLiteral("单位信息"), QStringLiteral("单位代码")), QStringLiteral("003"));
    // removed: nothing is left of it
    QFile::remove(path);
    EXPECT_EQ(ReadIniStr(dir.path(), QStringLiteral("单位信息"), QStringLiteral("单位代码")), QString());
}

TEST(Settings, AnIniFileTooLargeToReadIsNotReplacedByAWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qmr.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Four bytes of header and 17 MiB of semicolons: the file holds no keys, only bulk.
    f.write("[a]\n" + QByteArray(17 * 1024 * 1024, ';'));
    f.close();
    IniFile ini(path);
    EXPECT_FALSE(ini.load());
    EXPECT_TRUE(ini.loadError().contains(QStringLiteral("qmr.ini"))) << ini.loadError().toStdString();
    QString error;
    // A write has to keep the file's other content. Were the failed load taken for an empty file,
    // this one key would replace everything.
    EXPECT_FALSE(WriteIniStr(dir.path(), QStringLiteral("设置"), QStringLiteral("x"), QStringLiteral("1"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Holds by just the four header bytes, so even a slightly shortened file fails.
    EXPECT_GT(QFileInfo(path).size(), 17 * 1024 * 1024);
}
