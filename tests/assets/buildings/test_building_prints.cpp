// The three prints of the building editor: the management card and the addition slip (one
// layout, their own titles, the unit line only when the unit prints its name) and the inventory
// card (its fixed texts, the funding tick and the card's picture from fwtx).
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include "BuildingsDb.h"
#include "PrintedCard.h"
#include "assets/buildings/logic/BuildingPrints.h"
#include "core/settings/Settings.h"

namespace quorin::buildings::test {

namespace {

// Fixture for the prints. The card is passed as a hash of field texts and is not stored as a
// house; what the tests set up in the database is the department row, whose state1 decides whether
// the unit line is printed.
class BuildingPrints : public BuildingsDb {
protected:
    void SetUp() override
    {
        BuildingsDb::SetUp();
        // Leaves exactly one department, so the unit name printed is known and the later update
        // without a where clause changes just that row.
        db().execute(QStringLiteral("delete from department"));
        db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', '1')"));
    }

    // An unsaved card as the editor's fields hold it.
    static QHash<QString, QString> card()
    {
        // The keys are the names of the card's fields and the values are texts, printed as they
        // stand: 2500000.00 keeps its two decimals. The code also names the picture file that the
        // last test puts in the fwtx folder.
        return {{"code", "20240007"},          {"name", "实验楼"},           {"structure", "框架"},
                {"buildyear", "2019-09-01"},   {"office", "00001.办公室"},   {"engrossarea", "320.5"},
                {"uses", "教学"},              {"floor", "5"},               {"buildarea", "1600"},
                {"outlaysource", "财政拨款"},  {"accountdate", "2020-06-30"}, {"usearea", "1400"},
                {"housecard", "房证-118"},     {"voucher", "记-42"},         {"optiondate", "2024-03-05"},
                {"dutyman", "王五"},           {"total", "2500000.00"},      {"field2", "东校区3号"},
                {"abstract", "新建"},          {"classifyno", "023100"},     {"usestate", "在用"}};
    }
};

TEST_F(BuildingPrints, TheManagementCardAndTheAdditionSlipPrintTheCardUnderTheirTitles)
{
    const struct {
        BuildingPrint kind;
        const char16_t *title;
    } kinds[] = {{BuildingPrint::ManagementCard, u"房屋管理卡"}, {BuildingPrint::AdditionSlip, u"房屋增加单"}};
    // Both kinds must print the same cells, so one list serves both passes. The spaces inside
    // captions such as 结  构 are part of the printed text and must match exactly.
    const std::initializer_list<PrintedCell> cells{
        {u"房屋编号", u"20240007"},   {u"房屋名称", u"实验楼"},     {u"结  构", u"框架"},         {u"建筑年代", u"2019-09-01"},
        {u"使用部门", u"00001.办公室"}, {u"占地面积", u"320.5"},    {u"用    途", u"教学"},       {u"层  数", u"5"},
        {u"建筑面积", u"1600"},       {u"经费来源", u"财政拨款"},   {u"竣工日期", u"2020-06-30"}, {u"使用面积", u"1400"},
        {u"房产证号", u"房证-118"},   {u"凭 证 号", u"记-42"},      {u"登记日期", u"2024-03-05"}, {u"责 任 人", u"王五"},
        {u"造    价", u"2500000.00"}, {u"座落地址", u"东校区3号"},  {u"摘 要", u"新建"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(QString::fromUtf16(k.title).toStdString());
        const report::LaidOutDocument document = BuildingPrintDocument(db(), QString(), k.kind, card(), QStringLiteral("张三"));
        ASSERT_EQ(document.pageCount(), 1);
        const QStringList texts = document.texts(0);
        // The title has to be the first text laid out on the page; it is also the only expectation
        // here that differs between the two kinds.
        EXPECT_EQ(texts.first(), QString::fromUtf16(k.title));
        EXPECT_TRUE(texts.contains(QStringLiteral("单位：第一中学")));
        ExpectCells(document, cells);
        // Only 制表 carries a name, the one passed to the call. The other three are captions left
        // open for a signature.
        for (const char16_t *signature : {u"制表：张三", u"审核：", u"负责：", u"保管："})
            EXPECT_TRUE(texts.contains(QString::fromUtf16(signature))) << QString::fromUtf16(signature).toStdString();
    }
}

TEST_F(BuildingPrints, TheUnitLineAppearsOnlyWhenTheUnitPrintsItsName)
{
    // The last value has a trailing space and still counts as 1, so the three passes expect no
    // line, no line and then the line.
    for (const char *state1 : {"0", "", "1 "}) {
        SCOPED_TRACE(state1);
        db().execute(QStringLiteral("update department set state1=?"), {QString::fromLatin1(state1)});
        const bool printed = QString::fromLatin1(state1).trimmed() == QLatin1String("1");
        for (BuildingPrint kind : {BuildingPrint::ManagementCard, BuildingPrint::AdditionSlip}) {
            const QString text = BuildingPrintDocument(db(), QString(), kind, card(), QStringLiteral("张三")).toPlainText();
            EXPECT_EQ(text.contains(QStringLiteral("单位：第一中学")), printed);
            // Looking for the bare caption as well catches a line printed with no name behind it,
            // which the check above would miss.
            EXPECT_EQ(text.contains(QStringLiteral("单位：")), printed);
        }
    }
}

TEST_F(BuildingPrints, TheInventoryCardPrintsItsFixedTextsAndTheCardsValues)
{
    const report::LaidOutDocument document = BuildingPrintDocument(db(), QString(), BuildingPrint::InventoryCard, card(), QStringLiteral("张三"));
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.texts(0).first(), QStringLiteral("房屋建筑物"));
    // The document's own title differs from the heading printed on the page, so the two are
    // checked separately.
    EXPECT_EQ(document.title, QStringLiteral("资产清查卡片"));
    // An empty value means the caption is printed with a blank beside it, because the card has no
    // such field. 不提折旧 is fixed text, as no field of card() supplies it. The usearea 1400 appears
    // twice, under 使用面积 and 自用. The date put into use comes from buildyear, the completion date
    // from accountdate.
    ExpectCells(document, {
        {u"固定资产编号", u"20240007"}, {u"分类代码", u"023100"},       {u"名称", u"实验楼"},       {u"建筑结构", u"框架"},
        {u"建筑面积(m)", u"1600"},      {u"使用面积(m)", u"1400"},     {u"地下面积(m)", u""},      {u"会议室(m)", u""},
        {u"机房(m)", u""},              {u"折旧状态", u"不提折旧"},     {u"使用状况", u"在用"},     {u"取得方式", u""},
        {u"价值类型", u""},             {u"会计凭证号", u"记-42"},      {u"峻工时间", u"2020-06-30"}, {u"价值(元)", u"2500000.00"},
        {u"出租单位", u""},             {u"自用(m)", u"1400"},          {u"后勤(m)", u""},           {u"投入本单\n位使用时间", u"2019-09-01"},
        {u"座落位置", u"东校区3号"},     {u"管理部门", u"00001.办公室"}, {u"备 注", u"新建"},
    });
    const QStringList texts = document.texts(0);
    for (const char16_t *fixed : {u"其中", u"经费来源", u"图片浏览", u"制表人：", u"管理人：", u"审核人："})
        EXPECT_TRUE(texts.contains(QString::fromUtf16(fixed))) << QString::fromUtf16(fixed).toStdString();
    // SetUp leaves state1 at 1, so the missing line comes from the kind of print and not from the
    // unit's setting.
    EXPECT_FALSE(document.toPlainText().contains(QStringLiteral("单位：")));
}

TEST_F(BuildingPrints, TheFundingTickStandsBesidePublicFundsUnlessTheCardWasFundedOtherwise)
{
    // An empty source ticks public funds like 财政拨款 does, while any other text tried here, even 其他,
    // ticks self-raised.
    const struct {
        const char16_t *source;
        const char16_t *publicFunds;
        const char16_t *selfRaised;
    } cases[] = {{u"财政拨款", u"√", u""}, {u"", u"√", u""}, {u"自筹资金", u"", u"√"}, {u"其他", u"", u"√"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.source).toStdString());
        QHash<QString, QString> house = card();
        house.insert(QStringLiteral("outlaysource"), QString::fromUtf16(c.source));
        const report::LaidOutDocument document = BuildingPrintDocument(db(), QString(), BuildingPrint::InventoryCard, house, {});
        // Both places are checked in each case, so a print with two ticks or none fails.
        EXPECT_EQ(ValueBeside(document, QStringLiteral("财政性资金")), QString::fromUtf16(c.publicFunds));
        EXPECT_EQ(ValueBeside(document, QStringLiteral("自筹")), QString::fromUtf16(c.selfRaised));
    }
}

TEST_F(BuildingPrints, TheInventoryCardShowsTheCardsPictureFromTheProgramFolderWhenThereIsOne)
{
    auto images = [](const report::LaidOutDocument &document) {
        QList<QImage> found;
        // value(0) gives an empty page instead of failing when the document has none. The loop
        // binds to a member of that temporary page, which keeps the page alive until the loop
        // ends.
        for (const report::LaidOutItem &item : document.pages.value(0).items)
            if (item.kind == report::LaidOutItem::Kind::Image)
                found << item.image;
        return found;
    };
    ASSERT_TRUE(QDir().mkpath(ProgramPath(QStringLiteral("fwtx"))));
    const QString jpg = ProgramPath(QStringLiteral("fwtx/20240007.jpg"));
    const QString gif = ProgramPath(QStringLiteral("fwtx/20240007.gif"));
    // Files left by an interrupted run would spoil the first expectation. The result is ignored
    // because remove() returns false when there is no such file.
    QFile::remove(jpg);
    QFile::remove(gif);

    // no picture file: an empty picture area
    EXPECT_TRUE(images(BuildingPrintDocument(db(), QString(), BuildingPrint::InventoryCard, card(), {})).isEmpty());

    // a file that is no picture leaves the area empty too
    {
        // The inner block matters: the file is flushed and closed when broken goes out of scope,
        // before the print reads it.
        QFile broken(jpg);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }
    EXPECT_TRUE(images(BuildingPrintDocument(db(), QString(), BuildingPrint::InventoryCard, card(), {})).isEmpty());

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(jpg, "JPG"));
    const QList<QImage> shown = images(BuildingPrintDocument(db(), QString(), BuildingPrint::InventoryCard, card(), {}));
    ASSERT_EQ(shown.size(), 1);
    // JPEG is lossy, so the size is compared and not the pixels. It must still be 40 by 30, which
    // means the layout keeps the picture in its own resolution.
    EXPECT_EQ(shown.first().size(), QSize(40, 30));
    // With the .jpg gone, the picture expected next can only come from the .gif.
    QFile::remove(jpg);

    // a .gif when there is no .jpg (Qt writes no GIF: the file holds PNG data, read by its content)
    ASSERT_TRUE(picture.save(gif, "PNG"));
    EXPECT_EQ(images(BuildingPrintDocument(db(), QString(), BuildingPrint::InventoryCard, card(), {})).size(), 1);
    // The program folder outlives the test, so the picture is removed for the tests and runs that
    // follow.
    QFile::remove(gif);
}

}  // namespace

}  // namespace quorin::buildings::test
