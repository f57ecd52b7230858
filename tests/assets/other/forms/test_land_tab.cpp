// The land tab of TFrm_qtgl driven offscreen as a clerk drives it: "土地管理" opening it in the
// modify mode, a plot typed with its using unit chosen and saved, a loaded plot changed, the
// depreciation page's figures as they are typed and its save, and the inventory card.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "FormDriver.h"
#include "OtherDb.h"
#include "PrintedCells.h"
#include "assets/common/forms/DepreciationPage.h"
#include "assets/other/OtherModule.h"
#include "assets/other/forms/Frm_qtgl.h"
#include "assets/other/forms/LandTab.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::other::test {

namespace {

// Opens TFrm_qtgl on its land tab and works the tab's fields, buttons and list. The fixture owns
// the form and tab only points into it, so the helpers that use tab need openLand first.
class LandTabForm : public OtherDb, public assets::test::FormDriver {
protected:
    std::unique_ptr<TFrm_qtgl> form;
    LandTab *tab = nullptr;
    // Leading part of the numbers the tab gives to new plots: in 2024 the first is 20240001, the
    // second 20240002.
    QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));

    void SetUp() override
    {
        OtherDb::SetUp();
        // The classify table is not among those OtherDb::SetUp names, so its rows of this name are
        // removed here, before a form is opened.
        db().execute(QStringLiteral("delete from classify where classify='录入完成窗体状态'"));
        startForms(db(), session);
    }
    void TearDown() override
    {
        // The form goes while what startForms set up is still there; left to the fixture's
        // destructor it would outlive stopForms.
        form.reset();
        stopForms();
    }

    // Returns void because gtest's fatal assertions can only stand in such functions.
    void openLand()
    {
        // The marker tells the form which tab to open, so it has to be in place before open builds
        // the form.
        arguments = {{QString::fromLatin1(TFrm_qtgl::kMarkerArgument), QStringLiteral("td")}};
        form = open<TFrm_qtgl>();
        // Qt gives keyboard focus only within the active window, and the tests that follow focus
        // or leave a field depend on it.
        QApplication::setActiveWindow(form.get());
        tab = qobject_cast<LandTab *>(form->landTab());
        ASSERT_NE(tab, nullptr);
    }
    // The cast gives null when the column's field is not a line edit; a combo box such as zd1 is
    // reached through chooser.
    QLineEdit *line(const char *column) const { return qobject_cast<QLineEdit *>(tab->field(QString::fromLatin1(column))); }
    QComboBox *chooser(const char *column) const
    {
        return qobject_cast<QComboBox *>(tab->field(QString::fromLatin1(column)));
    }
    // The tab's buttons carry the suffix _td in their object names: "RB_add" looks for RB_add_td.
    // The click is a real mouse event, so a disabled button would not react.
    void clickOn(const char *name) const
    {
        auto *button = tab->findChild<QAbstractButton *>(QString::fromLatin1(name) + QStringLiteral("_td"));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Item views take their mouse events on the viewport, and visualRect is in the viewport's
    // coordinates, so the click lands in the middle of the row's second cell.
    void clickRow(int row) const
    {
        ui::DataGrid *grid = tab->cardList();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // A message box came and went: the form is the active window again.
    void messageBoxCloses()
    {
        // Activation moves to this dialog and back, which sends the form the same deactivate and
        // activate events; the dialog has no other use.
        QDialog box;
        box.show();
        QApplication::setActiveWindow(&box);
        box.close();
        QApplication::setActiveWindow(form.get());
    }
    // Fills name, area and value and picks the use condition, without which the save is refused.
    void typePlot(const QString &name, const QString &area, const QString &value)
    {
        type(line("name"), name);
        type(line("area"), area);
        type(line("total"), value);
        chooser("zd1")->setCurrentText(QStringLiteral("在用"));
    }
    // Total and caizxjfly get the same value, so the funding adds up to the card's total. The
    // registering operator 王五 differs from the session's 张三, which lets a test see which of the
    // two the tab shows.
    int storePlot(const QString &number, double value)
    {
        return storeCard(QStringLiteral("earth"), number, QStringLiteral("U1"),
                         {{"name", QStringLiteral("厂区用地")}, {"area", 100.0}, {"total", value},
                          {"classifyno", QStringLiteral("011100")}, {"zd1", QStringLiteral("在用")},
                          {"zd2", QStringLiteral("00001.办公室")}, {"usekind", QStringLiteral("2")},
                          {"gyft", 0.0}, {"rjl", 0.0}, {"jzmd", 0.0}, {"optioner", QStringLiteral("王五")},
                          {"caizxjfly", value}});
    }
};

TEST_F(LandTabForm, LandManagementNeedsTheDefaultUnitAndOpensTheLandTabToModify)
{
    // TDataM1 is installed for the command check alone and released again before the form is
    // opened.
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    otherModule().registerCommands(registry);
    const ui::Command *command = registry.find(QStringLiteral("N184"));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->caption, QStringLiteral("土地管理"));
    EXPECT_TRUE(command->needsDefaultUnit);
    ReleaseDataM1();

    storePlot(QStringLiteral("20240001"), 100);
    // Two cards the list must leave out: this one is the own unit's but in state 1, the next is
    // live but belongs to U2. Only 20240001 may remain.
    storeCard(QStringLiteral("earth"), QStringLiteral("20240002"), QStringLiteral("U1"), {{"state", QStringLiteral("1")}});
    storeCard(QStringLiteral("earth"), QStringLiteral("20240003"), QStringLiteral("U2"));
    openLand();
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet1);
    EXPECT_TRUE(tab->modeButton(OtherTab::Mode::Modify)->isChecked());
    EXPECT_TRUE(tab->saveAsButton()->isEnabled());
    EXPECT_TRUE(tab->code->text().isEmpty());
    EXPECT_EQ(column(tab->cardList(), QStringLiteral("code")), QStringList{QStringLiteral("20240001")});
    EXPECT_EQ(tab->optioner->text(), QStringLiteral("张三"));
}

// The using unit is chosen from the unit's list and kept, with the typed dates, when a message
// box closes over the form; the save writes the card with the save's defaults.
TEST_F(LandTabForm, ANewPlotKeepsItsUsingUnitThroughARefusalAndIsSaved)
{
    // Choosing the class in the tree must yield 011100 even with no classname row for it.
    db().execute(QStringLiteral("delete from classname where classifyno='011100'"));
    openLand();
    clickOn("RB_add");
    EXPECT_EQ(tab->code->text(), year + QStringLiteral("0001"));
    const QList<QTreeWidgetItem *> nodes =
        tab->classTree()->findItems(QStringLiteral("工业生产用地"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(nodes.isEmpty());
    // Scrolling opens the node's parents and brings it into view; under a closed parent it would
    // have no rectangle and the click would miss it.
    tab->classTree()->scrollToItem(nodes.first());
    QTest::mouseClick(tab->classTree()->viewport(), Qt::LeftButton, {},
                      tab->classTree()->visualItemRect(nodes.first()).center());
    EXPECT_EQ(line("classifyno")->text(), QStringLiteral("011100"));

    // The whole list is compared, so a blank entry, another unit's office or a different order
    // would fail here.
    QStringList offered;
    for (int i = 0; i < tab->zd2->count(); ++i)
        offered << tab->zd2->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("00001.办公室"), QStringLiteral("00002.财务处")}));
    tab->zd2->setCurrentIndex(0);
    type(tab->optiondate, QStringLiteral("2023-05-06"));
    type(line("name"), QStringLiteral("厂区用地"));
    clickOn("Btn_save");   // refused: no use condition
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请选择使用状况！")});
    messageBoxCloses();
    EXPECT_EQ(tab->zd2->currentText(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(ui::DateText(tab->optiondate), QStringLiteral("2023-05-06"));

    typePlot(QStringLiteral("厂区用地"), QStringLiteral("100"), QStringLiteral("5000"));
    tab->usekind->setCurrentText(QStringLiteral("经营"));
    tab->sjgc->setChecked(true);
    // These two cells of the use grid come back from the saved row below: row 2, column 0 as usezy
    // and row 5, column 8 as usecz_dw. usehq is not filled and is saved as 0.00.
    tab->setOtherCell(2, 0, QStringLiteral("60"));
    tab->setOtherCell(5, 8, QStringLiteral("某公司"));
    EXPECT_EQ(tab->fundCell(1, 0), QStringLiteral("5000"));   // the value repeated in the funding grid
    // The cell at row 2, column 2 is the one saved as caizxjfly; the value cell at row 1, column 0
    // followed the typed total by itself.
    tab->setFundCell(2, 2, QStringLiteral("5000"));
    // Drops what the refused save left, so the next check sees this save's question alone. No
    // answer is queued, and the save goes ahead.
    op.clear();
    clickOn("Btn_save");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});

    const QVariantMap row = db().row(QStringLiteral("select * from earth where code=?"), {year + QStringLiteral("0001")});
    ASSERT_FALSE(row.isEmpty());
    // One chosen using unit fills three columns: zd2 and office take the whole text, officecode
    // only the part before the dot, 00001.
    EXPECT_EQ(row.value("zd2").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(row.value("officecode").toString(), QStringLiteral("00001"));
    EXPECT_EQ(row.value("optiondate").toString(), QStringLiteral("2023-05-06"));
    EXPECT_EQ(row.value("classifyno").toString(), QStringLiteral("011100"));
    // 经营 is stored as the code 2; loading a plot turns the code back into the text.
    EXPECT_EQ(row.value("usekind").toString(), QStringLiteral("2"));
    EXPECT_EQ(row.value("sjgc").toString(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(row.value("caizxjfly").toDouble(), 5000.0);
    EXPECT_EQ(row.value("usezy").toString(), QStringLiteral("60"));
    EXPECT_EQ(row.value("usehq").toString(), QStringLiteral("0.00"));
    EXPECT_EQ(row.value("usecz_dw").toString(), QStringLiteral("某公司"));
    // the add mode again with the next number; the card listed
    EXPECT_EQ(tab->code->text(), year + QStringLiteral("0002"));
    EXPECT_TRUE(line("name")->text().isEmpty());
    EXPECT_EQ(column(tab->cardList(), QStringLiteral("code")), QStringList{year + QStringLiteral("0001")});
}

// Enter moves from field to field as the clerk types: past the "..." button beside the
// certificate number (which took the Enter and the typing after it), typing lands in each field.
TEST_F(LandTabForm, EnterMovesFromFieldToFieldPastTheButtonsBesideThem)
{
    openLand();
    clickOn("RB_add");
    line("name")->setFocus();
    QTest::keyClicks(line("name"), QStringLiteral("Plot"));
    QTest::keyClick(line("name"), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), line("earthcard"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("TD-1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The keys go to whichever widget has the focus, not to the area field by name, so an Enter
    // that stopped at a button would leave the area empty.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("100"));
    EXPECT_EQ(line("earthcard")->text(), QStringLiteral("TD-1"));
    EXPECT_EQ(line("area")->text(), QStringLiteral("100"));
    EXPECT_FALSE(qobject_cast<QAbstractButton *>(QApplication::focusWidget()));
}

// Goes through one accepted and one refused change of the same plot. A saved change updates the
// card and adds a row to bdk with the old and new totals; a refused one must leave bdk as it was.
TEST_F(LandTabForm, ALoadedPlotIsChangedWithItsChangeRecord)
{
    const int id = storePlot(QStringLiteral("20240001"), 100);
    openLand();
    clickRow(0);
    EXPECT_EQ(tab->code->text(), QStringLiteral("20240001"));
    EXPECT_EQ(tab->usekind->currentText(), QStringLiteral("经营"));
    EXPECT_EQ(tab->zd2->currentText(), QStringLiteral("00001.办公室"));
    // The value cell repeats the total as the field shows it, 100, while the funding cell shows
    // its stored amount with two decimals, 100.00.
    EXPECT_EQ(tab->fundCell(1, 0), QStringLiteral("100"));
    EXPECT_EQ(tab->fundCell(2, 2), QStringLiteral("100.00"));
    EXPECT_EQ(tab->optioner->text(), QStringLiteral("张三"));   // the current operator, not the registering one
    EXPECT_EQ(tab->depreciation->code1->text(), QStringLiteral("20240001"));

    type(line("total"), QStringLiteral("150"));
    // The depreciation page takes over the new value while it is typed, before any save.
    EXPECT_EQ(tab->depreciation->rzyz_edit->text(), QStringLiteral("150"));
    clickOn("Btn_save");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要修改该记录吗？")});
    const QVariantMap record = db().row(QStringLiteral("select * from bdk where type='土地' and code='20240001'"));
    EXPECT_DOUBLE_EQ(record.value("oldtotal").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(record.value("newtotal").toDouble(), 150.0);
    EXPECT_TRUE(record.value("memo").toString().contains(QStringLiteral("1.原金额：100 新金额：150　差额：50")));
    // The tab shows 张三 although the card was registered by 王五, but that difference is not listed
    // among the changes.
    EXPECT_FALSE(record.value("memo").toString().contains(QStringLiteral("录入员")));
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select total from earth where id=?"), {id}).toDouble(), 150.0);
    // A saved change leaves the modify mode on with its fields empty, so the plot has to be
    // clicked again for the next step.
    EXPECT_TRUE(tab->code->text().isEmpty());
    EXPECT_TRUE(tab->modeButton(OtherTab::Mode::Modify)->isChecked());

    // a modification with the shared area emptied is refused and writes nothing
    clickRow(0);
    // storePlot saved gyft as 0, which the first change accepted; only an empty field is refused.
    line("gyft")->clear();
    op.clear();
    clickOn("Btn_save");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请输入共有分摊面积！")});
    EXPECT_EQ(count(QStringLiteral("bdk")), 1);
}

// 10000, 5 %, 20 years: 500.00, 4.75, 39.58; 12 months: 474.96 and 9525.04; saved as the card's
// base, with the expected life on the card's class.
TEST_F(LandTabForm, TheDepreciationPageWorksOutItsFiguresAndSavesTheBase)
{
    // Deleting before inserting leaves exactly one row for the class, and one without a
    // fathercode, so the 20 read at the end can only come from the save.
    db().execute(QStringLiteral("delete from classname where classifyno='011100'"));
    db().execute(QStringLiteral("insert into classname (classifyno, name) values ('011100', '工业生产用地')"));
    storePlot(QStringLiteral("20240001"), 10000);
    openLand();
    clickRow(0);
    assets::DepreciationPage *page = tab->depreciation;
    EXPECT_TRUE(tab->Label_zjstate->text().isEmpty());
    // The page's own tab is not in front yet, so isVisible would be false for any field on it;
    // isVisibleTo asks whether this one is hidden within the page.
    EXPECT_FALSE(page->T_KSHS->isVisibleTo(page));
    tab->PageControl_td->setCurrentIndex(1);
    EXPECT_EQ(page->rzyz_edit->text(), QStringLiteral("10000"));
    page->zjff_combobox->setCurrentText(QStringLiteral("平均年限法"));
    // The residual value is checked once the rate is left, so the field takes the focus first and
    // Tab then moves out of it: 5 % of 10000 is 500.00.
    page->yjjczl_edit->setFocus();
    type(page->yjjczl_edit, QStringLiteral("5"));
    QTest::keyClick(page->yjjczl_edit, Qt::Key_Tab);   // leaving the rate
    EXPECT_EQ(page->yjjcz_edit->text(), QStringLiteral("500.00"));
    page->yjsynf_spinedit->setValue(20);
    // The yearly rate is (100 - 5) / 20 = 4.75 %. A month's amount is 10000 x 4.75 % / 12 =
    // 39.583, shown as 39.58.
    EXPECT_EQ(page->nzjl_edit->text(), QStringLiteral("4.75"));
    EXPECT_EQ(page->yzje_edit->text(), QStringLiteral("39.58"));
    page->ytyf_SpinEdit->setValue(12);
    // Twelve times the rounded month, 39.58 x 12 = 474.96; the unrounded one would give 475.00.
    // The net value is 10000 - 474.96 = 9525.04.
    EXPECT_EQ(page->ytzj_Edit->text(), QStringLiteral("474.96"));
    EXPECT_EQ(page->jz_edit->text(), QStringLiteral("9525.04"));

    QTest::mouseClick(page->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("是否要保存折旧资料?")});
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成数据保存!")});
    const QVariantMap base = db().row(QStringLiteral("select * from zjbase where drinum='20240001' and classify='土地'"));
    ASSERT_FALSE(base.isEmpty());
    EXPECT_DOUBLE_EQ(base.value("cz").toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(base.value("nzjl").toDouble(), 4.75);
    EXPECT_DOUBLE_EQ(base.value("monthzje").toDouble(), 39.58);
    EXPECT_DOUBLE_EQ(base.value("ljzj").toDouble(), 474.96);
    EXPECT_DOUBLE_EQ(base.value("jz").toDouble(), 9525.04);
    EXPECT_EQ(base.value("office").toString(), QStringLiteral("00001.办公室"));
    // The expected life of 20 years is kept in the class's fathercode, not in the zjbase row.
    EXPECT_EQ(db().scalar(QStringLiteral("select fathercode from classname where classifyno='011100'")).toString(),
              QStringLiteral("20"));
    EXPECT_EQ(tab->Label_zjstate->text(), QStringLiteral("该设备正在计提折旧中"));

    // a second save asks to change the base; "否" keeps it and writes no second row
    op.clear();
    // Queued after clear and before the click, since the question is answered while the click is
    // being handled.
    op.answers = {false};
    QTest::mouseClick(page->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要修改折旧资料吗？")});
    EXPECT_EQ(count(QStringLiteral("zjbase")), 1);
}

// Prints from the fields in the add mode: nothing is saved first, so the card shows the number
// just given to the new plot and what was typed.
TEST_F(LandTabForm, TheInventoryCardPrintsThePlotOfTheFields)
{
    openLand();
    clickOn("RB_add");
    line("classifyno")->setText(QStringLiteral("011100"));
    typePlot(QStringLiteral("厂区用地"), QStringLiteral("100"), QStringLiteral("5000"));
    type(line("earthcard"), QStringLiteral("证-7"));
    type(line("address"), QStringLiteral("北路1号"));
    tab->zd2->setCurrentIndex(0);
    type(tab->accountdate, QStringLiteral("2023-05-01"));
    QTest::mouseClick(tab->Btn_print, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    const report::LaidOutDocument &card = documents.previewed.first();
    ASSERT_EQ(card.pageCount(), 1);
    EXPECT_EQ(card.texts(0).first(), QStringLiteral("土地"));
    EXPECT_EQ(assets::test::ValueBeside(card, QStringLiteral("固定资产编号")), year + QStringLiteral("0001"));
    // Each pair is a label and the text expected beside it. Some values were not typed: the
    // self-use area repeats the whole area of 100, and the way of acquiring is 购置. An empty text
    // means the cell must be blank.
    assets::test::ExpectCells(card, {
        {u"名称", u"厂区用地"},   {u"分类代码", u"011100"}, {u"土地面积", u"100"},   {u"地号", u"证-7"},
        {u"座落位置", u"北路1号"}, {u"价值(元)", u"5000"},  {u"取得方式", u"购置"},  {u"使用状况", u"在用"},
        {u"管理部门", u"00001.办公室"}, {u"取得日期", u"2023-05-01"}, {u"自用(m)", u"100"}, {u"财政性资金", u"√"},
        {u"自筹", u""},          {u"权属证明", u""},        {u"后勤(m)", u""},     {u"出租单位", u""},
    });
    // These captions have no value to compare, so they are only looked for among the texts of the
    // page.
    const QStringList texts = card.texts(0);
    for (const char16_t *fixed : {u"经费来源", u"图片浏览", u"制表人：", u"管理人：", u"审核人："})
        EXPECT_TRUE(texts.contains(QString::fromUtf16(fixed))) << QString::fromUtf16(fixed).toStdString();
}

}  // namespace

}  // namespace quorin::other::test
