#include <gtest/gtest.h>

#include "QtPrint.h"
#include "core/util/Gbk.h"

using namespace quorin;

TEST(Gbk, EncodesAndDecodesTheChineseCodePage)
{
    EXPECT_EQ(ToGbk(QStringLiteral("国a")), QByteArray("\xB9\xFA" "a"));
    EXPECT_EQ(ToGbk(QStringLiteral("€")), QByteArray("\x80"));   // as Windows code page 936
    const QString text = QStringLiteral("国有资产管理系统 ABC 镕€");   // 镕 is in GBK only, not GB2312
    EXPECT_EQ(FromGbk(ToGbk(text)), text);
    EXPECT_EQ(GbkLength(QStringLiteral("国有资产abc")), 11);
    EXPECT_EQ(GbkLength(QString()), 0);
}

TEST(Gbk, LeftCutsBetweenCharacters)
{
    const struct { const char *text; int bytes; const char *expected; } cases[] = {
        {"国有资产", 8, "国有资产"}, {"国有资产", 7, "国有资"}, {"国有资产", 20, "国有资产"},
        {"ab国", 3, "ab"}, {"ab国", 4, "ab国"}, {"国", 1, ""}, {"abc", 0, ""}, {"abc", -1, ""},
        {"😀国", 1, "😀"},   // no GBK form ("?", one byte); the surrogate pair stays whole
    };
    for (const auto &c : cases) {
        const QString left = GbkLeft(QString::fromUtf8(c.text), c.bytes);
        EXPECT_EQ(left, QString::fromUtf8(c.expected)) << c.text << " / " << c.bytes;
        EXPECT_LE(GbkLength(left), qMax(c.bytes, 0));
    }
}
