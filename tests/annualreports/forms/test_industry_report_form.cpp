// The university-run industry report driven offscreen as a clerk drives it: the command and the
// prepared sheets, the subtotals a click in a sheet recalculates (hand-worked cases), a unit
// clicked and its report fetched, typed, stored and stored again, the headings emptied on entering
// a tab and the store refused until they are numbers again, and the refusals before a unit is
// chosen.

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "AnnualReportsDb.h"
#include "FormDriver.h"
#include "annualreports/AnnualReportsModule.h"
#include "annualreports/forms/Tfrm_gxcybb.h"
#include "annualreports/logic/IndustryReport.h"
#include "ui/grid/DataGrid.h"
#include "ui/sheet/SheetTableGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::annualreports::test {

namespace {

using namespace Qt::StringLiterals;

class IndustryReportForm : public AnnualReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualReportsDb::SetUp();
        seedUnitLibrary();   // the own unit U1 第一中学, U2 第二中学 below it
        db().execute(u"delete from gxcybb"_s);
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // A value typed into a cell (grid row, grid column) as the clerk types it.
    static void typeCell(ui::SheetTableGrid *grid, int row, int column, const QString &text)
    {
        QTableView *table = grid->table();
        table->setFocus();
        table->setCurrentIndex(table->model()->index(row, column));
        QTest::keyClicks(table, text.left(1));   // the first key opens the editor
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : table->viewport()->findChildren<QLineEdit *>())
            if (e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void clickIn(QTableView *table, int row, int column)
    {
        const QModelIndex index = table->model()->index(row, column);
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    }
    static void clickIn(ui::SheetTableGrid *grid, int row = 1, int column = 0) { clickIn(grid->table(), row, column); }
    static void enterTab(Tfrm_gxcybb &form, int index)
    {
        form.PageControl1->setCurrentIndex(index == 0 ? 1 : 0);
        form.PageControl1->setCurrentIndex(index);
    }
    void storeOf(const QString &year, const QString &cell, const QString &text)
    {
        const IndustryReport loaded = FetchIndustryReport(db(), session.unitScopeOfVisibleUnits(), u"U2"_s, year);
        IndustryReportSave save{{u"U2"_s, u"第二中学"_s, u"U1"_s}, year, loaded.cells, loaded.loaded};
        save.cells[0].insert(cell, text);
        SaveIndustryReport(db(), session.unitScopeOfVisibleUnits(), save);
    }
    QString storedValue(const QString &date, int row, const char *column)
    {
        return db().scalar(u"select %1 from gxcybb where dwbm='U2' and optiondate=? and classify='adv1' and row=?"_s
                               .arg(QString::fromLatin1(column)),
                           {date, row})
            .toString();
    }
};

}  // namespace

TEST_F(IndustryReportForm, OpensFromItsCommandWithEverySheetPrepared)
{
    assets::test::ExpectCommands(db(), annualreportsModule(), u"国资年报表"_s,
                                 {{"N403", u"高校产业报表", "frm_gxcybb", u"普通高小校办产业统计表", false,
                                   u"国资年报表 / 2007年国资年报"}});
    auto form = open<Tfrm_gxcybb>();
    QStringList tabs;
    for (int i = 0; i < form->PageControl1->count(); ++i)
        tabs << form->PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{u"资产情况表"_s, u"利润及分配情况表"_s, u"现金流量情况表"_s, u"所有权益或股本增减变动情况表"_s,
                                 u"从业人员情况表"_s, u"回报学校情况表"_s, u"对社会贡献情况表"_s, u"科学创新能力情况表"_s}));
    EXPECT_EQ(form->opdata->currentText(), u"08"_s);
    EXPECT_EQ(column(form->units->grid(), u"a1"_s), QStringList{u"第一中学"_s});

    struct Shown {
        const char *grid;
        int lastRow;            // rows after it are kept but not shown
        QString label;          // of the last row
        QList<int> headings;    // on the heading colour
    };
    const Shown sheets[] = {
        {"ADV1", 79, u"负债及所有者权益合计"_s, {1, 18, 26, 34, 41, 57, 64}},
        {"ADV2", 52, u"九、未分配利润"_s, {1, 6, 13, 16, 22, 34, 38, 41}},
        {"ADV5", 47, QString(), {1, 5, 10, 17, 24}},
        {"ADV6", 9, u"合计"_s, {}},
    };
    const QColor heading(181, 169, 250);
    for (const Shown &s : sheets) {
        SCOPED_TRACE(s.grid);
        ui::SheetTableGrid *g = form->grid(QString::fromLatin1(s.grid));
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->table()->isRowHidden(s.lastRow));
        EXPECT_TRUE(g->table()->isRowHidden(s.lastRow + 1));
        EXPECT_EQ(g->cellText(s.lastRow, 0), s.label);
        for (int row : {1, 2, s.lastRow, 80}) {
            EXPECT_EQ(g->cellText(row, 1), QString::number(row));
            EXPECT_EQ(g->cellText(row, 2), u"0.00"_s);
            EXPECT_EQ(g->cellText(row, 3), u"0.00"_s);
        }
        for (int row = 1; row <= kIndustryRows; ++row)
            for (int column : {2, 3})
                EXPECT_EQ(g->table()->model()->index(row, column).data(Qt::BackgroundRole).value<QBrush>().color() == heading,
                          s.headings.contains(row))
                    << row;
    }

    // the own unit, highlighted as the form opens, is the unit chosen: 提数 fetches its report, and
    // nothing is stored before 保存
    EXPECT_EQ(form->chosenUnit().code, u"U1"_s);
    EXPECT_EQ(form->unitLine->text(), u"编报单位(全称): 第一中学"_s);
    click(form.get(), "ToolButton3");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(count(u"gxcybb"_s, u"1=1"_s), 0);
}

// Cells typed, then a click in the sheet: the sums in their order, written in the shortest form.
TEST_F(IndustryReportForm, AClickInASheetRecalculatesItsSubtotals)
{
    struct Cell {
        int row;
        int column;   // 1 or 2
        QString text;
    };
    struct Case {
        const char *name;
        const char *grid;
        QList<Cell> typed;
        QList<Cell> shown;
        QString refusal = {};
    };
    const Case cases[] = {
        {"cash and bank 100 + 100", "ADV1", {{3, 2, u"100"_s}, {4, 2, u"100"_s}},
         {{2, 2, u"200"_s}, {17, 2, u"200"_s}, {39, 2, u"200"_s}, {79, 2, u"0"_s}, {2, 1, u"0"_s}}},
        {"receivables net of their allowance", "ADV1", {{7, 1, u"100"_s}, {8, 1, u"10"_s}},
         {{9, 1, u"90"_s}, {17, 1, u"90"_s}, {39, 1, u"90"_s}, {7, 1, u"100"_s}}},
        {"fixed assets net of depreciation", "ADV1", {{27, 2, u"500"_s}, {28, 2, u"120"_s}},
         {{29, 2, u"380"_s}, {33, 2, u"380"_s}, {39, 2, u"380"_s}}},
        {"a typed total is overwritten, signs kept", "ADV2",
         {{1, 1, u"999"_s}, {2, 1, u"1234.5"_s}, {3, 1, u"10"_s}, {4, 1, u"0.25"_s}, {5, 1, u"4"_s}},
         {{1, 1, u"1240.25"_s}, {1, 2, u"0"_s}, {40, 1, u"0.00"_s}}},
        {"a total of totals", "ADV6", {{4, 1, u"1"_s}, {5, 1, u"2"_s}, {1, 1, u"10"_s}, {8, 1, u"0.5"_s}},
         {{3, 1, u"3"_s}, {9, 1, u"13.5"_s}}},
        {"subtractions in the cash flow", "ADV3", {{5, 2, u"7"_s}, {2, 2, u"50"_s}, {6, 2, u"80"_s}},
         {{5, 2, u"50"_s}, {10, 2, u"80"_s}, {11, 2, u"-30"_s}}},
        {"a part that is no number stops the sums after those applied", "ADV7", {{2, 1, u"5"_s}, {8, 1, u"-"_s}},
         {{1, 1, u"5"_s}, {9, 1, u"0.00"_s}}, u"对社会贡献情况表第8行“三、利息支出总额”的上年数不是有效的数值：-"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        op.clear();
        auto form = open<Tfrm_gxcybb>();
        ui::SheetTableGrid *g = form->grid(QString::fromLatin1(c.grid));
        form->PageControl1->setCurrentWidget(g);
        for (const Cell &cell : c.typed)
            typeCell(g, cell.row, cell.column + 1, cell.text);
        clickIn(g);
        for (const Cell &cell : c.shown)
            EXPECT_EQ(g->cellText(cell.row, cell.column + 1), cell.text) << cell.row << "/" << cell.column;
        EXPECT_EQ(op.messages.join(u'|'), c.refusal);
    }
}

// The report shown is the highlighted unit's: the own unit's as the form opens, 第二中学's once 下级
// highlights it; a figure typed is asked about before another unit's report replaces it, "否"
// keeping the figure with its unit.
TEST_F(IndustryReportForm, TheReportShownIsTheHighlightedUnitsAndTypedFiguresAreAskedAbout)
{
    const QString question = u"输入的数据尚未保存，要放弃吗？"_s;
    storeOf(u"08"_s, u"r3c2"_s, u"100"_s);
    auto form = open<Tfrm_gxcybb>();
    ui::SheetTableGrid *adv1 = form->grid(u"ADV1"_s);
    EXPECT_EQ(form->chosenUnit().code, u"U1"_s);
    EXPECT_EQ(form->unitLine->text(), u"编报单位(全称): 第一中学"_s);
    click(form.get(), "BitBtn7");   // 下级: 第二中学 highlighted
    EXPECT_EQ(form->chosenUnit().code, u"U2"_s);
    EXPECT_EQ(form->unitLine->text(), u"编报单位(全称): 第二中学"_s);
    EXPECT_EQ(adv1->cellText(3, 3), u"100"_s);

    typeCell(adv1, 4, 3, u"50"_s);
    op.answers = {false};
    click(form.get(), "BitBtn6");   // 上级: 第一中学 highlighted
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->chosenUnit().code, u"U2"_s);
    EXPECT_EQ(form->unitLine->text(), u"编报单位(全称): 第二中学"_s);
    EXPECT_EQ(adv1->cellText(4, 3), u"50"_s);
    EXPECT_EQ(form->units->chosenUnitCode(), QString());   // 第二中学 is not listed: none is highlighted

    op.clear();
    op.answers = {true};
    ui::DataGrid *list = form->units->grid();
    int shownColumn = 0;
    while (list->isColumnHidden(shownColumn))
        ++shownColumn;
    clickIn(list, 0, shownColumn);   // 第一中学
    EXPECT_EQ(op.questions, QStringList{question});
    EXPECT_EQ(form->chosenUnit().code, u"U1"_s);
    EXPECT_EQ(form->unitLine->text(), u"编报单位(全称): 第一中学"_s);
    EXPECT_NE(adv1->cellText(4, 3), u"50"_s);
}

TEST_F(IndustryReportForm, AUnitClickedShowsItsReportWhichIsStoredWholeAndHeadingsMustBeNumbers)
{
    storeOf(u"08"_s, u"r3c2"_s, u"100"_s);
    storeOf(u"09"_s, u"r3c2"_s, u"900"_s);
    auto form = open<Tfrm_gxcybb>();
    ui::SheetTableGrid *adv1 = form->grid(u"ADV1"_s);
    click(form.get(), "BitBtn7");   // 下级
    ASSERT_EQ(column(form->units->grid(), u"a1"_s), QStringList{u"第二中学"_s});
    ui::DataGrid *list = form->units->grid();
    int shownColumn = 0;
    while (list->isColumnHidden(shownColumn))
        ++shownColumn;
    clickIn(list, 0, shownColumn);
    EXPECT_EQ(form->chosenUnit().code, u"U2"_s);
    EXPECT_EQ(form->unitLine->text(), u"编报单位(全称): 第二中学"_s);
    EXPECT_EQ(form->CheckListBox1->count(), 1);
    EXPECT_EQ(form->CheckListBox1->item(0)->text(), u"U2.第二中学"_s);
    EXPECT_EQ(adv1->cellText(3, 3), u"100"_s);
    EXPECT_EQ(adv1->cellText(4, 3), u"0"_s);

    typeCell(adv1, 4, 3, u"50"_s);
    clickIn(adv1);
    EXPECT_EQ(adv1->cellText(2, 3), u"150"_s);
    click(form.get(), "ToolButton1");
    EXPECT_EQ(op.questions.value(0), u"确定要要保存数据吗！将覆盖之前该日期的数据？"_s);
    EXPECT_EQ(op.messages, QStringList{u"数据保存完成！"_s});
    EXPECT_EQ(count(u"gxcybb"_s, u"dwbm='U2' and optiondate=?"_s, {u"2008年12月31日"_s}), 640);
    EXPECT_EQ(storedValue(u"2008年12月31日"_s, 2, "col2").toDouble(), 150);
    EXPECT_EQ(storedValue(u"2009年12月31日"_s, 3, "col2").toDouble(), 900);

    // entering the tab again empties its headings: nothing is stored until 计算 fills them
    op.clear();
    enterTab(*form, 2);
    EXPECT_EQ(form->grid(u"ADV3"_s)->cellText(39, 2), QString());
    EXPECT_EQ(form->grid(u"ADV3"_s)->cellText(40, 2), u"0"_s);
    EXPECT_EQ(adv1->cellText(18, 2), u"0"_s);
    enterTab(*form, 0);
    EXPECT_EQ(adv1->cellText(18, 2), QString());
    EXPECT_EQ(adv1->cellText(64, 3), QString());
    EXPECT_EQ(adv1->cellText(2, 3), u"150"_s);
    typeCell(adv1, 4, 3, u"60"_s);
    click(form.get(), "ToolButton1");
    EXPECT_EQ(op.messages, QStringList{u"资产情况表第1行“资产流动”的期初数为空，请先计算或填入数值。数据未保存。"_s});
    EXPECT_EQ(storedValue(u"2008年12月31日"_s, 4, "col2").toDouble(), 50);
    op.clear();
    click(form.get(), "ToolButton2");
    EXPECT_EQ(adv1->cellText(18, 2), u"0.00"_s);
    click(form.get(), "ToolButton1");
    EXPECT_EQ(op.messages, QStringList{u"数据保存完成！"_s});
    EXPECT_EQ(storedValue(u"2008年12月31日"_s, 4, "col2").toDouble(), 60);
    EXPECT_EQ(count(u"gxcybb"_s, u"dwbm='U2' and optiondate=?"_s, {u"2008年12月31日"_s}), 640);

    // another year is fetched by 提数
    form->opdata->setCurrentText(u"09"_s);
    click(form.get(), "ToolButton3");
    EXPECT_EQ(adv1->cellText(3, 3), u"900"_s);
    EXPECT_EQ(adv1->cellText(4, 3), u"0"_s);

    // Escape on a typed, unsaved value asks before dropping it; 否 keeps the form
    op.clear();
    typeCell(adv1, 4, 3, u"70"_s);
    op.answers = {false};
    QTest::keyClick(adv1->table(), Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(form->isVisible());
}

}  // namespace quorin::annualreports::test
