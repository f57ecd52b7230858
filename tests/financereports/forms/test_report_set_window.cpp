// The finance report set window driven offscreen by object name: it opens from its command; its
// grids follow the report date (the 2014 set, the six-class sheets, the summary and enterprise
// sheets cut to their rows); a unit chosen fills the cover, the kind box and the page of its type;
// the unit A1 of FinanceUnitWorld.h generated, one cell edited, saved and shown again in a new
// window; the analysis reports computed, saved and shown again, and recounted in a batch from the
// current unit on; typed figures asked about before Escape, another unit or another date drops
// them; the print box names the grid showing; the commands still to come say so; the
// appendix lists follow the unit chosen, go into the export, and a double click opens a row in its
// sheet and makes its unit the report unit.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "FinanceWindowFixture.h"
#include "../FinanceUnitWorld.h"
#include "FormDriver.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "financereports/FinanceReportsModule.h"
#include "financereports/forms/Tfrm_czb_2009.h"
#include "financereports/logic/BureauAnalysis.h"
#include "financereports/logic/ReportWorkbooks.h"
#include "financereports/logic/UnitTreeRuns.h"
#include "office/XlsxReader.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class ReportSetWindow : public test::FinanceWindowFixture {
protected:
    void seedMore() override
    {
        assets::test::InsertRow(db(), u"hzfmb"_s, {{"dwdm", "B1"}, {"a7", "B1"}, {"a1", "农科所"}, {"a12", "0201"}, {"xx_1", "002"}});
        assets::test::InsertRow(db(), u"hzfmb"_s, {{"dwdm", "C1"}, {"a7", "C1"}, {"a1", "服务公司"}, {"a12", ""}, {"xx_1", "003"}});
    }

    static QString tabShown(const Tfrm_czb_2009 &form) { return form.RzPageControl1->currentWidget()->objectName(); }
    static void showTab(Tfrm_czb_2009 &form, const char *name)
    {
        form.RzPageControl1->setCurrentWidget(form.findChild<QWidget *>(QString::fromLatin1(name)));
    }
    // Types into a cell of a grid as the clerk does: its editor opened, the text typed, Enter.
    static void typeCell(ui::TemplateGrid *grid, int column, int row, const QString &text)
    {
        grid->setCurrentCell(row, column);
        grid->editItem(grid->item(row, column));
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->model()->index(row, column)));
        ASSERT_NE(editor, nullptr) << "no editor at c" << column << "r" << row;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();   // the delegate commits after the key
    }
    // A double click on a row of a list of the appendix tab, shown first.
    static void doubleClickAppendixRow(Tfrm_czb_2009 &form, ui::DataGrid *list, int row)
    {
        showTab(form, "tab_czfb");
        auto *pages = form.findChild<QTabWidget *>(u"rzpage_fbs"_s);
        pages->setCurrentWidget(list->parentWidget());
        QCoreApplication::processEvents();
        const QRect cell = row < list->model()->rowCount()
                               ? list->visualRect(list->model()->index(row, list->columnOf(u"danwmc"_s)))
                               : QRect(4, 4, 2, 2);
        // a double click's first press, then the double click
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QString appendixPageShown(const Tfrm_czb_2009 &form)
    {
        return form.findChild<QTabWidget *>(u"rzpage_fbs"_s)->currentWidget()->objectName();
    }

};

TEST_F(ReportSetWindow, OpensFromItsCommand)
{
    assets::test::ExpectCommands(db(), financereportsModule(), u"国资年报表"_s,
                                 {{"N20091", u"财政要求汇总报表", "Tfrm_czb_2009", u"2012年财政部上报报表格式", false,
                                   u"国资年报表"}});
}

TEST_F(ReportSetWindow, AppendixValueCellsEditWithTheirEditorsAndLabelsStay)
{
    auto form = open<Tfrm_czb_2009>();
    showTab(*form, "tab_czfb");
    auto *sheet = form->findChild<ui::TemplateGrid *>(u"adv_bb_9"_s);
    ASSERT_NE(sheet, nullptr);
    ASSERT_GT(sheet->rowCount(), 18);
    typeCell(sheet, 5, 10, u"20101"_s);   // 财政预算代码: plain text
    EXPECT_EQ(sheet->cell(5, 10), u"20101"_s);
    EXPECT_FALSE(sheet->item(1, 4)->flags() & Qt::ItemIsEditable) << "the heading beside the value";

    sheet->setCurrentCell(2, 5);   // 是否会计改革: a fixed list
    sheet->editItem(sheet->item(2, 5));
    EXPECT_NE(qobject_cast<QComboBox *>(sheet->indexWidget(sheet->model()->index(2, 5))), nullptr);
}

TEST_F(ReportSetWindow, TheCoverTakesItsReportDateTypedAndKeepsItsLabels)
{
    auto form = open<Tfrm_czb_2009>();
    chooseUnit(*form, u"A1"_s);
    auto *cover = form->findChild<ui::TemplateGrid *>(u"adv_fmb"_s);
    ASSERT_NE(cover, nullptr);
    typeCell(cover, 1, 9, u"2014-02-20"_s);
    EXPECT_EQ(cover->cell(1, 9), u"2014-02-20"_s);
    EXPECT_FALSE(cover->item(9, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(ReportSetWindow, GridsFollowTheReportDate)
{
    ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2014年"_s));
    auto form = open<Tfrm_czb_2009>();
    EXPECT_EQ(form->reportDate(), u"2014-12-31"_s);
    EXPECT_TRUE(form->tjb_class6->isChecked());
    EXPECT_EQ(form->units->currentUnitCode(), u"A1"_s);
    const int appendix = form->RzPageControl1->indexOf(form->findChild<QWidget *>(u"tab_czfb"_s));
    struct Case {
        const char *date;   // null: as opened
        const char *grid;
        const char *layout;
    };
    const Case cases[] = {
        {nullptr, "adv_2_1", "lsexcel/2014财政/20141-1.grd"}, {nullptr, "adv_3_7", "lsexcel/2014财政/20142-7.grd"},
        {nullptr, "adv_4_1", "lsexcel/grd/2-1.grd"},          {nullptr, "adv_h_2", "lsexcel/grd/2-2.grd"},
        {nullptr, "adv_Bb_2", "lsexcel/grd/2011_BB_2.grd"},  {nullptr, "adv_fmb", "lsexcel/grd/0-1.grd"},
        {nullptr, "adv_zcfxbb", "lsexcel/grd/资产分析总表.grd"}, {nullptr, "adv_fxbg", "lsexcel/grd/2014_BB_1.grd"},
        // six-class fixed-asset sheets for 2013-12-31 only
        {"2013-12-31", "adv_2_1", "lsexcel/grd/1-1.grd"},     {"2013-12-31", "adv_2_3", "lsexcel/grd/1-3_6.grd"},
        {"2013-12-31", "adv_3_3", "lsexcel/grd/2-3_6.grd"},   {"2013-12-31", "adv_4_3", "lsexcel/grd/2-3_6.grd"},
        {"2013-12-31", "adv_h_3", "lsexcel/grd/2-3_6.grd"},   {"2015-12-31", "adv_2_3", "lsexcel/grd/1-3.grd"},
        {"2015-12-31", "adv_h_3", "lsexcel/grd/2-3.grd"},     {"2015-12-31", "adv_3_1", "lsexcel/grd/2-1.grd"},
    };
    for (const Case &c : cases) {
        if (c.date) {
            form->startdate->selectAll();
            QTest::keyClicks(form->startdate, QString::fromLatin1(c.date));
            QTest::keyClick(form->startdate, Qt::Key_Return);
            // the 2014 set has no appendix, and the tab stays hidden once it was
            EXPECT_FALSE(form->RzPageControl1->isTabVisible(appendix));
        }
        EXPECT_EQ(form->grid(QString::fromLatin1(c.grid))->layout().name, QString::fromUtf8(c.layout))
            << (c.date ? c.date : "opened") << " " << c.grid;
    }
    EXPECT_FALSE(form->RzPageControl1->isTabVisible(appendix));

    // the summary sheets keep their subtotal rows, the enterprise sheets their one data row
    struct Cut {
        const char *grid;
        int rows;
        int row;
        const char16_t *label;
    };
    const Cut cuts[] = {
        {"adv_h_1", 11, 8, u"行政小计"}, {"adv_h_1", 11, 10, u"企业小计"}, {"adv_h_2", 12, 9, u"行政小计"},
        {"adv_h_7", 12, 11, u"企业小计"}, {"adv_4_1", 9, 8, u"企业单位"},  {"adv_4_6", 10, 9, u"企业单位"},
    };
    for (const Cut &c : cuts) {
        const ui::TemplateGrid *grid = form->grid(QString::fromLatin1(c.grid));
        EXPECT_EQ(grid->rowCount(), c.rows) << c.grid;
        EXPECT_EQ(grid->cell(1, c.row), QString::fromUtf16(c.label)) << c.grid;
    }
}

TEST_F(ReportSetWindow, AUnitChosenFillsTheCoverTheKindBoxAndItsPage)
{
    auto form = open<Tfrm_czb_2009>();
    EXPECT_FALSE(form->ToolWindow971->isVisible());
    form->ToolButton9->click();
    EXPECT_TRUE(form->ToolWindow971->isVisible());
    struct Case {
        const char *unit;
        const char *from;
        const char *shown;
        int kinds;
        const char16_t *first;
        const char16_t *name;
    };
    const Case cases[] = {
        {"A1", "tab_3", "tab_2", 13, u"101.共产党机关", u"司法局"},
        {"A1", "tab_5", "tab_5", 13, u"101.共产党机关", u"司法局"},
        {"B1", "tab_2", "tab_3", 8, u"201.农、林、牧、渔业", u"农科所"},
        // an empty unit type is an enterprise; the cover stays shown
        {"C1", "tab_2", "tab_3_qy", 1, u"301.企业", u"服务公司"},
        {"C1", "tab_1", "tab_1", 1, u"301.企业", u"服务公司"},
    };
    for (const Case &c : cases) {
        showTab(*form, c.from);
        chooseUnit(*form, QString::fromLatin1(c.unit));
        EXPECT_EQ(Tfrm_czb_2009::reportUnitCode(), QString::fromLatin1(c.unit));
        EXPECT_EQ(tabShown(*form), QString::fromLatin1(c.shown)) << c.unit << " from " << c.from;
        EXPECT_EQ(form->ComboBox1->count(), c.kinds) << c.unit;
        EXPECT_EQ(form->ComboBox1->itemText(0), QString::fromUtf16(c.first)) << c.unit;
        EXPECT_EQ(form->grid(u"adv_fmb"_s)->cell(1, 2), QString::fromUtf16(c.name)) << c.unit;
    }
    EXPECT_EQ(form->ComboBox1->itemText(0), u"301.企业"_s);
    chooseUnit(*form, u"A1"_s);
    EXPECT_EQ(form->ComboBox1->itemText(12), u"113.司法其他"_s);
    EXPECT_EQ(form->grid(u"adv_fmb"_s)->cell(1, 12), u"110.司法行政"_s);
    EXPECT_EQ(form->grid(u"adv_fmb"_s)->cell(1, 11), u"0105"_s);
    form->Button3->click();
    EXPECT_FALSE(form->ToolWindow971->isVisible());
}

TEST_F(ReportSetWindow, GeneratedEditedAndSavedTheSetShowsAgain)
{
    const QString where = u"dwbm='A1' and times='2013-12-31'"_s;
    {
        auto form = open<Tfrm_czb_2009>();
        chooseUnit(*form, u"A1"_s);
        ASSERT_EQ(tabShown(*form), u"tab_1"_s);
        // the hidden "统 计" and the regenerations run it
        form->generateReportSet();
        ASSERT_TRUE(op.messages.isEmpty()) << op.messages.join(u" | "_s).toStdString();
        ui::TemplateGrid *assets = form->grid(u"adv_2_1"_s);
        EXPECT_EQ(assets->cell(3, 19), u"1000000.00"_s);
        EXPECT_EQ(assets->cell(4, 19), u"200000.00"_s);
        EXPECT_EQ(assets->cell(3, 7), u"1000000.00"_s);
        EXPECT_FALSE(assets->item(19, 0)->flags() & Qt::ItemIsEditable);   // the kind's caption
        showTab(*form, "tab_2");
        typeCell(assets, 4, 19, u"1,234.50"_s);
        EXPECT_EQ(assets->cell(4, 19), u"1,234.50"_s);

        // the cover is no set to store
        showTab(*form, "tab_1");
        form->tool_save->click();
        EXPECT_EQ(op.messages.value(0), u"该套报表不允许保存！"_s);
        EXPECT_EQ(count(u"n_czb_hzbb"_s, where), 0);
        showTab(*form, "tab_2");
        form->tool_save->click();
        EXPECT_EQ(op.messages.value(1), u"保存成功！"_s) << op.messages.join(u" | "_s).toStdString();
        EXPECT_EQ(count(u"n_czb_hzbb"_s, where), 96);
        EXPECT_EQ(db().scalar(u"select f2 from n_czb_hzbb where "_s + where + u" and biaoshi='Z1-1' and pxl=19"_s)
                      .toDouble(),
                  1234.5);
        EXPECT_EQ(assets->cell(4, 7), u"1234.50"_s);   // the total recomputed
        form->ToolButton5->click();
    }
    auto again = open<Tfrm_czb_2009>();
    chooseUnit(*again, u"A1"_s);
    EXPECT_EQ(again->grid(u"adv_2_1"_s)->cell(4, 19), u"1234.50"_s);
    EXPECT_EQ(again->grid(u"adv_2_1"_s)->cell(3, 19), u"1000000.00"_s);
    EXPECT_EQ(again->grid(u"adv_h_1"_s)->cell(4, 8), u"1234.50"_s);   // the administrative subtotal
    // saved again from what it loaded
    showTab(*again, "tab_2");
    again->tool_save->click();
    EXPECT_EQ(op.messages.last(), u"保存成功！"_s);
    EXPECT_EQ(count(u"n_czb_hzbb"_s, where), 96);
}

// Escape with something typed asks first ("否" the default) and keeps the window and what was
// typed; the cover's 单位负责人, which no save of this window writes, stays unsaved after a sheet is
// saved, while a sheet typed and saved closes without a question.
TEST_F(ReportSetWindow, EscapeAsksBeforeWhatWasTypedIsDropped)
{
    db().execute(u"update hzfmb set a8='张三' where dwdm='A1'"_s);
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    auto form = open<Tfrm_czb_2009>();
    chooseUnit(*form, u"A1"_s);
    ui::TemplateGrid *cover = form->grid(QString::fromLatin1(kCoverGrid));
    int column = -1;
    int row = -1;
    for (int r = 0; r < cover->rowCount() && row < 0; ++r)
        for (int c = 0; c < cover->columnCount(); ++c)
            if (cover->cell(c, r) == u"张三"_s) {
                column = c;
                row = r;
                break;
            }
    ASSERT_GE(row, 0);
    form->generateReportSet();   // the figures of the sheets, saved below
    typeCell(cover, column, row, u"Wang"_s);
    op.answers = {false};
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(cover->cell(column, row), u"Wang"_s);

    showTab(*form, "tab_2");
    typeCell(form->grid(u"adv_2_1"_s), 4, 19, u"1234.5"_s);
    form->tool_save->click();
    ASSERT_EQ(op.messages.value(0), u"保存成功！"_s);
    op.questions.clear();
    op.answers = {true};
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_FALSE(form->isVisible());

    auto again = open<Tfrm_czb_2009>();
    chooseUnit(*again, u"A1"_s);
    showTab(*again, "tab_2");
    typeCell(again->grid(u"adv_2_1"_s), 4, 19, u"99"_s);
    again->tool_save->click();
    op.questions.clear();
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList());
    EXPECT_FALSE(again->isVisible());
}

// Another unit clicked or another report date typed would put other sheets in place of the
// figures typed: the window asks first, "否" keeps the unit highlighted, the date and what was
// typed; "是" shows the other unit's set; with nothing typed the date changes without a question.
TEST_F(ReportSetWindow, AnotherUnitOrDateAsksBeforeWhatWasTypedIsDropped)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    auto form = open<Tfrm_czb_2009>();
    type(form->GET_dwname, u"司法局,农科所"_s);
    QTest::keyClick(form->GET_dwname, Qt::Key_Return);
    ui::DataGrid *list = form->units->grid();
    const QStringList names = column(list, u"a1"_s);
    const int justice = names.indexOf(u"司法局"_s);
    const int institute = names.indexOf(u"农科所"_s);
    ASSERT_GE(justice, 0);
    ASSERT_GE(institute, 0);
    clickGridRow(list, justice, u"a1"_s);
    ASSERT_EQ(Tfrm_czb_2009::reportUnitCode(), u"A1"_s);
    showTab(*form, "tab_2");
    ui::TemplateGrid *assets = form->grid(u"adv_2_1"_s);
    typeCell(assets, 4, 19, u"1234.5"_s);

    op.answers = {false};
    clickGridRow(list, institute, u"a1"_s);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(Tfrm_czb_2009::reportUnitCode(), u"A1"_s);
    EXPECT_EQ(list->currentRow(), justice);
    EXPECT_EQ(form->grid(u"adv_fmb"_s)->cell(1, 2), u"司法局"_s);
    EXPECT_EQ(assets->cell(4, 19), u"1234.5"_s);

    op.questions.clear();
    op.answers = {false};
    form->startdate->selectAll();
    QTest::keyClicks(form->startdate, u"2015-12-31"_s);
    QTest::keyClick(form->startdate, Qt::Key_Return);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->reportDate(), u"2013-12-31"_s);
    EXPECT_EQ(form->grid(u"adv_2_3"_s)->layout().name, u"lsexcel/grd/1-3_6.grd"_s);
    EXPECT_EQ(assets->cell(4, 19), u"1234.5"_s);

    op.questions.clear();
    op.answers = {true};
    clickGridRow(list, institute, u"a1"_s);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(Tfrm_czb_2009::reportUnitCode(), u"B1"_s);
    EXPECT_EQ(form->grid(u"adv_fmb"_s)->cell(1, 2), u"农科所"_s);

    op.questions.clear();
    form->startdate->selectAll();
    QTest::keyClicks(form->startdate, u"2015-12-31"_s);
    QTest::keyClick(form->startdate, Qt::Key_Return);
    EXPECT_EQ(op.questions, QStringList());
    EXPECT_EQ(form->reportDate(), u"2015-12-31"_s);
    EXPECT_EQ(form->grid(u"adv_2_3"_s)->layout().name, u"lsexcel/grd/1-3.grd"_s);
}

// The set shown is the highlighted unit's: a date typed (nothing typed before it) keeps that unit
// highlighted and shows its set of the date, the report unit and the cover naming it; a key on
// the list shows the set of the unit it highlights.
TEST_F(ReportSetWindow, TheSetShownIsTheHighlightedUnitsForEveryDateAndKey)
{
    auto form = open<Tfrm_czb_2009>();
    type(form->GET_dwname, u"司法局,农科所"_s);
    QTest::keyClick(form->GET_dwname, Qt::Key_Return);
    ui::DataGrid *list = form->units->grid();
    const QStringList names = column(list, u"a1"_s);
    const int justice = names.indexOf(u"司法局"_s);
    const int institute = names.indexOf(u"农科所"_s);
    ASSERT_GE(justice, 0);
    ASSERT_GE(institute, 0);
    clickGridRow(list, institute, u"a1"_s);
    ASSERT_EQ(Tfrm_czb_2009::reportUnitCode(), u"B1"_s);

    form->startdate->selectAll();
    QTest::keyClicks(form->startdate, u"2015-12-31"_s);
    QTest::keyClick(form->startdate, Qt::Key_Return);
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(form->reportDate(), u"2015-12-31"_s);
    EXPECT_EQ(form->units->chosenUnitCode(), u"B1"_s);
    EXPECT_EQ(Tfrm_czb_2009::reportUnitCode(), u"B1"_s);
    EXPECT_EQ(form->grid(u"adv_fmb"_s)->cell(1, 2), u"农科所"_s);

    list->setFocus();
    QTest::keyClick(list, justice < institute ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), justice);
    EXPECT_EQ(Tfrm_czb_2009::reportUnitCode(), u"A1"_s);
    EXPECT_EQ(form->grid(u"adv_fmb"_s)->cell(1, 2), u"司法局"_s);
}

TEST_F(ReportSetWindow, AnalysisReportsComputedSavedAndShownAgain)
{
    auto form = open<Tfrm_czb_2009>();
    chooseUnit(*form, u"A1"_s);
    showTab(*form, "tab_5");
    ui::TemplateGrid *analysis = form->grid(u"adv_fxbg"_s);
    typeCell(analysis, 3, 5, u"120"_s);
    typeCell(analysis, 5, 5, u"100"_s);
    typeCell(analysis, 6, 5, u"150"_s);
    QTest::mouseClick(form->findChild<QToolButton *>(u"zcfx_calc"_s), Qt::LeftButton);
    EXPECT_EQ(analysis->cell(4, 5), u"20.00"_s);
    EXPECT_EQ(analysis->cell(8, 5), u"50.00"_s);
    QTest::mouseClick(form->findChild<QToolButton *>(u"zcfx_save"_s), Qt::LeftButton);
    EXPECT_EQ(op.messages.value(0), u"保存成功！"_s) << op.messages.join(u" | "_s).toStdString();
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and biaoshi='分析报告'"_s), 12);

    auto again = open<Tfrm_czb_2009>();
    chooseUnit(*again, u"A1"_s);
    EXPECT_EQ(again->grid(u"adv_fxbg"_s)->cell(3, 5), u"120"_s);
    EXPECT_EQ(again->grid(u"adv_fxbg"_s)->cell(8, 5), u"50.00"_s);
}

TEST_F(ReportSetWindow, TheBatchRecountSavesFromTheCurrentUnitOn)
{
    auto form = open<Tfrm_czb_2009>();
    ASSERT_TRUE(form->units->openByNames(u"局,公司"_s));
    ASSERT_EQ(column(form->units->grid(), u"a1"_s), (QStringList{u"司法局"_s, u"服务公司"_s}));
    clickGridRow(form->units->grid(), 1, u"a1"_s);
    showTab(*form, "tab_5");
    op.clear();
    QTest::mouseClick(form->findChild<QToolButton *>(u"zcfx_batch"_s), Qt::LeftButton);
    EXPECT_EQ(op.messages.value(0), u"已重新统计并保存1个单位的分析报告。"_s) << op.messages.join(u" | "_s).toStdString();
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='C1' and biaoshi in ('分析报告', '决算对比报告')"_s), 27);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and biaoshi in ('分析报告', '决算对比报告')"_s), 0);
}

TEST_F(ReportSetWindow, ThePrintBoxNamesTheGridShowing)
{
    auto form = open<Tfrm_czb_2009>();
    EXPECT_FALSE(form->GroupBox1->isVisible());
    form->ToolButton8->click();
    EXPECT_TRUE(form->GroupBox1->isVisible());
    form->BitBtn2->click();
    EXPECT_FALSE(form->GroupBox1->isVisible());
    struct Case {
        const char *page;
        const char *pages;   // null: a page of one grid
        int sub;
        const char *grid;
    };
    const Case cases[] = {
        {"tab_1", nullptr, 0, "adv_fmb"},          {"tab_2", "RzPageControl2", 2, "adv_2_3"},
        {"tab_3", "RzPageControl3", 6, "adv_3_7"}, {"tab_3_qy", "RzPageControl5", 0, "adv_4_1"},
        {"tab_4", "RzPageControl4", 1, "adv_h_2"}, {"tab_5", "RzPageControl6", 2, "adv_Bb_2"},
    };
    for (const Case &c : cases) {
        showTab(*form, c.page);
        if (c.pages)
            form->findChild<QTabWidget *>(QString::fromLatin1(c.pages))->setCurrentIndex(c.sub);
        EXPECT_EQ(form->shownGridName(), QString::fromLatin1(c.grid)) << c.page;
    }
}

// The runs over many units ask before they write; declined, nothing is changed or said.
TEST_F(ReportSetWindow, TheRunsOverManyUnitsAskFirst)
{
    auto form = open<Tfrm_czb_2009>();
    chooseUnit(*form, u"A1"_s);
    op.answer = false;
    struct Case {
        const char *name;
        QString question;
    };
    const QList<Case> cases = {
        {"N5", u"要重新生成分析数据吗？"_s},
        {"N8", u"要重新生成分析数据吗？"_s},
        {"zcfx_bureau", FetchBureauAnalysisQuestion()},
    };
    for (const Case &c : cases) {
        op.clear();
        if (QAction *action = form->PopupMenu1->findChild<QAction *>(QString::fromLatin1(c.name)))
            action->trigger();
        else
            form->findChild<QAbstractButton *>(QString::fromLatin1(c.name))->click();
        EXPECT_EQ(op.questions, QStringList{c.question}) << c.name;
        EXPECT_EQ(op.messages, QStringList()) << c.name;
    }
    EXPECT_EQ(db().scalar(u"select count(*) from n_czb_hzbb"_s).toInt(), 0);
}

// Both regenerations ask the operation password without showing what is typed; the one from the
// bureau's data offers the level summary once it has made the sets.
TEST_F(ReportSetWindow, TheRegenerationsAskThePasswordHidden)
{
    auto form = open<Tfrm_czb_2009>();
    chooseUnit(*form, u"A1"_s);
    const struct {
        const char *action;
        QStringList questions;
    } cases[] = {
        {"N8", {u"要重新生成分析数据吗？"_s, u"请输入操作权限密码："_s, u"分析数据生成完成！是否自动进行节点汇总？"_s}},
        {"N5", {u"要重新生成分析数据吗？"_s, u"请输入操作权限密码："_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        op.clear();
        op.answers = {true, false};
        op.texts = {FinanceOperationPassword()};
        form->PopupMenu1->findChild<QAction *>(QString::fromLatin1(c.action))->trigger();
        EXPECT_EQ(op.secrets, QStringList{u"请输入操作权限密码："_s});
        EXPECT_EQ(op.questions.mid(0, c.questions.size()), c.questions);
    }
}

// The kind box's 确 定 writes the kind chosen into the unit.
TEST_F(ReportSetWindow, TheKindChosenIsWrittenIntoTheUnit)
{
    auto form = open<Tfrm_czb_2009>();
    chooseUnit(*form, u"A1"_s);
    form->ComboBox1->setCurrentIndex(form->ComboBox1->findText(u"110.司法行政"_s));
    form->CheckBox3->setChecked(false);
    op.clear();
    form->Button1->click();
    EXPECT_EQ(op.errors, QStringList());
    EXPECT_EQ(db().scalar(u"select hy from hzfmb where dwdm='A1'"_s).toString(), u"110.司法行政"_s);
}

// The appendix lists of A1's tree: A1 and the unit D1 below it (not B1 of another tree, nor A1's
// row of 2012); each list before the two sheets, with its headings of several levels and its
// bookkeeping hidden.
TEST_F(ReportSetWindow, TheAppendixListsShowTheUnitsTreeAndOpenARowInItsSheet)
{
    assets::test::InsertRow(db(), u"hzfmb"_s, {{"dwdm", "D1"}, {"a7", "D1"}, {"a1", "法律援助中心"}, {"a12", "0201"},
                                               {"xx_1", "001001"}, {"updwdm", "A1"}});
    const auto institution = [this](const char *unit, const char *year, const QString &name) {
        assets::test::InsertRow(db(), u"shiydwgyzcqkb"_s, {{"f_dwbm", unit}, {"f_year", year}, {"danwmc", name},
                                                           {"renybzs", 12}, {"lianxdh", "5550"}});
    };
    institution("A1", "2013", u"司法局"_s);
    institution("D1", "2013", u"法律援助中心"_s);
    institution("A1", "2012", u"去年的司法局"_s);
    institution("B1", "2013", u"农科所"_s);
    assets::test::InsertRow(db(), u"qiyhglsydwgyzcqkb"_s,
                            {{"f_dwbm", "D1"}, {"f_year", "2013"}, {"danwmc", "援助中心服务部"}, {"qit", 7}});

    auto form = open<Tfrm_czb_2009>();
    auto *pages = form->findChild<QTabWidget *>(u"rzpage_fbs"_s);
    QStringList order, captions;
    for (int k = 0; k < pages->count(); ++k) {
        order << pages->widget(k)->objectName();
        captions << pages->tabText(k);
    }
    EXPECT_EQ(order, (QStringList{u"Tab_czfb1"_s, u"Tab_czfb2"_s, u"tab_9"_s, u"tab_10"_s}));
    EXPECT_EQ(captions.mid(0, 2), (QStringList{u"事业单位国资情况表"_s, u"企业化管理事业单位国资情况表"_s}));
    // opened on the current unit A1, highlighted: its tree's lists
    EXPECT_EQ(column(form->DBG_CZFB1, u"f_dwbm"_s), (QStringList{u"A1"_s, u"D1"_s}));

    chooseUnit(*form, u"A1"_s);
    EXPECT_EQ(column(form->DBG_CZFB1, u"f_dwbm"_s), (QStringList{u"A1"_s, u"D1"_s}));
    EXPECT_EQ(column(form->DBG_CZFB2, u"f_dwbm"_s), QStringList{u"D1"_s});
    EXPECT_FALSE(form->DBG_CZFB1->isColumnVisible(u"f_id"_s));
    EXPECT_FALSE(form->DBG_CZFB1->isColumnVisible(u"updwdm"_s));
    EXPECT_TRUE(form->DBG_CZFB1->isColumnVisible(u"yijxsydwflgg"_s));
    EXPECT_EQ(form->DBG_CZFB1->header()->depth(), 3);   // 单位基本情况|单位性质分类|是否会计改革
    EXPECT_EQ(form->DBG_CZFB2->header()->depth(), 4);   // 国有资产情况|其中|其中|国家资本

    // the export writes each list from the row shown on
    showTab(*form, "tab_czfb");
    pages->setCurrentIndex(0);
    QCoreApplication::processEvents();
    clickGridRow(form->DBG_CZFB1, 1, u"danwmc"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"附表.xlsx"_s);
    // the dialogs remember their folder in a registry of the test's own
    const struct Registry {
        QString previous = RegistryFile();
        ~Registry() { SetRegistryFile(previous); }
    } registry;
    SetRegistryFile(dir.filePath(u"registry.ini"_s));
    form->ToolButton8->click();
    form->chk_dc->setChecked(true);
    QTimer::singleShot(0, [path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    form->BitBtn1->click();
    ASSERT_TRUE(QFile::exists(path)) << op.errors.join(u" | "_s).toStdString();
    const office::XlsxReader book(path);
    EXPECT_EQ(book.sheet(u"gz_sy"_s).cell(6, 0), QVariant(u"法律援助中心"_s));
    EXPECT_EQ(book.sheet(u"gz_sy"_s).cell(6, 33), QVariant(u"5550"_s));
    EXPECT_EQ(book.sheet(u"gz_sy"_s).cell(7, 0), QVariant());
    EXPECT_EQ(book.sheet(u"gz_qy"_s).cell(6, 0), QVariant(u"援助中心服务部"_s));
    // and so into every listed unit's workbook with 全部单位
    form->chk_all->setChecked(true);
    QTimer::singleShot(0, [&dir] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(dir.path());
        static_cast<QDialog *>(dialog)->accept();
    });
    form->BitBtn1->click();
    const QString unitBook = dir.filePath(UnitWorkbookFileName(u"001"_s, u"司法局"_s));
    ASSERT_TRUE(QFile::exists(unitBook)) << op.errors.join(u" | "_s).toStdString();
    EXPECT_EQ(office::XlsxReader(unitBook).sheet(u"gz_sy"_s).cell(6, 0), QVariant(u"法律援助中心"_s));
    form->chk_all->setChecked(false);

    // a double click opens the row in its sheet, and its unit becomes the report unit
    doubleClickAppendixRow(*form, form->DBG_CZFB1, 1);
    const ui::TemplateGrid *sheet = form->grid(u"adv_bb_9"_s);
    EXPECT_EQ(sheet->cell(5, 1), u"法律援助中心"_s);
    EXPECT_EQ(sheet->cell(5, 12), u"12"_s);
    EXPECT_EQ(sheet->cell(10, 16), u"5550"_s);
    EXPECT_EQ(Tfrm_czb_2009::reportUnitCode(), u"D1"_s);
    EXPECT_EQ(column(form->units->grid(), u"a1"_s), QStringList{u"法律援助中心"_s});
    EXPECT_EQ(tabShown(*form), u"tab_czfb"_s);
    EXPECT_EQ(appendixPageShown(*form), u"tab_9"_s);
    // the next fill is the drilled unit's
    QTest::mouseClick(form->findChild<QToolButton *>(u"czfb_ts"_s), Qt::LeftButton);
    EXPECT_EQ(sheet->cell(5, 6), u"D1"_s);

    doubleClickAppendixRow(*form, form->DBG_CZFB2, 0);
    EXPECT_EQ(form->grid(u"adv_bb_10"_s)->cell(5, 1), u"援助中心服务部"_s);
    EXPECT_EQ(form->grid(u"adv_bb_10"_s)->cell(10, 13), u"7"_s);
    EXPECT_EQ(appendixPageShown(*form), u"tab_10"_s);

    // C1 has no appendix rows: a double click on its empty list does nothing
    chooseUnit(*form, u"C1"_s);
    ASSERT_EQ(form->DBG_CZFB1->model()->rowCount(), 0);
    op.clear();
    doubleClickAppendixRow(*form, form->DBG_CZFB1, 0);
    EXPECT_EQ(Tfrm_czb_2009::reportUnitCode(), u"C1"_s);
    EXPECT_EQ(appendixPageShown(*form), u"Tab_czfb1"_s);
    EXPECT_EQ(form->grid(u"adv_bb_9"_s)->cell(5, 1), QString());
    EXPECT_EQ(column(form->units->grid(), u"a1"_s), QStringList{u"服务公司"_s});
    EXPECT_TRUE(op.messages.isEmpty() && op.errors.isEmpty());
}

}  // namespace
}  // namespace quorin::financereports
