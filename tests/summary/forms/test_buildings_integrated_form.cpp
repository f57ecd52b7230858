// The buildings' integrated-management form driven as a clerk drives it: the units chosen, the
// three results with the buildings' status text, the outdoor structures left out, the class
// choice, the list printed, a clicked unit's buildings in use and the delete of the row shown.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "FormDriver.h"
#include "IntegratedDb.h"
#include "assets/common/forms/UnitPicker.h"
#include "report/LaidOutDocument.h"
#include "summary/SummaryModule.h"
#include "summary/forms/Frm_hzfw.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary::test {

using namespace Qt::StringLiterals;

namespace {

class BuildingsForm : public IntegratedDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        IntegratedDb::SetUp();
        const auto building = [](const char *unit, const char *code, const char16_t *name, const char *classifyno,
                                 double area, double total, const char *state) {
            card(u"house"_s, QString::fromLatin1(unit),
                 {{"code", QString::fromLatin1(code)}, {"name", QString::fromUtf16(name)},
                  {"classifyno", QString::fromLatin1(classifyno)}, {"buildarea", area}, {"total", total},
                  {"optiondate", u"2020-01-01"_s}, {"state", QString::fromLatin1(state)}});
        };
        building("U1", "H1", u"教学楼", "025100", 1200.5, 3000000, "0");
        building("U1", "H2", u"旧宿舍", "028100", 300, 200000, "1");
        building("U2", "S1", u"围墙", "033100", 0, 50000, "0");
        building("BU", "BAR1", u"禁区楼", "025100", 99, 99, "0");
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    static void clickUnit(TFrm_hzfw *form, int row)
    {
        ui::DataGrid *grid = form->PageControl1->units->grid();
        const int nameColumn = grid->gridModel()->fieldIndex(u"a1"_s);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, nameColumn)).center());
    }
};

}  // namespace

TEST_F(BuildingsForm, MainWindowCommandsOpenTheFormOnTheirView)
{
    assets::test::ExpectCommands(db(), summaryModule(), QString(),
                                 {{"房屋综合管理", u"房屋综合管理", "Frm_hzfw", u"房屋管理--(房屋及构筑物)"},
                                  {"房屋无形分析", u"房屋无形分析", "Frm_hzfw", u"房屋管理--(房屋及构筑物)"}});
    arguments = {{QString::fromLatin1(TFrm_hzfw::kTabArgument), 2}};
    auto form = open<TFrm_hzfw>();
    EXPECT_EQ(form->PageControl2->currentIndex(), 2);
    EXPECT_EQ(form->PageControl2->tabText(2), u"房屋比率分析"_s);
}

TEST_F(BuildingsForm, ListsComparesAndPrintsTheChosenUnitsBuildings)
{
    auto form = open<TFrm_hzfw>();
    // a clicked unit: its buildings in use
    clickUnit(form.get(), 0);
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), QStringList{u"H1"_s});
    EXPECT_EQ(form->StB_sb->text(), u"  合计记录数: 1  合计建筑面积: 1200.50  合计金额: 3000000.00"_s);

    click(form.get(), "ToolButton7");
    ASSERT_TRUE(form->Panel3->isVisible());
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"H1"_s, u"H2"_s, u"S1"_s}));
    EXPECT_EQ(column(form->DBGrid2, u"dwname"_s), (QStringList{u"U1学校"_s, u"U2学校"_s}));
    EXPECT_EQ(form->StB_sb->text(), u"  合计记录数: 3  合计建筑面积: 1500.50  合计金额: 3250000.00"_s);

    // without the outdoor structures
    QTest::mouseClick(form->swgww, Qt::LeftButton, {}, QPoint(5, form->swgww->height() / 2));
    ASSERT_FALSE(form->swgww->isChecked());
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"H1"_s, u"H2"_s}));

    // the education classes fill the class number and keep the choice open; "新搜索" empties it
    QTest::mouseClick(form->jy, Qt::LeftButton);
    QApplication::processEvents();   // the panel laid out, as the clerk sees it
    click(form.get(), "Button1");
    ASSERT_TRUE(form->Panel_choice->isVisible());
    QApplication::processEvents();
    click(form.get(), "BitBtn6");
    EXPECT_EQ(form->conditionText(u"classifyno"_s), u"0102"_s);
    EXPECT_TRUE(form->Panel_choice->isVisible());
    type(qobject_cast<QLineEdit *>(form->conditionInput(u"Housecard"_s)), u"FC"_s);
    click(form.get(), "BitBtn2");
    EXPECT_TRUE(form->conditionText(u"classifyno"_s).isEmpty());
    EXPECT_EQ(form->conditionText(u"Housecard"_s), u"FC"_s);
    // the national trees: a double click puts the class's code
    QTest::mouseClick(form->gb, Qt::LeftButton);
    QApplication::processEvents();
    click(form.get(), "BitBtn5");
    ASSERT_TRUE(form->TreeView2->isVisible());
    form->pickClass(form->TreeView2->topLevelItem(0));
    EXPECT_EQ(form->conditionText(u"classifyno"_s), u"020000"_s);
    EXPECT_FALSE(form->TreeView2->isVisible());

    // the printed list
    qobject_cast<QLineEdit *>(form->conditionInput(u"Housecard"_s))->clear();
    qobject_cast<QLineEdit *>(form->conditionInput(u"classifyno"_s))->clear();
    click(form.get(), "BitBtn1");
    click(form.get(), "ToolButton5");
    ASSERT_EQ(documents.previewed.size(), 1);
    const QString previewed = documents.previewed.first().toPlainText();
    for (const QString &expected : {u"房屋(构筑物)一览表"_s, u"教学楼"_s, u"总计金额：3200000.00"_s})
        EXPECT_TRUE(previewed.contains(expected)) << expected.toStdString() << "\n" << previewed.toStdString();
}

TEST_F(BuildingsForm, TheDeleteActsOnTheRowShownAndAsksNamingIt)
{
    auto form = open<TFrm_hzfw>();
    click(form.get(), "ToolButton7");
    click(form.get(), "BitBtn1");
    form->DBGrid1->setCurrentRow(2);
    op.answers = {false};
    ASSERT_FALSE(form->deleteCard());
    EXPECT_EQ(op.questions.last(), u"要删除该记录（S1 围墙）吗？"_s);
    EXPECT_EQ(op.kinds.last(), ui::Question::Remove);
    EXPECT_EQ(count(u"house"_s, u"code='S1'"_s), 1);
    op.answers = {true};
    ASSERT_TRUE(form->deleteCard());
    EXPECT_EQ(count(u"house"_s, u"code='S1'"_s), 0);
    EXPECT_EQ(column(form->DBGrid1, u"code"_s), (QStringList{u"H1"_s, u"H2"_s}));
}

}  // namespace quorin::summary::test
