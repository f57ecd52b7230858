// File names made from data land in the folder they are meant for, under a name every workstation opens.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "core/util/FileNames.h"

using namespace quorin;

TEST(FileNames, AreMadePlainFromData)
{
    const struct {
        const char *text;
        const char *name;
    } cases[] = {
        {"第一中学", "第一中学"},
        {"../../x", "_._x"},                 // no step up, no separator
        {"/tmp/x", "_tmp_x"},                // no absolute path
        {"C:\\Windows\\x", "C__Windows_x"},  // nor a drive
        {"..", "未命名"},                    // nothing left
        {"  .隐藏. ", "隐藏"},               // no hidden file, no trailing dot or blank (Windows drops them)
        {"a<b>c:d\"e|f?g*h", "a_b_c_d_e_f_g_h"},
        {"行\t一\n二\x01三\x7f", "行_一_二_三_"},
        {"CON", "_CON"},                     // reserved devices, whatever the case or extension
        {"nul.txt", "_nul.txt"},
        {"Com7", "_Com7"},
        {"lpt1", "_lpt1"},
        {"COMPANY", "COMPANY"},
        {"", "未命名"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileNameFromData(QString::fromUtf8(c.text)), QString::fromUtf8(c.name));
    }
    EXPECT_EQ(FileNameFromData(QStringLiteral("/"), QStringLiteral("U1")), QStringLiteral("_"));
    EXPECT_EQ(FileNameFromData(QStringLiteral(" "), QStringLiteral("../U1")), QStringLiteral("_U1"));
}

TEST(FileNames, AreCutAtAWholeCharacterWithinTheirBytes)
{
    // 100 Chinese characters are 300 UTF-8 bytes: 60 of them fit 180
    const QString name = FileNameFromData(QString(100, QChar(0x5B66)));
    EXPECT_EQ(name, QString(60, QChar(0x5B66)));
    // a character beyond the basic plane (4 bytes) is never split in two
    const QString wide = QString(44, QChar(u'a')) + QString::fromUcs4(U"😀😀");
    EXPECT_EQ(FileNameFromData(wide, {}, 50), QString(44, QChar(u'a')) + QString::fromUcs4(U"😀"));
    EXPECT_EQ(FileNameFromData(wide, {}, 47), QString(44, QChar(u'a')));
    // a cut that ends on a dot drops it
    EXPECT_EQ(FileNameFromData(QStringLiteral("abcd.efgh"), {}, 5), QStringLiteral("abcd"));

    // every name of the table can be created inside a folder, and is there
    QTemporaryDir dir;
    for (const QString &text : {QStringLiteral("../../x"), QStringLiteral("/tmp/x"), QString(300, QChar(0x5B66))}) {
        const QString path = QDir(dir.path()).filePath(FileNameFromData(text) + QStringLiteral(".dat"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
    }
}
