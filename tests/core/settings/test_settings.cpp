#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    EXPECT_EQ(ReadIniStr(dir.path() + QStringLiteral("/"), QStringLiteral("配置数据库"), QStringLiteral("VRK11GZ")), QStringLiteral("zcgl.db"));
    EXPECT_EQ(ReadIniStr(QString(), QStringLiteral("单位信息"), QStringLiteral("missing")), QString());

    QFile f(dir.filePath(QStringLiteral("qmr.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[单位信息]\nnd=2013年\n单位代码=001\n")));

    // a value cannot smuggle in a key of its own
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("设置"), QStringLiteral("office"), QStringLiteral("WPS\nvrk11gz=evil")));
    EXPECT_EQ(ReadIniStr(QString(), QStringLiteral("设置"), QStringLiteral("vrk11gz")), QString());
}

TEST(Settings, WriteFailureIsReported)
{
    QTemporaryDir dir;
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
    SetRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    const QString key = QString::fromLatin1(kProgramRegistryKey);
    EXPECT_EQ(GetClassifyTable(), QStringLiteral("classifyno"));   // unreadable: not education
    ASSERT_TRUE(WriteRegStr(key, QStringLiteral("hy"), QStringLiteral("教育行业")));
    EXPECT_EQ(GetClassifyTable(), QStringLiteral("classifyno11"));
    ASSERT_TRUE(WriteRegStr(key, QStringLiteral("qmr_app_hz"), QStringLiteral("/opt/quorin/")));
    EXPECT_EQ(ReadRegStr(key, QStringLiteral("qmr_app_hz")), QStringLiteral("/opt/quorin/"));
    ASSERT_TRUE(WriteRegStr(key, QStringLiteral("hy"), QStringLiteral("行政事业")));
    EXPECT_EQ(GetClassifyTable(), QStringLiteral("classifyno"));
}
