// The dedicated-equipment editor's three printed cards as they are laid out from their field lists.
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "assets/equipment/logic/CardPrints.h"


namespace quorin::equipment {

namespace {

// Builds the card that both tests print. Each call returns a fresh object, so the second test can
// overwrite a field of its copy without touching what the other test sees.
CardPrintValues values()
{
    CardPrintValues v;
    // A reference into v, so everything set through c is part of the returned value.
    assets::CardValues &c = v.card;
    c.set(QStringLiteral("classifyno"), QStringLiteral("470101"));
    c.set(QStringLiteral("fixtureno"), QStringLiteral("Q0007"));
    c.set(QStringLiteral("name"), QStringLiteral("手枪"));
    c.set(QStringLiteral("specify"), QStringLiteral("六四式手枪"));
    c.set(QStringLiteral("specs"), QStringLiteral("7.62mm"));
    c.set(QStringLiteral("factory"), QStringLiteral("兵工厂"));
    c.set(QStringLiteral("office"), QStringLiteral("00001、办公室"));
    c.set(QStringLiteral("usedirection"), QStringLiteral("执勤"));
    c.set(QStringLiteral("buydate"), QStringLiteral("2000-01-17"));
    c.set(QStringLiteral("state"), QStringLiteral("在用"));
    c.set(QStringLiteral("voucher"), QStringLiteral("PZ9"));
    c.set(QStringLiteral("invoice"), QStringLiteral("QH123"));
    c.set(QStringLiteral("optiondate"), QStringLiteral("2024-05-06"));
    c.set(QStringLiteral("num"), 2);
    c.set(QStringLiteral("units"), QStringLiteral("支"));
    c.set(QStringLiteral("username"), QStringLiteral("甲"));
    c.set(QStringLiteral("account"), QStringLiteral("乙"));
    c.set(QStringLiteral("dutyman"), QStringLiteral("丙"));
    c.set(QStringLiteral("field2"), QStringLiteral("枪柜"));
    c.set(QStringLiteral("abstract"), QStringLiteral("配发"));
    // The last three fields reach paper on the firearms card: zd1 decides 已 or 未 after 弹迹检验, zd2
    // is the 弹数(枚) figure and zd3 the 子弹品名.
    c.set(QStringLiteral("zd1"), QStringLiteral("是"));
    c.set(QStringLiteral("zd2"), QStringLiteral("20"));
    c.set(QStringLiteral("zd3"), QStringLiteral("六四弹"));
    // The price travels as text beside the field list, because a number would lose the trailing
    // zero of 1200.50.
    v.priceText = QStringLiteral("1200.50");
    return v;
}

// Lays the card out and returns the text of its first page, one entry per line. Unit and preparer
// are fixed here, so the tests can expect 单位：第一中学 and 制表：张三 on every card.
QStringList printedLines(EquipmentCardKind kind, const CardPrintValues &v)
{
    const report::LaidOutDocument document =
        assets::CardPrintDocument(EquipmentCardPrint(kind, v, QStringLiteral("单位：第一中学"), QStringLiteral("张三")));
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A second
    // page is reported and the first is still read.
    EXPECT_EQ(document.pageCount(), 1);
    return document.pageText(0).split(QLatin1Char('\n'));
}

// The line that holds the caption, with its words run together.
QString lineOf(const QStringList &lines, const QString &caption)
{
    // The caption is searched in the raw line, so callers must spell its inner spaces exactly as
    // printed. The result is simplified, so expected values use single spaces: "金    额" finds the
    // line, "金 额" is what comes back.
    for (const QString &line : lines) {
        if (line.contains(caption))
            return line.simplified();
    }
    // A missing caption gives an empty string, which fails the caller's comparison instead of
    // stopping the test.
    return {};
}

}  // namespace

TEST(DedicatedCardPrint, TheThreeCardsTitlesCaptionsAndValues)
{
    const struct {
        EquipmentCardKind kind;
        QString title;
        QString numberCaption;
        QString nameCaption;
    } cases[] = {
        {EquipmentCardKind::Dedicated, QStringLiteral("专用设备管理卡"), QStringLiteral("设备编号"), QStringLiteral("设备名称")},
        {EquipmentCardKind::NonLethal, QStringLiteral("非杀伤性武器、警械具管理卡"), QStringLiteral("编    号"),
         QStringLiteral("名    称")},
        {EquipmentCardKind::Firearms, QStringLiteral("枪支弹药管理卡"), QStringLiteral("枪   号"), QStringLiteral("枪支名称")},
    };
    for (const auto &c : cases) {
        const QStringList lines = printedLines(c.kind, values());
        const QString text = lines.join(QLatin1Char('\n'));
        EXPECT_EQ(lines.value(0).trimmed(), c.title);
        EXPECT_TRUE(text.contains(QStringLiteral("单位：第一中学"))) << text;
        // Both numbers share one line. For the dedicated card it must read "分 类 号 470101 设备编号
        // Q0007"; the caption is simplified because lineOf has already collapsed the runs of
        // spaces.
        EXPECT_EQ(lineOf(lines, QStringLiteral("分 类 号")),
                  QStringLiteral("分 类 号 470101 ") + c.numberCaption.simplified() + QStringLiteral(" Q0007"))
            << c.title;
        EXPECT_TRUE(text.contains(c.nameCaption)) << c.title;
        EXPECT_TRUE(lineOf(lines, QStringLiteral("金    额")).contains(QStringLiteral("1200.50"))) << "the price as typed";
        EXPECT_TRUE(lineOf(lines, QStringLiteral("数    量")).contains(QStringLiteral("数 量 2"))) << text;
        EXPECT_TRUE(lineOf(lines, QStringLiteral("摘    要")).contains(QStringLiteral("配发")));
        EXPECT_EQ(lineOf(lines, QStringLiteral("制表：")), QStringLiteral("制表：张三 审核： 负责： 保管："));
        const bool firearms = c.kind == EquipmentCardKind::Firearms;
        // Comparing contains() with the flag checks both directions at once: the specification
        // must be present on two cards and absent from the firearms card, and the two ammunition
        // captions the other way round.
        EXPECT_EQ(text.contains(QStringLiteral("规    格")), !firearms) << c.title;
        EXPECT_EQ(text.contains(QStringLiteral("7.62mm")), !firearms) << c.title;
        EXPECT_EQ(text.contains(QStringLiteral("子弹品名")), firearms) << c.title;
        EXPECT_EQ(text.contains(QStringLiteral("弹迹检验")), firearms) << c.title;
    }
}

TEST(DedicatedCardPrint, FirearmsCardPrintsTheBulletsAndTheBallisticCheck)
{
    CardPrintValues v = values();
    QStringList lines = printedLines(EquipmentCardKind::Firearms, v);
    EXPECT_TRUE(lineOf(lines, QStringLiteral("子弹品名")).endsWith(QStringLiteral("子弹品名 六四弹")));
    EXPECT_EQ(lineOf(lines, QStringLiteral("弹迹检验")), QStringLiteral("弹数(枚) 20 弹迹检验 已"));
    // Besides 否, an empty zd1 must also print 未: a check nobody recorded does not count as done.
    for (const char16_t *zd1 : {u"否", u""}) {
        v.card.set(QStringLiteral("zd1"), QString::fromUtf16(zd1));
        lines = printedLines(EquipmentCardKind::Firearms, v);
        EXPECT_EQ(lineOf(lines, QStringLiteral("弹迹检验")), QStringLiteral("弹数(枚) 20 弹迹检验 未"));
    }
}

}  // namespace quorin::equipment
