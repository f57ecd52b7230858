// The furniture cards printed from the register: the management card and the addition voucher
// under their titles with the unit line and the keeper's place blank, the inventory card with the
// brand beside 品牌, its funding tick and the card's ".jpg" picture.

#include <QDate>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FurnitureDb.h"
#include "PrintedCells.h"
#include "assets/furniture/logic/FurniturePrints.h"
#include "core/settings/Settings.h"

namespace quorin::furniture::test {

namespace {

using assets::test::ExpectCells;

// Lays out the three furniture prints from a set of field texts and inspects the resulting
// document without a printer. The field values come from card() and not from a stored card, while
// the unit's name is read from the department table. The tests look at the loose texts of a page,
// at pairs of label and value cells, and at the number of images. The program directory points to
// a temporary one, because the inventory card looks there for its picture.
class FurniturePrints : public FurnitureDb {
protected:
    void SetUp() override
    {
        FurnitureDb::SetUp();
        previous = ProgramDir();
        SetProgramDir(dir.path());
        // Has no condition, so U1 gets this name whatever other departments the table holds. The
        // unit line is compared with it.
        db().execute(QStringLiteral("update department set name='第一中学', state1='1'"));
    }
    // Puts the process-wide program directory back before the temporary one is deleted along with
    // the fixture.
    void TearDown() override { SetProgramDir(previous); }

    // Builds a new set on each call, so a test can change its copy without affecting others. The
    // price is the amount for all 12 pieces and is printed as it stands.
    static QHash<QString, QString> card()
    {
        return {{"fitmentno", QStringLiteral("20240007")}, {"classifyno", QStringLiteral("903000")},
                {"name", QStringLiteral("靠背椅")},       {"brand_name", QStringLiteral("华美")},
                {"specify", QStringLiteral("HM-2")},     {"specs", QStringLiteral("45cm")},
                {"num", QStringLiteral("12")},            {"units", QStringLiteral("把")},
                {"price", QStringLiteral("1440")},        {"voucher", QStringLiteral("记-9")},
                {"buydate", QStringLiteral("2024-03-01")}, {"usedirection", QStringLiteral("自用")},
                {"state", QStringLiteral("在用")},        {"field2", QStringLiteral("二楼会议室")},
                {"office", QStringLiteral("00001.办公室")}, {"dutyman", QStringLiteral("王五")},
                {"username", QStringLiteral("赵六")},     {"account", QStringLiteral("李四")},
                {"abstract", QStringLiteral("新购")}};
    }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(FurniturePrints, TheManagementCardAndTheVoucherShareOneLayout)
{
    for (const auto &[kind, title] : {std::pair{FurniturePrint::ManagementCard, u"家具管理卡"},
                                      std::pair{FurniturePrint::AdditionVoucher, u"家具增加单"}}) {
        SCOPED_TRACE(QString::fromUtf16(title).toStdString());
        const report::LaidOutDocument document = FurniturePrintDocument(db(), QStringLiteral("U1"), kind, card(), QStringLiteral("张三"));
        // Stops the test if there is not exactly one page, since all that follows reads page 0.
        ASSERT_EQ(document.pageCount(), 1);
        const QStringList texts = document.texts(0);
        EXPECT_EQ(texts.first(), QString::fromUtf16(title));
        // The list is searched for a whole entry, so the label and the unit's name must form one
        // text exactly like this.
        EXPECT_TRUE(texts.contains(QStringLiteral("单位：第一中学")));
        ExpectCells(document, {{u"分 类 号", u"903000"}, {u"家具编号", u"20240007"}, {u"使用方向", u"自用"},
                               {u"家具名称", u"靠背椅"}, {u"购置日期", u"2024-03-01"}, {u"型    号", u"HM-2"},
                               {u"规 格", u"45cm"}, {u"领用部门", u"00001.办公室"}, {u"现    状", u"在用"},
                               {u"凭证号", u"记-9"}, {u"数  量", u"12"}, {u"计    量", u"把"}, {u"金    额", u"1440"},
                               {u"购 置 人", u"赵六"}, {u"验 收 人", u"李四"}, {u"保 管 人", u"王五"}, {u"摘 要", u"新购"}});
        // The preparer's name is the last argument of the call. The other two signatures stay open
        // to be filled in by hand.
        for (const char16_t *signature : {u"制表：张三", u"审核：", u"负责："})
            EXPECT_TRUE(texts.contains(QString::fromUtf16(signature)));
        EXPECT_FALSE(texts.contains(QStringLiteral("保管：")));
    }
    // empty fields print the layout with empty values
    const report::LaidOutDocument empty = FurniturePrintDocument(db(), QStringLiteral("U1"), FurniturePrint::AdditionVoucher, {}, {});
    // A card without any fields is not refused: the title and labels are printed and the values
    // stay empty.
    EXPECT_EQ(empty.texts(0).first(), QStringLiteral("家具增加单"));
    ExpectCells(empty, {{u"家具编号", u""}, {u"金    额", u""}});
}

TEST_F(FurniturePrints, TheInventoryCardPrintsTheBrandTheFundingTickAndTheJpgPicture)
{
    // Handed in as the day of printing, so the date on the card does not depend on the clock.
    const QDate today(2024, 5, 6);
    QHash<QString, QString> values = card();
    const report::LaidOutDocument document =
        FurniturePrintDocument(db(), QStringLiteral("U1"), FurniturePrint::InventoryCard, values, {}, today);
    EXPECT_EQ(document.title, QStringLiteral("资产清查卡片"));
    EXPECT_EQ(document.texts(0).first(), QStringLiteral("家具用具及其他类"));
    EXPECT_TRUE(document.texts(0).contains(QStringLiteral("2024-05-06")));
    // The card has no zd1, and the tick then stands at 财政性资金. The way of acquiring and the
    // depreciation method are printed though card() has no such fields. The user is the dutyman
    // 王五, not the username 赵六.
    ExpectCells(document, {{u"固定资产编号", u"20240007"}, {u"分类代码", u"903000"}, {u"名        称", u"靠背椅"},
                           {u"品        牌", u"华美"}, {u"数        量", u"12"}, {u"计量单位", u"把"},
                           {u"规格型号", u"HM-2"}, {u"会计凭证号", u"记-9"}, {u"价值类型", u""}, {u"价值(元)", u"1440"},
                           {u"财政性资金", u"√"}, {u"非财政性资金", u""}, {u"取得方式", u"购买"}, {u"取得日期", u"2024-03-01"},
                           {u"保修截止日", u""}, {u"使用状况", u"在用"}, {u"折旧方式", u"不提折旧"},
                           {u"存放地点", u"二楼会议室"}, {u"使用部门", u"00001.办公室"}, {u"使  用  人", u"王五"},
                           {u"备        注", u"新购"}});
    // With this source of funds the tick moves to the other box, so one of the two is ticked in
    // either case.
    values.insert(QStringLiteral("zd1"), QStringLiteral("自筹"));
    ExpectCells(FurniturePrintDocument(db(), QStringLiteral("U1"), FurniturePrint::InventoryCard, values, {}, today),
                {{u"财政性资金", u""}, {u"非财政性资金", u"√"}});

    auto images = [](const report::LaidOutDocument &d) {
        int n = 0;
        // A document without pages yields an empty default page here, so the count is 0 and no
        // index goes out of range.
        for (const report::LaidOutItem &item : d.pages.value(0).items)
            n += item.kind == report::LaidOutItem::Kind::Image;
        return n;
    };
    EXPECT_EQ(images(document), 0);
    // The directory has to be made first, since saving an image does not create it.
    QDir().mkpath(ProgramPath(QStringLiteral("jjtx")));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    // the .gif alone is not the inventory card's picture
    ASSERT_TRUE(picture.save(ProgramPath(QStringLiteral("jjtx/20240007.gif")), "PNG"));
    EXPECT_EQ(images(FurniturePrintDocument(db(), QStringLiteral("U1"), FurniturePrint::InventoryCard, values, {}, today)), 0);
    ASSERT_TRUE(picture.save(ProgramPath(QStringLiteral("jjtx/20240007.jpg")), "JPG"));
    // The .gif is still there, so a count of exactly 1 shows that the .jpg is used and the other
    // is not added.
    EXPECT_EQ(images(FurniturePrintDocument(db(), QStringLiteral("U1"), FurniturePrint::InventoryCard, values, {}, today)), 1);
}

}  // namespace

}  // namespace quorin::furniture::test
