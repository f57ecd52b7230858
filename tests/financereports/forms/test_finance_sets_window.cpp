// The special and quarterly report sets' window driven offscreen by object name over the unit A1
// of FinanceUnitWorld.h (its balance sheet and staffing table of 2013-12-31), with the reporting
// unit R1 and the summary unit S2 (and R3 below it) under A1: it opens from both commands in
// their modes; a click on a unit shows the unit's own tables, "    统   计     " the sums of the
// reporting units below it; a typed cell is saved as the chosen unit's table; the data page lists
// and edits the stored rows.
#include <QComboBox>
#include <QDate>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "FinanceWindowFixture.h"
#include "core/data/DataModule.h"
#include "core/data/LoadedRows.h"
#include "financereports/FinanceReportsModule.h"
#include "financereports/forms/Tfrm_gzczbb.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

const QString kAdmin = u"行政资产负债表"_s;

class FinanceSetsWindow : public test::FinanceWindowFixture {
protected:
    void seedMore() override
    {
        using assets::test::InsertRow;
        db().execute(u"update hzfmb set hzbz='汇总' where dwdm='A1'"_s);
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "R1"}, {"a7", "R1"}, {"updwdm", "A1"}, {"a1", "一所"}, {"hzbz", "填报"}, {"xx_1", "001001"}});
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "S2"}, {"a7", "S2"}, {"updwdm", "A1"}, {"a1", "分局"}, {"hzbz", "汇总"}, {"xx_1", "001002"}});
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "R3"}, {"a7", "R3"}, {"updwdm", "S2"}, {"a1", "三所"}, {"hzbz", "填报"}, {"xx_1", "001002001"}});
        db().execute(u"delete from lsh"_s);
        test::StoreTextRow(db(), u"R1"_s, kAdmin, 5, {{"a3", "1,000"}});
        test::StoreTextRow(db(), u"R3"_s, kAdmin, 5, {{"a3", "10"}});
        test::StoreTextRow(db(), u"S2"_s, kAdmin, 5, {{"a3", "999999"}});
        test::StoreTextRow(db(), u"A1"_s, u"财政季报预算表"_s, 6, {{"a1", "5"}}, u"2013三季度"_s);
    }

    std::unique_ptr<Tfrm_gzczbb> openIn(SetMode mode)
    {
        auto form = std::make_unique<Tfrm_gzczbb>(context(), nullptr, mode);
        form->show();
        QCoreApplication::processEvents();
        return form;
    }
    static bool tabShown(const Tfrm_gzczbb &form, SetPage page)
    {
        return form.RzPageControl1->isTabVisible(static_cast<int>(page));
    }
    static bool buttonShown(const Tfrm_gzczbb &form, QToolButton *button)
    {
        for (QAction *action : form.ToolBar1->actions())
            if (form.ToolBar1->widgetForAction(action) == button)
                return action->isVisible();
        return false;
    }
    QString stored(const QString &table, const QString &period, int pxl, int n, const QString &unit = u"A1"_s)
    {
        return db().scalar(u"select a%1 from n_czb_gzbb where dwbm=? and biaoshi=? and times=? and pxl=?"_s.arg(n),
                           {unit, table, period, pxl})
            .toString();
    }
    // The list's row of a unit below the current one (下级 first), clicked as the clerk picks it.
    static void clickUnit(Tfrm_gzczbb &form, const QString &code)
    {
        form.units->downButton()->click();
        QCoreApplication::processEvents();
        const QStringList codes = column(form.units->grid(), u"dwdm"_s);
        ASSERT_TRUE(codes.contains(code)) << codes.join(u',').toStdString();
        clickGridRow(form.units->grid(), int(codes.indexOf(code)), u"a1"_s);
        ASSERT_EQ(form.shownUnit(), code);
    }
    static void typeCell(ui::TemplateGrid *grid, int column, int row, const QString &text)
    {
        typeInto(grid, grid->model()->index(row, column), text);
    }
    // The clerk types into a cell of any list: its editor opened, the text typed, Enter.
    static void typeInto(QAbstractItemView *grid, const QModelIndex &index, const QString &text)
    {
        const int row = index.row();
        const int column = index.column();
        grid->setCurrentIndex(index);
        grid->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(index));
        ASSERT_NE(editor, nullptr) << "no editor at c" << column << "r" << row;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(FinanceSetsWindow, OpensFromBothCommandsInTheirModes)
{
    assets::test::ExpectCommands(db(), financereportsModule(), u"国资年报表"_s,
                                 {{"N567", u"财政要求专项报表", "Tfrm_gzczbb", u"财政专项报表查看", false, u"国资年报表"},
                                  {"N574", u"财政季度报表", "Tfrm_gzczbb", u"财政专项报表查看", false, u"国资年报表"}});
    InstallDataM1(std::make_unique<TDataM1>(db()));
    ui::CommandRegistry registry;
    financereportsModule().registerCommands(registry);
    for (const auto &[name, mode] : {std::pair{"N567", SetMode::Special}, std::pair{"N574", SetMode::Quarterly}}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QDialog> opened(registry.find(QString::fromLatin1(name))->factory(nullptr));
        auto *form = qobject_cast<Tfrm_gzczbb *>(opened.get());
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->mode(), mode);
    }
    ReleaseDataM1();
}

TEST_F(FinanceSetsWindow, TheSpecialModeHidesTheQuarterlyPagesAndTheQuarterlyModeTheSpecialOnes)
{
    const auto special = openIn(SetMode::Special);
    const auto quarterly = openIn(SetMode::Quarterly);
    for (const SetPageInfo &page : SetPages()) {
        SCOPED_TRACE(page.caption.toStdString());
        const bool quarterPage = page.page == SetPage::PurchaseBudget || page.page == SetPage::QuarterlyIncome;
        EXPECT_EQ(tabShown(*special, page.page), !quarterPage);
        EXPECT_EQ(tabShown(*quarterly, page.page), quarterPage || page.page == SetPage::Cover);
    }
    EXPECT_TRUE(special->startdate->isVisible());
    EXPECT_FALSE(special->Panel_jd->isVisible());
    EXPECT_TRUE(quarterly->Panel_jd->isVisible());
    EXPECT_FALSE(quarterly->startdate->isVisible());
    EXPECT_TRUE(buttonShown(*special, special->ToolButton7));
    EXPECT_TRUE(buttonShown(*special, special->ToolButton8));
    EXPECT_FALSE(buttonShown(*quarterly, quarterly->ToolButton7));
    EXPECT_FALSE(buttonShown(*quarterly, quarterly->ToolButton8));
    EXPECT_TRUE(buttonShown(*quarterly, quarterly->ToolButton13));
    EXPECT_EQ(special->Label_qy->text(), u"注：绿色部门也需手工填写。"_s);
}

TEST_F(FinanceSetsWindow, OpensOnTheCurrentUnitForTheYearOfTheSettings)
{
    const auto form = openIn(SetMode::Quarterly);
    EXPECT_EQ(form->reportDate(), u"2013-12-31"_s);
    EXPECT_EQ(form->com_nd->currentText(), u"2013"_s);
    EXPECT_EQ(form->com_jd->currentText(), u"三季度"_s);
    EXPECT_EQ(form->chosenUnit(), u"A1"_s);
    EXPECT_EQ(form->grid(SetPage::Cover)->cell(1, 0), u"司法局"_s);
    // the unit highlighted as the window opens shows its own tables: A1's stored budget row
    EXPECT_EQ(form->units->chosenUnitCode(), u"A1"_s);
    EXPECT_EQ(form->shownUnit(), u"A1"_s);
    EXPECT_EQ(form->grid(SetPage::PurchaseBudget)->cell(3, 6), u"5"_s);
    // the year list runs from 2009 to this year; the clerk takes this year
    const QString thisYear = QString::number(QDate::currentDate().year());
    EXPECT_EQ(form->com_nd->itemText(0), u"2009"_s);
    ASSERT_EQ(form->com_nd->itemText(form->com_nd->count() - 1), thisYear);
    pick(form->com_nd, form->com_nd->count() - 1);
    EXPECT_EQ(form->quarterlyPeriod(), thisYear + u"三季度"_s);
}

TEST_F(FinanceSetsWindow, WithoutAReportYearInTheSettingsItSaysSoAndDoesNotOpen)
{
    ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u""_s));
    const auto form = openIn(SetMode::Special);
    QCoreApplication::processEvents();
    EXPECT_EQ(op.errors.size(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(count(u"lsh"_s), 0);
}

TEST_F(FinanceSetsWindow, AClickShowsTheUnitsOwnTablesAndASaveStoresTheTypedGrid)
{
    const auto form = openIn(SetMode::Special);
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    ui::TemplateGrid *admin = form->grid(SetPage::AdministrativeBalance);
    EXPECT_EQ(admin->cell(3, 5), u"900000"_s);
    EXPECT_EQ(admin->cell(4, 5), u"1000000"_s);   // "1,000,000.00"
    EXPECT_EQ(admin->cell(3, 7), QString());      // no line stored: the template's cell
    EXPECT_EQ(admin->cell(3, 8), u"7"_s);         // line 8 at its own row
    EXPECT_EQ(form->grid(SetPage::Staffing)->cell(11, 8), u"3"_s);

    form->setActivePage(SetPage::AdministrativeBalance);
    typeCell(admin, 3, 9, u"1,234.5"_s);
    click(form.get(), "Tool_save");
    EXPECT_EQ(op.errors + op.messages, QStringList());
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 9, 3), u"1234.50"_s);
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 5, 3), u"900000.00"_s);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and biaoshi=?"_s, {kAdmin}), 24);

    // another workstation saves the table: the next save is refused, nothing written
    db().execute(u"update n_czb_gzbb set a3='1' where dwbm='A1' and biaoshi=? and pxl=9"_s, {kAdmin});
    typeCell(admin, 3, 9, u"2"_s);
    click(form.get(), "Tool_save");
    EXPECT_EQ(op.messages, QStringList{ChangedByOtherText()});
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 9, 3), u"1"_s);

    // the cover page stores nothing and says nothing
    op.clear();
    form->setActivePage(SetPage::Cover);
    click(form.get(), "Tool_save");
    EXPECT_EQ(op.errors + op.messages, QStringList());
}

TEST_F(FinanceSetsWindow, TheSumAddsTheReportingUnitsBelowAndIsSavedAsTheChosenUnitsTable)
{
    const auto form = openIn(SetMode::Special);
    click(form.get(), "Tool_select");
    EXPECT_EQ(form->grid(SetPage::AdministrativeBalance)->cell(3, 5), u"1010"_s);   // R1 and R3, not A1 nor S2
    EXPECT_EQ(form->grid(SetPage::Staffing)->cell(3, 8), QString());                // they store no staffing table
    EXPECT_EQ(db().scalar(u"select count(*) from lsh where lsh in ('R1','R3')"_s).toInt(), 2);
    EXPECT_EQ(count(u"lsh"_s), 2);

    form->setActivePage(SetPage::AdministrativeBalance);
    click(form.get(), "Tool_save");
    EXPECT_EQ(op.errors + op.messages, QStringList());
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 5, 3), u"1010.00"_s);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and biaoshi=? and pxl=14"_s, {kAdmin}), 1);   // one set
}

TEST_F(FinanceSetsWindow, TheQuarterlyPagesSumAndSaveTheQuarterChosen)
{
    const auto form = openIn(SetMode::Quarterly);
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    ui::TemplateGrid *budget = form->grid(SetPage::PurchaseBudget);
    EXPECT_EQ(budget->cell(3, 6), u"5"_s);

    form->com_jd->setCurrentText(u"四季度"_s);   // shows nothing new
    EXPECT_EQ(budget->cell(3, 6), u"5"_s);
    form->setActivePage(SetPage::PurchaseBudget);
    typeCell(budget, 4, 7, u"8"_s);
    click(form.get(), "Tool_save");
    EXPECT_EQ(op.errors + op.messages, QStringList());
    EXPECT_EQ(stored(u"财政季报预算表"_s, u"2013四季度"_s, 6, 1), u"5"_s);
    EXPECT_EQ(stored(u"财政季报预算表"_s, u"2013四季度"_s, 7, 2), u"8"_s);
    EXPECT_EQ(stored(u"财政季报预算表"_s, u"2013四季度"_s, 7, 3), u"0"_s);
    EXPECT_EQ(stored(u"财政季报预算表"_s, u"2013三季度"_s, 6, 1), u"5"_s);   // the third quarter's stays
}

TEST_F(FinanceSetsWindow, TheDataPageListsTheChosenTableAndEditsAStoredCell)
{
    const auto form = openIn(SetMode::Special);
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    form->setActivePage(SetPage::Data);
    EXPECT_EQ(form->com_bbmc->currentText(), u"机构人员情况表"_s);
    EXPECT_EQ(form->DBGrid2->model()->rowCount(), 6);
    form->com_bbmc->setCurrentText(kAdmin);
    ASSERT_EQ(form->DBGrid2->model()->rowCount(), 6);
    form->com_bbmc->setCurrentText(u"分析报告"_s);
    EXPECT_EQ(form->DBGrid2->model()->rowCount(), 0);

    form->com_bbmc->setCurrentText(kAdmin);
    QAbstractItemModel *model = form->DBGrid2->model();
    const int a3 = form->DBGrid2->columnOf(u"a3"_s);
    const int pxl = form->DBGrid2->columnOf(u"pxl"_s);
    int row6 = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, pxl).data().toInt() == 6)
            row6 = r;
    ASSERT_GE(row6, 0);
    typeInto(form->DBGrid2, model->index(row6, a3), u"150001"_s);
    EXPECT_EQ(op.errors + op.messages, QStringList());
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 6, 3), u"150001"_s);
    EXPECT_EQ(model->index(row6, a3).data().toString(), u"150001"_s);

    // the page of that table takes the clerk's own edit as loaded: its save is no other's change,
    // and the data page then lists the rows the save stored
    form->setActivePage(SetPage::AdministrativeBalance);
    typeCell(form->grid(SetPage::AdministrativeBalance), 3, 9, u"77"_s);
    click(form.get(), "Tool_save");
    EXPECT_EQ(op.errors + op.messages, QStringList());
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 9, 3), u"77.00"_s);
    form->setActivePage(SetPage::Data);
    EXPECT_EQ(model->rowCount(), 24);
    int row9 = -1;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, pxl).data().toInt() == 9)
            row9 = r;
    ASSERT_GE(row9, 0);
    typeInto(form->DBGrid2, model->index(row9, a3), u"78"_s);
    EXPECT_EQ(op.errors + op.messages, QStringList());
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 9, 3), u"78"_s);

    // a row another workstation changed since: refused and left as stored
    db().execute(u"update n_czb_gzbb set a4='9' where dwbm='A1' and biaoshi=? and pxl=9"_s, {kAdmin});
    typeInto(form->DBGrid2, model->index(row9, a3), u"79"_s);
    EXPECT_EQ(op.messages, QStringList{ChangedByOtherText()});
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 9, 3), u"78"_s);
}

// The list moved (a key, 下级, a search) would show another unit's tables in place of a figure
// typed: the window asks first, and "否" keeps the unit shown with the figure, which a save then
// stores as that unit's table and no other's; "是" shows the unit the list moved to.
TEST_F(FinanceSetsWindow, TheListMovedAwayAsksBeforeTypedFiguresGoAndASaveStoresTheUnitShown)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    const struct {
        const char *move;
        QString clicked;
        std::function<void(Tfrm_gzczbb &)> away;
    } cases[] = {
        {"the arrow key down", u"R1"_s,
         [](Tfrm_gzczbb &form) {
             form.units->grid()->setFocus();
             QTest::keyClick(form.units->grid(), Qt::Key_Down);
         }},
        {"下级", u"S2"_s, [](Tfrm_gzczbb &form) { form.units->downButton()->click(); }},
        {"a search", u"R1"_s,
         [](Tfrm_gzczbb &form) {
             type(form.GET_dwname, u"三所"_s);
             QTest::keyClick(form.GET_dwname, Qt::Key_Return);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.move);
        const auto form = openIn(SetMode::Special);
        clickUnit(*form, c.clicked);
        ASSERT_EQ(form->shownUnit(), c.clicked);
        const auto othersRows = [&] {
            return db().rows(u"select dwbm, biaoshi, times, pxl, a1, a3, vrk_guid from n_czb_gzbb where dwbm<>? "
                             u"order by dwbm, biaoshi, times, pxl"_s,
                             {c.clicked});
        };
        const QList<QVariantMap> before = othersRows();
        form->setActivePage(SetPage::AdministrativeBalance);
        // a figure other than any stored for the unit: each case types its own
        const QString typed = QString::number(5 + int(&c - cases));
        typeCell(form->grid(SetPage::AdministrativeBalance), 3, 9, typed);
        op.answers = {false};
        c.away(*form);
        QCoreApplication::processEvents();
        EXPECT_EQ(op.questions, QStringList{question});
        EXPECT_EQ(form->shownUnit(), c.clicked);
        EXPECT_EQ(form->grid(SetPage::AdministrativeBalance)->cell(3, 9), typed);
        // the list highlights the unit shown again, or none where it no longer lists it
        const QString highlighted = form->units->chosenUnitCode();
        EXPECT_TRUE(highlighted == c.clicked || highlighted.isEmpty()) << highlighted.toStdString();
        EXPECT_EQ(form->chosenUnit(), highlighted);
        click(form.get(), "Tool_save");
        EXPECT_EQ(op.errors + op.messages, QStringList());
        EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 9, 3, c.clicked), typed + u".00"_s);
        // no other unit's table was replaced: the one the list moved to (R3 by 下级 and the search) least
        EXPECT_EQ(othersRows(), before);
        EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 5, 3, u"R3"_s), u"10"_s);
        op.clear();
    }

    // "是": the unit the key moved to shows its own tables
    const auto form = openIn(SetMode::Special);
    clickUnit(*form, u"R1"_s);
    form->setActivePage(SetPage::AdministrativeBalance);
    typeCell(form->grid(SetPage::AdministrativeBalance), 3, 9, u"5"_s);
    op.answers = {true};
    form->units->grid()->setFocus();
    QTest::keyClick(form->units->grid(), Qt::Key_Down);
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->shownUnit(), u"S2"_s);
    EXPECT_NE(form->grid(SetPage::AdministrativeBalance)->cell(3, 9), u"5"_s);
    EXPECT_EQ(form->grid(SetPage::AdministrativeBalance)->cell(3, 5), u"999999"_s);
}

TEST_F(FinanceSetsWindow, ADateTypedWholeLoadsItsTemplatesAndASaveStoresUnderIt)
{
    const auto form = openIn(SetMode::Special);
    clickUnit(*form, u"R1"_s);
    ASSERT_EQ(form->shownUnit(), u"R1"_s);
    type(form->startdate, u"2014-12-31"_s);
    QTest::keyClick(form->startdate, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->reportDate(), u"2014-12-31"_s);
    const SetGrids later = LoadSetTemplates(u"2014-12-31"_s);
    EXPECT_EQ(form->grid(SetPage::Staffing)->layout().rows, later.value(SetPage::Staffing).rows);
    EXPECT_EQ(form->grid(SetPage::AdministrativeBalance)->cell(3, 5), QString());   // R1's 2013 figures gone
    // the unit highlighted stays the unit shown: its tables of the new date, which a save stores
    EXPECT_EQ(form->units->chosenUnitCode(), u"R1"_s);
    EXPECT_EQ(form->shownUnit(), u"R1"_s);
    form->setActivePage(SetPage::AdministrativeBalance);
    typeCell(form->grid(SetPage::AdministrativeBalance), 3, 9, u"6"_s);
    click(form.get(), "Tool_save");
    EXPECT_EQ(op.errors + op.messages, QStringList());
    EXPECT_EQ(stored(kAdmin, u"2014-12-31"_s, 9, 3, u"R1"_s), u"6.00"_s);
    EXPECT_EQ(stored(kAdmin, u"2014-12-31"_s, 9, 3), QString());
    EXPECT_EQ(stored(kAdmin, u"2013-12-31"_s, 9, 3, u"R1"_s), QString());
}

}  // namespace
}  // namespace quorin::financereports
