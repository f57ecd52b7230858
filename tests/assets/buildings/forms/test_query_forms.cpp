// The building combined query, the room queries and their commands, driven as the operator does:
// conditions composed in the panel, the unit row chosen, the list re-read, the column choice kept
// in ptsz, the application forms of the listed or chosen cards, the room lists.
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include "BuildingsDb.h"
#include "FormDriver.h"
#include "assets/buildings/BuildingsModule.h"
#include "assets/buildings/forms/Frm_fjcx.h"
#include "assets/buildings/forms/Frm_fjdxcx.h"
#include "assets/buildings/forms/Frm_fwcx.h"
#include "assets/common/forms/QueryConditionPanel.h"
#include "core/data/DataModule.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::buildings::test {

namespace {

QStringList listedValues(ui::DataGrid *grid, const QString &field)
{
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->value(row, field).toString();
    return values;
}

}  // namespace

class BuildingQueryForms : public BuildingsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BuildingsDb::SetUp();
        for (const char *table : {"fmb", "hzfmb", "department", "ptsz", "vr_log", "userright"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        // the own unit U1 with the units U2 and U3 below it
        db().execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','1')"));
        db().execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
        for (const char *unit : {"U2", "U3"})
            db().execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh) values (?,?,'U1',?,?,'1','1')"),
                         {QString::fromLatin1(unit), QString::fromLatin1(unit), QStringLiteral("分校") + QString::fromLatin1(unit),
                          QStringLiteral("1") + QString::fromLatin1(unit)});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static void addCondition(assets::QueryConditionPanel *panel, const QString &field, const QString &op, const QString &value,
                             bool orJoined = false)
    {
        ASSERT_TRUE(panel->chooseField(field));
        panel->cboOper->setCurrentText(op);
        (orJoined ? panel->rdoOr : panel->rdoAnd)->setChecked(true);
        type(panel->edValue, value);
        click(panel, "btnAdd");
    }
    // The form listing the units below the own unit, the given row chosen.
    static void chooseUnitRow(Tfrm_fwcx &form, int row)
    {
        if (form.units->units().rowCount() < 2) {
            ASSERT_TRUE(form.units->drillDown());
        }
        form.units->grid()->setCurrentRow(row);
    }
};

// "或者" stays inside the chosen unit's cards in use; choosing another unit row and running again
// lists that unit; a quote in a value finds its card.
TEST_F(BuildingQueryForms, TheCombinedQueryListsTheChosenUnitsCardsInUse)
{
    storeHouse(QStringLiteral("A1"), QStringLiteral("U2"));
    storeHouse(QStringLiteral("B2"), QStringLiteral("U3"));
    storeHouse(QStringLiteral("C3"), QStringLiteral("U3"), {{"name", QStringLiteral("食堂")}, {"floor", 1}});
    storeHouse(QStringLiteral("D4"), QStringLiteral("U3"), {{"floor", 1}, {"state", QStringLiteral("1")}});
    storeHouse(QStringLiteral("E5"), QStringLiteral("U3"), {{"name", QStringLiteral("O'Neil楼")}});
    auto form = open<Tfrm_fwcx>();
    EXPECT_FALSE(form->pnlQuery->isVisible());
    click(form.get(), "btnQuery");
    EXPECT_TRUE(form->pnlQuery->isVisible());

    // no condition yet
    EXPECT_FALSE(form->runQuery());
    EXPECT_EQ(op.messages.value(0), QStringLiteral("条件表达式不正确,请重新定义！"));
    EXPECT_FALSE(form->actPrintSettings->isEnabled());

    addCondition(form->conditionPanel, QStringLiteral("name"), QStringLiteral("="), QStringLiteral("教学楼"));
    addCondition(form->conditionPanel, QStringLiteral("floor"), QStringLiteral("<"), QStringLiteral("2"), true);
    EXPECT_EQ(form->conditionPanel->lstConditions->count(), 2);
    chooseUnitRow(*form, 0);
    click(form->pnlQuery, "btnRun");
    EXPECT_FALSE(form->pnlQuery->isVisible());
    EXPECT_EQ(listedValues(form->DBGrid1, QStringLiteral("code")), QStringList{QStringLiteral("A1")});
    EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("合计建筑面积(平方米):800  合计金额(元):10000"));
    EXPECT_TRUE(form->actPrintSettings->isEnabled());

    chooseUnitRow(*form, 1);
    ASSERT_TRUE(form->runQuery());
    EXPECT_EQ(listedValues(form->DBGrid1, QStringLiteral("code")), (QStringList{QStringLiteral("B2"), QStringLiteral("C3")}));

    click(form->conditionPanel, "btnClear");
    addCondition(form->conditionPanel, QStringLiteral("name"), QStringLiteral("="), QStringLiteral("O'Neil楼"));
    ASSERT_TRUE(form->runQuery());
    EXPECT_EQ(listedValues(form->DBGrid1, QStringLiteral("code")), QStringList{QStringLiteral("E5")});
    EXPECT_EQ(op.messages.size(), 1);
}

// The column choice is saved in ptsz under "房屋组合查询" and comes back in the next form; without a
// saved layout 管理级别 is hidden.
TEST_F(BuildingQueryForms, TheChosenColumnsComeBackFromPtsz)
{
    storeHouse(QStringLiteral("A1"), QStringLiteral("U1"));
    const auto listAll = [](Tfrm_fwcx &form) {
        click(&form, "btnQuery");
        addCondition(form.conditionPanel, QStringLiteral("code"), QStringLiteral("like"), QStringLiteral("%"));
        ASSERT_TRUE(form.runQuery());
    };
    {
        auto form = open<Tfrm_fwcx>();
        listAll(*form);
        EXPECT_TRUE(form->DBGrid1->isColumnVisible(QStringLiteral("name")));
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("glclass")));
        form->showFieldSettings();
        ASSERT_EQ(form->chkFields->count(), 19);
        EXPECT_EQ(form->chkFields->item(2)->text(), QStringLiteral("房屋名称"));
        EXPECT_EQ(form->chkFields->item(18)->checkState(), Qt::Unchecked);
        form->chkFields->item(2)->setCheckState(Qt::Unchecked);
        form->chkFields->item(18)->setCheckState(Qt::Checked);
        ASSERT_TRUE(form->saveFieldSettings());
        EXPECT_FALSE(form->pnlFields->isVisible());
        EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("name")));
    }
    EXPECT_EQ(count(QStringLiteral("ptsz"), QStringLiteral("tname=? and islist=0 and pname=?"),
                    {QStringLiteral("房屋组合查询"), QStringLiteral("房屋名称")}),
              1);
    auto again = open<Tfrm_fwcx>();
    listAll(*again);
    EXPECT_FALSE(again->DBGrid1->isColumnVisible(QStringLiteral("name")));
    EXPECT_TRUE(again->DBGrid1->isColumnVisible(QStringLiteral("glclass")));
    EXPECT_TRUE(again->DBGrid1->isColumnVisible(QStringLiteral("code")));
}

// The application forms list the chosen cards, read again by row id, when the operator takes the
// selection, and the whole list otherwise; the printed list goes to the printer.
TEST_F(BuildingQueryForms, TheApplicationFormsPrintTheChosenOrAllListedCards)
{
    storeHouse(QStringLiteral("A1"), QStringLiteral("U1"), {{"name", QStringLiteral("甲楼")}});
    storeHouse(QStringLiteral("B2"), QStringLiteral("U1"), {{"name", QStringLiteral("乙楼")}});
    storeHouse(QStringLiteral("A1"), QStringLiteral("U2"), {{"name", QStringLiteral("外单位楼")}});
    auto form = open<Tfrm_fwcx>();
    EXPECT_FALSE(form->printApplication(assets::DisposalApplication::Disposal));   // no list yet
    click(form.get(), "btnQuery");
    addCondition(form->conditionPanel, QStringLiteral("floor"), QStringLiteral(">"), QStringLiteral("0"));
    ASSERT_TRUE(form->runQuery());
    form->DBGrid1->clearSelection();
    form->DBGrid1->selectRow(0);

    op.answers = {true, false};
    ASSERT_TRUE(form->printApplication(assets::DisposalApplication::Scrapping));
    EXPECT_EQ(op.questions.value(0), QStringLiteral("系统检测到有一条或多条记录被选中！\n是否以多选记录做打印记录"));
    QStringList texts = documents.previewed.last().allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("甲楼")));
    EXPECT_FALSE(texts.contains(QStringLiteral("乙楼")));
    EXPECT_FALSE(texts.contains(QStringLiteral("外单位楼")));
    EXPECT_TRUE(texts.contains(QStringLiteral("申报单位：（公章）第一中学")));
    EXPECT_EQ(form->StatusBar1->text(), QStringLiteral("合计建筑面积(平方米):800  合计金额(元):10000"));

    ASSERT_TRUE(form->printApplication(assets::DisposalApplication::Transfer));
    texts = documents.previewed.last().allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("甲楼")));
    EXPECT_TRUE(texts.contains(QStringLiteral("乙楼")));
    EXPECT_TRUE(texts.contains(QStringLiteral("合计建筑面积(平方米):1600  合计金额(元):20000")));

    ASSERT_TRUE(form->printList());
    texts = documents.printed.last().allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("层数 >  0")));
    EXPECT_TRUE(texts.contains(QStringLiteral("单位：第一中学")));
    EXPECT_TRUE(texts.contains(QStringLiteral("总造价：20,000.00")));
}

// Every print of the combined query names the unit whose cards it holds, the unit chosen in the
// list rather than the current one: the printed list, the grid's preview and an application form.
TEST_F(BuildingQueryForms, TheCombinedQueryPrintsNameTheChosenUnit)
{
    storeHouse(QStringLiteral("A1"), QStringLiteral("U1"), {{"name", QStringLiteral("本部楼")}});
    storeHouse(QStringLiteral("B2"), QStringLiteral("U2"), {{"name", QStringLiteral("分校楼")}});
    auto form = open<Tfrm_fwcx>();
    click(form.get(), "btnQuery");
    addCondition(form->conditionPanel, QStringLiteral("floor"), QStringLiteral(">"), QStringLiteral("0"));
    chooseUnitRow(*form, 0);   // 分校U2
    click(form->pnlQuery, "btnRun");
    ASSERT_EQ(listedValues(form->DBGrid1, QStringLiteral("code")), QStringList{QStringLiteral("B2")});
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("dwbm")));

    click(form.get(), "btnPrint");
    click(form.get(), "btnPreview");
    form->DBGrid1->clearSelection();
    click(form.get(), "btnScrapping");
    ASSERT_EQ(documents.printed.size(), 1);
    ASSERT_EQ(documents.previewed.size(), 2);
    const QStringList printed = documents.printed.first().allTexts();
    EXPECT_TRUE(printed.contains(QStringLiteral("单位：分校U2"))) << printed.join(QLatin1Char('|')).toStdString();
    const QStringList grid = documents.previewed.at(0).allTexts();
    EXPECT_TRUE(grid.contains(QStringLiteral("分校U2"))) << grid.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(grid.contains(QStringLiteral("dwbm"))) << grid.join(QLatin1Char('|')).toStdString();
    const QStringList application = documents.previewed.at(1).allTexts();
    EXPECT_TRUE(application.contains(QStringLiteral("申报单位：（公章）分校U2"))) << application.join(QLatin1Char('|')).toStdString();
    for (const QStringList &texts : {printed, grid, application})
        for (const QString &text : texts)
            EXPECT_FALSE(text.contains(QStringLiteral("第一中学"))) << text.toStdString();
}

// The commands: N52 writes "进入房屋组合查询" before its form shows; the room queries sit on their
// own menu, so the rights list tells them from the building queries.
TEST_F(BuildingQueryForms, TheQueryCommandsAndTheLogRow)
{
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    buildingsModule().registerCommands(registry);
    const struct {
        const char *name;
        const char16_t *rights;
        const char *objectName;
    } cases[] = {
        {"N52", u"房屋管理 / 查询统计 / 房屋组合查询", "frm_fwcx"},
        {"N64", u"房屋管理 / 查询统计 / 房间查询 / 房间单项查询", "Frm_fjdxcx"},
        {"N65", u"房屋管理 / 查询统计 / 房间查询 / 房间组合查询", "frm_fjcx"},
    };
    // the side panel shows the group's commands by caption: no two alike
    QStringList captions;
    for (const ui::Command &command : registry.commands())
        if (command.group == QStringLiteral("房屋管理"))
            captions << command.caption;
    EXPECT_EQ(QSet<QString>(captions.cbegin(), captions.cend()).size(), captions.size()) << captions.join(QLatin1Char('|')).toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ui::Command *command = registry.find(QString::fromLatin1(c.name));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(ui::RightsCaption(*command), QString::fromUtf16(c.rights));
        std::unique_ptr<QDialog> form(command->factory(nullptr));
        EXPECT_EQ(form->objectName(), QString::fromLatin1(c.objectName));
    }

    QWidget window;
    registry.setHost(&window, &db(), &session);
    int rowsWhileOpen = -1;
    QTimer::singleShot(0, [&] {
        rowsWhileOpen = count(QStringLiteral("vr_log"), QStringLiteral("xmname=?"), {QStringLiteral("进入房屋组合查询")});
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    EXPECT_TRUE(registry.runCommand(QStringLiteral("N52")));
    EXPECT_EQ(rowsWhileOpen, 1);
    EXPECT_EQ(count(QStringLiteral("vr_log"), QStringLiteral("xmname=? and username=?"),
                    {QStringLiteral("进入房屋组合查询"), QStringLiteral("张三")}),
              1);
    ReleaseDataM1();
}

// The room single query opens on the current unit and the units below it; another unit chosen
// in the tree replaces them; the building code is searched at every key; the room list previews
// the criterion and names the units of the rooms listed.
TEST_F(BuildingQueryForms, TheRoomSingleQueryListsTheChosenUnitsRooms)
{
    storeRoomForQuery(QStringLiteral("H1"), QStringLiteral("101"), QStringLiteral("U1"));
    storeRoomForQuery(QStringLiteral("H1"), QStringLiteral("201"), QStringLiteral("U2"));
    storeRoomForQuery(QStringLiteral("H1"), QStringLiteral("301"), QStringLiteral("U3"), {{"state", QStringLiteral("1")}});
    auto form = open<TFrm_fjdxcx>();
    ASSERT_EQ(form->TreeView2->topLevelItemCount(), 1);
    QTreeWidgetItem *own = form->TreeView2->topLevelItem(0);
    ASSERT_EQ(own->childCount(), 2);
    EXPECT_EQ(form->chosenUnits(), (QStringList{QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3")}));
    EXPECT_EQ(own->checkState(0), Qt::Checked);

    form->code->setFocus();
    QTest::keyClicks(form->code, "H1");
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_EQ(listedValues(form->DBGrid1, QStringLiteral("roomcode")), (QStringList{QStringLiteral("101"), QStringLiteral("201")}));

    form->chooseUnit(own->child(0));   // U2 alone
    EXPECT_EQ(form->chosenUnits(), QStringList{QStringLiteral("U2")});
    type(form->code, QStringLiteral("H1"));
    EXPECT_EQ(listedValues(form->DBGrid1, QStringLiteral("roomcode")), QStringList{QStringLiteral("201")});

    form->chooseUnit(own);             // the own unit and the units below it
    EXPECT_EQ(form->chosenUnits(), (QStringList{QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3")}));
    type(form->code, QStringLiteral("H1"));
    EXPECT_EQ(listedValues(form->DBGrid1, QStringLiteral("roomcode")), (QStringList{QStringLiteral("101"), QStringLiteral("201")}));
    ASSERT_TRUE(form->previewList());
    const QStringList texts = documents.previewed.last().allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("条件：编  号： H1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("合计座位数：60")));
    // the page names the units of the rooms it lists: the own unit's and U2's
    EXPECT_TRUE(texts.contains(QStringLiteral("单位：第一中学、分校U2"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("dwbm")));
    form->chooseUnit(own->child(0));
    type(form->code, QStringLiteral("H1"));
    ASSERT_TRUE(form->printList());
    EXPECT_TRUE(documents.printed.last().allTexts().contains(QStringLiteral("单位：分校U2")))
        << documents.printed.last().allTexts().join(QLatin1Char('|')).toStdString();

    type(form->code, QStringLiteral("H"));   // a partial code finds nothing, and nothing prints
    EXPECT_TRUE(listedValues(form->DBGrid1, QStringLiteral("roomcode")).isEmpty());
    EXPECT_FALSE(form->printList());
}

// Without a unit chosen, typing the building code asks nothing (the keys stay in the box); Enter
// runs the search and asks for a unit once.
TEST_F(BuildingQueryForms, TheRoomSingleQueryAsksForAUnitWhenTheSearchRunsNotAtEveryKey)
{
    storeRoomForQuery(QStringLiteral("H1"), QStringLiteral("101"), QStringLiteral("U1"));
    session.CurUnitCode = QStringLiteral("U9");   // a current unit that is not in the tree
    auto form = open<TFrm_fjdxcx>();
    EXPECT_TRUE(form->chosenUnits().isEmpty());
    form->code->setFocus();
    QTest::keyClicks(form->code, "H1");
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_EQ(form->code->text(), QStringLiteral("H1"));
    EXPECT_TRUE(listedValues(form->DBGrid1, QStringLiteral("roomcode")).isEmpty());
    QTest::keyClick(form->code, Qt::Key_Return);
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先选择单位！")});
}

// The room combined query lists the rooms of every unit that meet the conditions; its page names
// the unit of the rooms listed.
TEST_F(BuildingQueryForms, TheRoomCombinedQueryListsAndPrintsItsRooms)
{
    storeRoomForQuery(QStringLiteral("H1"), QStringLiteral("101"), QStringLiteral("U1"));
    storeRoomForQuery(QStringLiteral("H2"), QStringLiteral("201"), QStringLiteral("U2"), {{"zw", 10}});
    auto form = open<Tfrm_fjcx>();
    EXPECT_EQ(form->conditionPanel->cboOper->findText(QStringLiteral("like")), -1);
    addCondition(form->conditionPanel, QStringLiteral("zw"), QStringLiteral(">="), QStringLiteral("10"));
    ASSERT_TRUE(form->runQuery());
    EXPECT_EQ(listedValues(form->DBGrid1, QStringLiteral("roomcode")), (QStringList{QStringLiteral("101"), QStringLiteral("201")}));
    // the accelerators read as the system's own: "增加条件(A)", Alt+A
    const struct {
        const char *button;
        const char16_t *caption;
        Qt::Key key;
    } accelerators[] = {{"btnAdd", u"增加条件(&A)", Qt::Key_A}, {"btnDelete", u"删除条件(&D)", Qt::Key_D},
                        {"btnClear", u"清除条件(&C)", Qt::Key_C}};
    for (const auto &a : accelerators) {
        auto *button = form->conditionPanel->findChild<QPushButton *>(QString::fromLatin1(a.button));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf16(a.caption));
        EXPECT_EQ(QKeySequence::mnemonic(button->text()), QKeySequence(Qt::ALT | a.key));
    }
    addCondition(form->conditionPanel, QStringLiteral("housecode"), QStringLiteral("="), QStringLiteral("H2"));
    ASSERT_TRUE(form->runQuery());
    EXPECT_EQ(listedValues(form->DBGrid1, QStringLiteral("roomcode")), QStringList{QStringLiteral("201")});
    ASSERT_TRUE(form->printList());
    const QStringList texts = documents.printed.last().allTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("条件：座位数 >=  10.并且. 房屋编号 =  'H2'")));
    EXPECT_TRUE(texts.contains(QStringLiteral("合计座位数：10")));
    // the page names the unit of the rooms it lists, not the current one
    EXPECT_TRUE(texts.contains(QStringLiteral("单位：分校U2"))) << texts.join(QLatin1Char('|')).toStdString();
}

}  // namespace quorin::buildings::test
