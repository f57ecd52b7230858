// TFrm_fwk "房屋及室外构筑物管理卡": the live building or structure cards of every unit chosen by
// registration dates or by codes, and their three card layouts, which follow the kind of card the
// query ran for.
#include "ui/forms/DateInput.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "BuildingsDb.h"
#include "FormDriver.h"
#include "PrintedCard.h"
#include "assets/buildings/BuildingsModule.h"
#include "assets/buildings/forms/Frm_fwk.h"
#include "ui/grid/DataGrid.h"

namespace quorin::buildings::test {

namespace {

// Fixture for the card list form. Its six rows are picked so that each condition of the query has
// a row that passes and one that must stay out. The expected codes below depend on this exact set,
// so a new row here changes the results of the wide ranges A to Z.
class BuildingCardsForm : public BuildingsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        // The database comes first because startForms is handed db() and the session. The rows
        // follow, so they are in place before a test opens its form.
        BuildingsDb::SetUp();
        startForms(db(), session);
        // One row alone is left in department, so the name printed for U1 can only be this one.
        // Its state1 of '1' lets the unit line print; the unit line test below switches it to '0'.
        db().execute(QStringLiteral("delete from department"));
        db().execute(QStringLiteral("insert into department (name, state1) values ('第一中学', '1')"));
        // Deleting before the insert keeps a leftover U2 row from doubling the name. TearDown
        // deletes the row again.
        db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
        db().execute(QStringLiteral("insert into hzfmb (dwdm, a1) values ('U2', '第二中学')"));
        // Nearly every value here is different, so a cell printed under the wrong caption shows
        // up. Values expected later but not given here, such as 教学楼 or 砖混, have to come from what
        // storeHouse fills in itself.
        storeHouse(QStringLiteral("H1"), QStringLiteral("U1"),
                   {{"field1", "东校区"}, {"field2", "东路1号"}, {"outlaysource", "财政拨款"}, {"housecard", "证1"},
                    {"voucher", "记1"}, {"dutyman", "王五"}, {"abstract", "主楼"}, {"account", "财务处"},
                    {"glclass", "一级"}, {"optioner", "张三"}});
        // The one card with its own registration date, which lets a range of a single day pick it
        // alone. Its office uses "、" between code and name.
        storeHouse(QStringLiteral("H2"), QStringLiteral("U2"),
                   {{"name", "办公楼"}, {"office", "00003、教务处"}, {"optiondate", "2023-01-10"}});
        // A structure reuses columns of a building: usearea holds the quantity, field3 its unit of
        // measure and housecard the plot. The structure card test checks each under its own
        // caption.
        storeHouse(QStringLiteral("S1"), QStringLiteral("U1"),
                   {{"zd1", "构筑物"}, {"name", "水塔"}, {"classifyno", "031100"}, {"office", "00002、财务处"},
                    {"field3", "座"}, {"usearea", 2.0}, {"total", 35000.5}, {"housecard", "宗地7"}});
        // This card and the next two have codes between A and Z, so the code range cannot keep
        // them out of a list. Only the tests of kind and state can.
        storeHouse(QStringLiteral("N1"), QStringLiteral("U1"), {{"zd1", QVariant()}});   // of no kind
        storeHouse(QStringLiteral("D1"), QStringLiteral("U1"), {{"state", "1"}});         // disposed
        storeHouse(QStringLiteral("P2"), QStringLiteral("U1"), {{"state", "2"}});         // stocktaking loss
    }
    void TearDown() override
    {
        db().execute(QStringLiteral("delete from hzfmb where dwdm='U2'"));
        stopForms();
    }

    // Reads the codes from the grid, not from the database, so it shows what the operator sees.
    // Sorting makes the comparison independent of the order in which the query returns the cards.
    static QStringList listedCodes(const TFrm_fwk &form)
    {
        QStringList codes;
        for (int row = 0; row < form.rowCount(); ++row)
            codes << form.DBGrid1->value(row, QStringLiteral("code")).toString();
        std::sort(codes.begin(), codes.end());
        return codes;
    }

    // Opens a form and runs one query by code range, with both ends included. The caller owns the
    // form, and the kind that the query ran for stays in force for its cards until BitBtn5 is
    // clicked again.
    std::unique_ptr<TFrm_fwk> queried(bool structures, const QString &from, const QString &to)
    {
        auto form = open<TFrm_fwk>();
        (structures ? form->RadioButton4 : form->RadioButton3)->setChecked(true);
        form->RadioButton2->setChecked(true);
        type(form->startcode, from);
        type(form->endcode, to);
        click(form.get(), "BitBtn5");
        return form;
    }
};

// One form serves every case, so each query also has to replace the result of the one before. The
// case that finds nothing follows one that listed H1 and so proves that the list is emptied.
TEST_F(BuildingCardsForm, SelectsTheLiveCardsOfOneKindByRegistrationDatesOrCodes)
{
    auto form = open<TFrm_fwk>();
    EXPECT_TRUE(form->RadioButton3->isChecked());
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_EQ(form->startdate->date(), QDate(1999, 12, 25));
    EXPECT_EQ(form->enddate->date(), QDate::currentDate());
    // Opening the form runs no query, although the kind and the dates already have usable
    // defaults.
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_FALSE(form->BitBtn6->isVisible());
    EXPECT_FALSE(form->BitBtn2->isVisible());

    // An empty end means today in the date cases, where the loop fills it in. In the code cases it
    // is typed as it stands, and the form must take it literally: from A to an empty end lists no
    // card, while an empty start up to H1 lists H1.
    const struct {
        const char *name;
        bool structures;
        bool byCode;
        const char *from;
        const char *to;
        QStringList codes;
    } cases[] = {
        {"every registration date: buildings of every unit", false, false, "1999-12-25", "", {"H1", "H2"}},
        {"dates include both ends", false, false, "2023-01-10", "2023-01-10", {"H2"}},
        {"structures by date", true, false, "1999-12-25", "", {"S1"}},
        {"every code: buildings, not the card of no kind", false, true, "A", "Z", {"H1", "H2"}},
        {"code range includes both ends", false, true, "H1", "H2", {"H1", "H2"}},
        {"empty start: every code up to the end", false, true, "", "H1", {"H1"}},
        {"empty end: nothing", false, true, "A", "", {}},
        {"structures by code", true, true, "A", "Z", {"S1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        (c.structures ? form->RadioButton4 : form->RadioButton3)->setChecked(true);
        (c.byCode ? form->RadioButton2 : form->RadioButton1)->setChecked(true);
        // Only the inputs of the chosen mode are set. The others keep what an earlier case left
        // there, so the radio button alone must decide which range counts.
        if (c.byCode) {
            type(form->startcode, QString::fromLatin1(c.from));
            type(form->endcode, QString::fromLatin1(c.to));
        } else {
            form->startdate->setDate(QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate));
            form->enddate->setDate(*c.to ? QDate::fromString(QString::fromLatin1(c.to), Qt::ISODate) : QDate::currentDate());
        }
        click(form.get(), "BitBtn5");
        EXPECT_EQ(listedCodes(*form), c.codes);
    }
    const QStringList shown{"code", "name", "structure", "buildyear", "office", "floor", "engrossarea", "buildarea",
                            "usearea", "uses", "outlaysource", "housecard", "voucher", "accountdate", "optiondate",
                            "dutyman", "total", "optioner", "abstract", "zd2", "zd3"};
    for (const QString &field : shown)
        EXPECT_TRUE(form->DBGrid1->isColumnVisible(field)) << field.toStdString();
    // The list hides these two columns, yet the stub prints them: 一级 and 财务处 for H1. They must
    // therefore stay in the query.
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("glclass")));
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("account")));
}

// Both buildings are printed in one document, one of each unit, so a value taken from the wrong
// card or the wrong unit is noticed.
TEST_F(BuildingCardsForm, TheBuildingCardPrintsEachCardsValuesAndOnlyTheDepartmentsName)
{
    auto form = queried(false, QStringLiteral("H1"), QStringLiteral("H2"));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.modal.last());
    const report::LaidOutDocument &cards = documents.previewed.last();
    EXPECT_EQ(cards.allTexts().count(QStringLiteral("房屋管理卡")), 2);
    // each card names the unit whose card it is
    EXPECT_EQ(cards.allTexts().count(QStringLiteral("单位：第一中学")), 1);
    EXPECT_EQ(cards.allTexts().count(QStringLiteral("单位：第二中学")), 1);
    // The cards may come in either order, so the position of H1 is looked up before the codes are
    // sorted for the comparison. If H2 is printed first, h1 is 1 and the card of H2 is at 1 - h1 =
    // 0.
    QStringList codes = ValuesBeside(cards, QStringLiteral("房屋编号"));
    const int h1 = codes.value(0) == QLatin1String("H1") ? 0 : 1;
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (QStringList{"H1", "H2"}));
    // The department appears without its code, and whole numbers without decimals: the cost is
    // 10000. The row of H2 further down checks that an unset value prints as an empty cell.
    ExpectCells(cards, {
        {u"房屋名称", u"教学楼"}, {u"结构", u"砖混"},       {u"建筑年代", u"2022-05-01"}, {u"使用部门", u"办公室"},
        {u"占地面积", u"100"},    {u"用   途", u"办公"},    {u"层数", u"3"},              {u"建筑面积", u"800"},
        {u"经费来源", u"财政拨款"}, {u"竣工日期", u"2022-05-01"}, {u"使用面积", u"700"},  {u"房 产 证", u"证1"},
        {u"凭 证 号", u"记1"},    {u"登记日期", u"2022-05-01"}, {u"责任人", u"王五"},     {u"造    价", u"10000"},
        {u"座落地址", u"东路1号"}, {u"二级部门", u"东校区"}, {u"摘 要", u"主楼"},
    }, h1);
    // the structure editor's separator "、" is read the same way
    ExpectCells(cards, {{u"使用部门", u"教务处"}, {u"房屋名称", u"办公楼"}, {u"经费来源", u""}}, 1 - h1);
    // The count compares whole texts, so a signature caption with a name behind it would not
    // match. Two of each means one per card.
    for (const char16_t *signature : {u"制表：", u"审核：", u"负责：", u"保管："})
        EXPECT_EQ(cards.allTexts().count(QString::fromUtf16(signature)), 2) << QString::fromUtf16(signature).toStdString();

    // Printing has to give the same texts in the same order as the preview, with no new query
    // between them.
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(documents.printed.last().allTexts(), cards.allTexts());
}

TEST_F(BuildingCardsForm, TheStructureCardPrintsItsOwnCaptions)
{
    auto form = queried(true, QStringLiteral("S1"), QStringLiteral("S1"));
    ASSERT_TRUE(form->previewCards());
    const report::LaidOutDocument &card = documents.previewed.last();
    EXPECT_TRUE(card.allTexts().contains(QStringLiteral("室外构筑物管理卡")));
    EXPECT_FALSE(card.allTexts().contains(QStringLiteral("房屋管理卡")));
    // Follows the reused columns of S1: usearea 2.0 prints as quantity "2", field3 as 座 and
    // housecard as 宗地7. The cost keeps its fraction as 35000.5 without padding, and columns
    // without a value give empty cells.
    ExpectCells(card, {
        {u"分 类 号", u"031100"}, {u"编号", u"S1"},          {u"构筑物名称", u"水塔"},   {u"建置年代", u"2022-05-01"},
        {u"使用部门", u"财务处"}, {u"结构", u"砖混"},        {u"占地面积", u"100"},      {u"用  途", u"办公"},
        {u"计  量", u"座"},       {u"经费来源", u""},        {u"数  量", u"2"},          {u"造  价", u"35000.5"},
        {u"凭 证 号", u""},       {u"登记日期", u"2022-05-01"}, {u"责任人", u""},         {u"竣工日期", u"2022-05-01"},
        {u"建置宗地", u"宗地7"},  {u"二级部门", u""},        {u"备  注", u""},
    });
}

// The form has to remember the kind at query time. Otherwise building rows could be printed on the
// structure layout as soon as the operator touched the radio buttons.
TEST_F(BuildingCardsForm, TheCardsFollowTheKindTheQueryRanForNotTheChoiceAtPrintTime)
{
    auto form = queried(false, QStringLiteral("H1"), QStringLiteral("H1"));
    // The choice changes here but no query runs, so the preview must still use the building
    // layout.
    form->RadioButton4->setChecked(true);
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QStringList texts = documents.previewed.last().allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("房屋管理卡")));
    EXPECT_FALSE(texts.contains(QStringLiteral("室外构筑物管理卡")));
    EXPECT_EQ(ValueBeside(documents.previewed.last(), QStringLiteral("房屋编号")), QStringLiteral("H1"));

    // the next query runs for the kind chosen now
    type(form->startcode, QStringLiteral("A"));
    type(form->endcode, QStringLiteral("Z"));
    click(form.get(), "BitBtn5");
    // The range A to Z would list H1 and H2 if the query still used the old kind. S1 alone shows
    // that it read the new choice.
    ASSERT_EQ(listedCodes(*form), QStringList{QStringLiteral("S1")});
    // The same check in the other direction: buildings are chosen again, but the rows and the
    // layout stay those of the structure query.
    form->RadioButton3->setChecked(true);
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_TRUE(documents.printed.last().allTexts().contains(QStringLiteral("室外构筑物管理卡")));
}

// The stub keeps the building title and captions even with the structure button checked. Unlike
// the card, it shows the code of the department, 00001, and not its name.
TEST_F(BuildingCardsForm, TheStubPrintsTheDepartmentCodeAndItsEdgeWhateverTheKind)
{
    auto form = queried(false, QStringLiteral("H1"), QStringLiteral("H1"));
    form->RadioButton4->setChecked(true);
    ASSERT_TRUE(form->previewStubs());
    const report::LaidOutDocument &stub = documents.previewed.last();
    EXPECT_TRUE(stub.allTexts().contains(QStringLiteral("房屋管理卡")));
    EXPECT_TRUE(stub.allTexts().contains(QStringLiteral("单位：第一中学")));
    ExpectCells(stub, {
        {u"单位编号", u"00001"},   {u"房屋编号", u"H1"},     {u"分 类 号", u"023100"},   {u"房屋名称", u"教学楼"},
        {u"结  构", u"砖混"},      {u"建筑年代", u"2022-05-01"}, {u"用    途", u"办公"}, {u"层  数", u"3"},
        {u"报帐部门", u"财务处"},  {u"报帐日期", u"2022-05-01"}, {u"房产证", u"证1"},    {u"占地面积", u"100"},
        {u"建筑面积", u"800"},     {u"使用面积", u"700"},    {u"金  额", u"10000"},      {u"管理级别", u"一级"},
        {u"经费来源", u"财政拨款"}, {u"凭证号", u"记1"},     {u"摘    要", u"主楼"},      {u"负责人:", u"王五"},
        {u"录入员：", u"张三"},    {u"登记日期:", u"2022-05-01"},
    });
    const QStringList texts = stub.allTexts();
    // The edge caption is printed one character per text. Each search starts behind the last hit,
    // so the characters must appear in this order. A missing one gives -1, which fails the check
    // and starts the next search from the beginning.
    const QString edge = QStringLiteral("保管单位帐卡存根");
    int last = -1;
    for (const QChar ch : edge) {
        const int at = int(texts.indexOf(QString(ch), last + 1));
        EXPECT_GT(at, last) << QString(ch).toStdString();
        last = at;
    }
    ASSERT_TRUE(form->printStubs());
    EXPECT_EQ(documents.printed.size(), 1);
}

// Without rows, previews and prints are left out silently: no document and no message. The range X
// to Y is a valid query that matches none of the fixture's codes.
TEST_F(BuildingCardsForm, NothingPrintsBeforeAQueryOrAfterOneThatFoundNothing)
{
    auto form = open<TFrm_fwk>();
    click(form.get(), "BitBtn4");
    click(form.get(), "BitBtn3");
    EXPECT_FALSE(form->previewStubs());
    form->RadioButton2->setChecked(true);
    type(form->startcode, QStringLiteral("X"));
    type(form->endcode, QStringLiteral("Y"));
    click(form.get(), "BitBtn5");
    click(form.get(), "BitBtn4");
    click(form.get(), "BitBtn3");
    EXPECT_TRUE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.printed.isEmpty());
    EXPECT_TRUE(op.messages.isEmpty());
}

// The same form prints three times while state1 goes from '0' to '1' and back. The second preview
// proves that the setting is read again at print time, the third that a unit line once shown is
// not taken away.
TEST_F(BuildingCardsForm, TheUnitLineAppearsWhenTheUnitPrintsItsNameAndThenStays)
{
    db().execute(QStringLiteral("update department set state1='0'"));
    auto form = queried(false, QStringLiteral("H1"), QStringLiteral("H1"));
    click(form.get(), "BitBtn4");
    // This looks for the caption anywhere in the text, so a unit line with an empty or wrong name
    // would fail too. The later checks compare the whole line.
    EXPECT_FALSE(documents.previewed.last().toPlainText().contains(QStringLiteral("单位：")));
    db().execute(QStringLiteral("update department set state1='1'"));
    click(form.get(), "BitBtn4");
    EXPECT_TRUE(documents.previewed.last().allTexts().contains(QStringLiteral("单位：第一中学")));
    db().execute(QStringLiteral("update department set state1='0'"));
    click(form.get(), "BitBtn4");
    EXPECT_TRUE(documents.previewed.last().allTexts().contains(QStringLiteral("单位：第一中学")));
}

TEST_F(BuildingCardsForm, TheMainWindowOpensItAsBuildingAndStructureCards)
{
    ui::CommandRegistry registry;
    buildingsModule().registerCommands(registry);
    const ui::Command *command = registry.find(QStringLiteral("N130"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->caption, QStringLiteral("房屋及构筑物卡片"));
    EXPECT_EQ(command->group, QStringLiteral("房屋管理"));
    // The command must open without a default unit, which fits a query that covers the cards of
    // every unit.
    EXPECT_FALSE(command->needsDefaultUnit);
    ASSERT_TRUE(command->factory);
}

}  // namespace

}  // namespace quorin::buildings::test
