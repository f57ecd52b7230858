// The paid-use and income forms as a clerk uses them: each command opens its form in its mode, and
// "统  计" lists the rows of the operator's listed units with the mode's columns.

#include <gtest/gtest.h>

#include <QMenuBar>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "AssetUseDb.h"
#include "FormDriver.h"
#include "QtPrint.h"
#include "assetuse/AssetUseModule.h"
#include "assetuse/forms/PaidUseForms.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::assetuse::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// Opens the paid-use and income forms over a few seeded contract and income rows and checks what
// each mode lists and shows. The mode travels in the driver's arguments under sel_ntype, so a test
// sets it before it opens the form. The units come from the choice saved under the form's own
// chosenUnits(), and the statistics button then fills DBGridEh1. Every seeded count is picked so
// that a filter left out changes the number of rows.
class PaidUseForms : public AssetUseDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AssetUseDb::SetUp();
        startForms(db(), session);
        // Another window has B9 chosen; a form reading that choice in place of its own would list
        // B9's rows.
        chooseInOtherWindow({u"B9"_s});
        // Only the first row is both A1 and 担保. Without the unit filter, or without the type
        // filter, two rows and a total of 500 would come back instead of one row and 250.
        for (const auto &[unit, ntype] : {std::pair{"A1", "担保"}, std::pair{"A1", "出租"}, std::pair{"B9", "担保"}})
            InsertRow(db(), u"zc_dwsy_dj"_s, {{u"dwbm"_s, QString::fromUtf8(unit)}, {u"ntype"_s, QString::fromUtf8(ntype)},
                                               {u"total"_s, 250}});
        for (const char *unit : {"A1", "B9"})
            InsertRow(db(), u"czsysj_lose"_s, {{u"dwbm"_s, QString::fromUtf8(unit)}, {u"ntype"_s, u"处置"_s}});
    }
    template <typename T>
    static T *find(QWidget *form, const char *name)
    {
        // Looks through all descendants by type and object name; a miss fails the test with the
        // name, and the caller receives null.
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static int shownRows(QWidget *form)
    {
        // Counts the model's rows, not painted ones, so it also works on a form that was not
        // shown.
        return find<ui::DataGrid>(form, "DBGridEh1")->model()->rowCount();
    }
};

TEST_F(PaidUseForms, TheCommandsOpenTheirForms)
{
    const char16_t *use = u"资产基础管理 / 资产使用管理";
    const char16_t *income = u"资产基础管理 / 收益管理";
    // Five commands share frm_wbsy_sy and its caption, so this table does not tell their modes
    // apart; the tests below do that through sel_ntype.
    assets::test::ExpectCommands(
        db(), assetUseModule(), {},
        {{"出租出借查询", u"出租出借查询", "frm_wbsy_sy", u"资产有偿使用情况综合管理", false, use},
         {"对外投资查询", nullptr, "frm_wbsy_sy", u"资产有偿使用情况综合管理", false, use},
         {"担保查询", nullptr, "frm_wbsy_sy", u"资产有偿使用情况综合管理", false, use},
         {"有偿使用审批查询", nullptr, "frm_wbsy_sy", u"资产有偿使用情况综合管理", false, use},
         {"有偿使用资产查询", nullptr, "frm_wbsy_sy", u"资产有偿使用情况综合管理", false, use},
         {"有偿使用业务情况", nullptr, "frm_dwsy_ywcx", u"资产有偿使用业务登记查询", false, use},
         {"使用收益上缴情况", nullptr, "frm_zcsy_sjcx", u"资产收益上缴统计查询", false, income},
         {"处置收益上缴情况", nullptr, "frm_zcsy_sjcx", u"资产收益上缴统计查询", false, income},
         {"资产收益情况表", nullptr, "frm_zcsy_hztj", u"资产收益情况汇总表", false, income},
         {"资产评估查询", nullptr, "frm_zcpgcx", u"资产评估查询统计", false},
         {"公共资源数据查询", u"数据查询", "frm_gggl", u"市场化配置公共资源项目管理", false}});
}

TEST_F(PaidUseForms, StatisticsListsTheModesRowsWithItsColumns)
{
    arguments.insert(u"sel_ntype"_s, u"担保"_s);
    auto form = open<Tfrm_wbsy_sy>();
    form->show();
    EXPECT_EQ(find<QTabWidget>(form.get(), "PageControl1")->count(), 1);
    EXPECT_EQ(shownRows(form.get()), 0);   // nothing before the button
    SaveCheckedUnits(db(), session, {u"A1"_s}, form->chosenUnits());
    // The second press must replace the first result: rows appended to it would give 2 rows and a
    // total of 500.
    for (int run = 0; run < 2; ++run) {
        QTest::mouseClick(find<QToolButton>(form.get(), "ToolButton3"), Qt::LeftButton);
        auto *grid = find<ui::DataGrid>(form.get(), "DBGridEh1");
        EXPECT_EQ(grid->model()->rowCount(), 1);
        EXPECT_FALSE(grid->isColumnVisible(u"tz_bl"_s));
        EXPECT_TRUE(grid->isColumnVisible(u"db_fs"_s));
        EXPECT_EQ(grid->footerText(u"total"_s), u"250"_s);
    }
    // "打 印" shows the paper panel with its defaults, "取 消" hides it; nothing is printed
    auto *paper = find<QWidget>(form.get(), "Panel6");
    EXPECT_FALSE(paper->isVisible());
    QTest::mouseClick(find<QToolButton>(form.get(), "ToolButton4"), Qt::LeftButton);
    EXPECT_TRUE(paper->isVisible());
    EXPECT_EQ(find<QComboBox>(form.get(), "npage")->currentText(), u"A4"_s);
    EXPECT_EQ(find<QComboBox>(form.get(), "nle")->currentText(), u"横打"_s);
    QTest::mouseClick(find<QPushButton>(form.get(), "Button4"), Qt::LeftButton);
    EXPECT_FALSE(paper->isVisible());
    EXPECT_TRUE(documents.previewed.isEmpty() && documents.printed.isEmpty());

    // The same key now carries the income form's mode. One of the two 处置 rows belongs to A1, so
    // one row is expected.
    arguments.insert(u"sel_ntype"_s, u"处置"_s);
    auto incomes = open<Tfrm_zcsy_sjcx>();
    SaveCheckedUnits(db(), session, {u"A1"_s}, incomes->chosenUnits());
    QTest::mouseClick(find<QToolButton>(incomes.get(), "ToolButton3"), Qt::LeftButton);
    EXPECT_EQ(shownRows(incomes.get()), 1);
}

TEST_F(PaidUseForms, EachModeShowsItsListsOnly)
{
    const struct {
        const char *mode;
        QStringList pages;   // empty: the page control hidden and the asset group shown
    } cases[] = {{"出租出借", {u"对外使用情况表"_s}},
                 {"有偿审批", {u"申报表"_s}},
                 {"有偿资产", {}}};
    for (const auto &c : cases) {
        arguments.insert(u"sel_ntype"_s, QString::fromUtf8(c.mode));
        auto form = open<Tfrm_wbsy_sy>();
        // isVisible() is true only when the parents are shown too, so the form has to be shown
        // before the pages and the group are checked.
        form->show();
        auto *pages = find<QTabWidget>(form.get(), "PageControl1");
        QStringList shown;
        for (int i = 0; i < pages->count(); ++i)
            shown << pages->tabText(i);
        // A hidden page control may still hold tabs, so it counts as an empty list whatever its
        // tabs are.
        EXPECT_EQ(pages->isVisible() ? shown : QStringList{}, c.pages) << c.mode;
        EXPECT_EQ(find<QWidget>(form.get(), "GroupBox1")->isVisible(), c.pages.isEmpty()) << c.mode;
    }
}

TEST_F(PaidUseForms, AClickInTheUnitPanelChoosesTheUnitsTheStatisticsList)
{
    // The units form a chain, U1 over U2 over Q1 over R1. With one contract on Q1 and two on R1,
    // the whole chain gives 3 rows and R1 alone gives 2, so the two choices cannot be confused.
    seedUnitLibrary();
    addUnit(u"Q1"_s, u"U2"_s);
    addUnit(u"R1"_s, u"Q1"_s);
    for (const char *unit : {"Q1", "R1", "R1"})
        InsertRow(db(), u"zc_dwsy_dj"_s, {{u"dwbm"_s, QString::fromUtf8(unit)}, {u"ntype"_s, u"出借"_s}});
    auto form = open<Tfrm_dwsy_ywcx>();
    form->show();
    QToolButton *statistics = find<QToolButton>(form.get(), "ToolButton1");
    // the own unit, highlighted as the form opens, is the window's choice with the units below it:
    // Q1's and R1's contracts, not those of another window's B9
    QTest::mouseClick(statistics, Qt::LeftButton);
    EXPECT_EQ(shownRows(form.get()), 3);

    // the unit found and clicked: the rows of the own unit leave the screen, and the button lists
    // the unit found
    UnitSelectionPanel *panel = form->unitPanel();
    type(panel->searchEdit(), u"单位R1"_s);
    QTest::mouseClick(panel->searchButton(), Qt::LeftButton);
    ASSERT_EQ(panel->list()->model()->rowCount(), 1);
    clickGridRow(panel->list()->grid(), 0, u"a1"_s);
    // Choosing a unit only clears the old result; the new rows wait for the button.
    EXPECT_EQ(shownRows(form.get()), 0);
    QTest::mouseClick(statistics, Qt::LeftButton);
    EXPECT_EQ(shownRows(form.get()), 2);
    // The click replaced the saved choice of the whole chain with R1 alone, under this window's
    // own key.
    EXPECT_EQ(ChosenUnitCodes(db(), form->chosenUnits()), QStringList{u"R1"_s});

    // the menu's " 退 出 " closes the form
    QStringList headings;
    for (const QAction *action : find<QMenuBar>(form.get(), "MainMenu1")->actions())
        headings << action->text();
    // The blanks around the headings are part of the texts and are compared too.
    EXPECT_EQ(headings, (QStringList{u" 文 件 "_s, u" 编 辑 "_s, u" 帮 助 "_s, u" 退 出 "_s}));
    find<QAction>(form.get(), "N4")->trigger();
    EXPECT_FALSE(form->isVisible());
    // "已收合计" stands in the register with nothing under it
    const QAbstractItemModel *model = find<ui::DataGrid>(form.get(), "DBGridEh1")->model();
    // The column is found by its heading, not by a fixed position; -1 stands for not found, and
    // the assertion stops the test before the loop would read that column.
    int received = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == u"已收合计"_s)
            received = c;
    ASSERT_GE(received, 0);
    for (int r = 0; r < model->rowCount(); ++r)
        EXPECT_TRUE(model->index(r, received).data().toString().isEmpty()) << r;
}


TEST_F(PaidUseForms, TheIncomeSummaryShowsItsHeadingOverThreeRowsAndComputesNothing)
{
    auto form = open<Tfrm_zcsy_hztj>();
    form->show();
    auto *grid = find<ui::DataGrid>(form.get(), "DBGridEh1");
    ASSERT_EQ(grid->model()->columnCount(), 19);
    int depth = 0;
    // The call returns the heading cells and writes the number of heading rows into depth.
    const QList<report::HeaderCell> cells = grid->header()->cells(&depth);
    EXPECT_EQ(depth, 3);
    // A cell matches by its text and its upper left position together. A miss gives {0, 0}, which
    // no case expects, so an absent or shifted cell fails.
    const auto spanOf = [&](const QString &text, int row, int column) {
        for (const report::HeaderCell &cell : cells)
            if (cell.text == text && cell.row == row && cell.column == column)
                return std::pair{cell.rowSpan, cell.columnSpan};
        return std::pair{0, 0};
    };
    // Rows and columns count from 0. 本期经营收益 starts at column 2 and spans 10, up to column 11;
    // below it 合计 takes column 2, 有偿使用收益 3 to 7 and 处置收益 8 to 11, so 1 + 5 + 4 = 10. A heading
    // without subdivisions, such as 单位名称, spans all three rows.
    const struct {
        const char16_t *text;
        int row, column, rowSpan, columnSpan;
    } cases[] = {{u"单位名称", 0, 0, 3, 1},      {u"本期经营收益", 0, 2, 1, 10}, {u"合计", 1, 2, 2, 1},
                 {u"有偿使用收益", 1, 3, 1, 5},  {u"担保", 2, 7, 1, 1},          {u"处置收益", 1, 8, 1, 4},
                 {u"本期上缴情况", 0, 14, 1, 3}, {u"期末未缴财政金额", 0, 17, 3, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(spanOf(QString::fromUtf16(c.text), c.row, c.column), (std::pair{c.rowSpan, c.columnSpan}))
            << QString::fromUtf16(c.text).toStdString();

    // "统  计" and "打 印" have nothing to do: the grid stays empty and nothing is told or printed
    for (const char *button : {"ToolButton3", "ToolButton4"})
        QTest::mouseClick(find<QToolButton>(form.get(), button), Qt::LeftButton);
    // SetUp stored contracts and income rows, so the empty grid does not come from empty tables.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_TRUE(op.messages.isEmpty());
    EXPECT_TRUE(documents.previewed.isEmpty() && documents.printed.isEmpty());
}

}  // namespace
}  // namespace quorin::assetuse::test
