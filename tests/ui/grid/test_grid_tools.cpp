// The grid tools as a clerk uses them: a right click on a column title, then sorting, the filter
// window with one or two conditions, and finding the next row containing a text; summary rows in
// their own colour throughout.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "TestDb.h"
#include "UiTestSupport.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"
#include "ui/grid/GridTools.h"
#include "ui/grid/RowsGridModel.h"
#include "ui/grid/SqlGridModel.h"

using namespace quorin;
using namespace Qt::StringLiterals;
using ui::DataGrid;
using ui::GridTools;

namespace {

// Answers the next text question with `answer` (an empty answer cancels).
void answerNextQuestion(const QString &answer)
{
    // The question dialog blocks the code that opens it, so the answer has to come from a timer
    // running inside the dialog's own event loop. Call this before the command that asks.
    auto *timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [answer, timer] {
        // Ticks without an active input dialog do nothing: the cast gives null when no modal
        // widget is open and when it is of another kind, so the timer simply tries again 10 ms
        // later.
        if (auto *ask = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            if (answer.isEmpty()) {
                ask->reject();
            } else {
                ask->findChild<QLineEdit *>()->insert(answer);   // typed through the input method
                ask->accept();
            }
            // One question is answered per call. deleteLater is needed because the timer is still
            // inside its own signal here.
            timer->deleteLater();
        }
    });
    timer->start();
}

// Two units, each with its subtotal row, stored out of order.
class GridToolsTest : public ::testing::Test {
protected:
    ui::RowsGridModel rows;
    DataGrid grid;
    GridTools *tools = nullptr;

    void SetUp() override
    {
        // A row holding this text in my_guid is a subtotal; the other rows have a guid of their
        // own.
        const QString sub = QStringLiteral("XXXXXXX");
        // psmj is 20 in a subtotal row and 40 in an ordinary one, so ordering by it puts the
        // subtotal first in its unit. The totals agree: 250 + 40 = 290 for unit 001 and 300 + 20 =
        // 320 for unit 002.
        rows.setRows({QStringLiteral("xx_1"), QStringLiteral("psmj"), QStringLiteral("my_guid"), QStringLiteral("mc"),
                      QStringLiteral("total")},
                     {{u"002"_s, u"40"_s, u"g4"_s, u"东院"_s, 300.0},
                      {u"001"_s, u"40"_s, u"g1"_s, u"北楼地"_s, 250.0},
                      {u"002"_s, u"20"_s, sub, u"小计："_s, 320.0},
                      {u"001"_s, u"40"_s, u"g2"_s, u"南楼地"_s, 40.0},
                      {u"002"_s, u"40"_s, u"g5"_s, u"西院"_s, 20.0},
                      {u"001"_s, u"20"_s, sub, u"小计："_s, 290.0}});
        // Only total gets a caption. mc has none, so its field name serves as the title in the
        // filter window.
        rows.setCaption(QStringLiteral("total"), QStringLiteral("面积"));
        grid.setModel(&rows);
        // Attached after the model is set. From then on the grid's rows are the sorted and
        // filtered ones, so row numbers in the tests are positions in that view and not in `rows`.
        tools = GridTools::attach(&grid);
        tools->model()->setMarker(QStringLiteral("my_guid"), sub);
        tools->model()->setSortPrefix({QStringLiteral("xx_1"), QStringLiteral("psmj")});
        grid.resize(700, 300);
        // The grid is shown so that its header has real positions to click on.
        grid.show();
    }
    // Right-clicks the title of the field, as the clerk does before every command of the menu.
    void rightClickTitle(const QString &field)
    {
        ui::GridHeader *header = grid.header();
        const int column = grid.columnOf(field);
        // The middle of the title, measured in the header's viewport, which takes scrolling and
        // moved columns into account.
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::RightButton, {}, at);
        // The commands work on the field last clicked. A failed ASSERT leaves only this helper and
        // not the test that called it.
        ASSERT_EQ(tools->contextField(), field);
        tools->titleMenu()->hide();
    }
    void choose(const char *action)
    {
        // trigger() runs the command at once, so a command that opens a modal dialog returns only
        // after the dialog has been answered.
        tools->titleMenu()->findChild<QAction *>(QString::fromLatin1(action))->trigger();
    }
    QStringList shown() const
    {
        QStringList out;
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            out << grid.value(r, QStringLiteral("mc")).toString();
        return out;
    }
};

TEST_F(GridToolsTest, SortingKeepsEachUnitsSubtotalAboveItsRowsInItsColour)
{
    rightClickTitle(QStringLiteral("total"));
    QStringList actions;
    for (QAction *a : tools->titleMenu()->actions())
        actions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(actions, (QStringList{u"数据排序"_s, u"-"_s, u"数据过滤"_s, u"-"_s, u"向下查找"_s}));
    // The prefix xx_1, psmj goes before the chosen field. Unit 001 gives its subtotal, then 40 and
    // 250; unit 002 gives its subtotal, then 20 and 300. The totals are compared as numbers: as
    // text, 250 would come before 40.
    choose("N_kpsort");
    EXPECT_EQ(shown(), (QStringList{u"小计："_s, u"南楼地"_s, u"北楼地"_s, u"小计："_s, u"西院"_s, u"东院"_s}));
    for (int r = 0; r < grid.model()->rowCount(); ++r) {
        // Subtotals are recognised here by psmj and not by the marker, so the colour is checked
        // against an independent sign. Ordinary rows have no background, which reads back as an
        // invalid colour equal to QColor().
        const bool subtotal = grid.value(r, QStringLiteral("psmj")).toString() == u"20"_s;
        EXPECT_EQ(grid.model()->index(r, 3).data(Qt::BackgroundRole).value<QColor>(),
                  subtotal ? QColor(174, 251, 176) : QColor())
            << r;
    }
}

TEST_F(GridToolsTest, TheFilterWindowKeepsTheRowsMeetingOneOrTwoConditions)
{
    // op1 and op2 are list positions in the two operator boxes, and 0 means no condition. From the
    // rows expected, 1 is equal, 2 unequal, 3 greater, 4 at least, 5 less, 6 at most and 9
    // contains. The expected rows stand in stored order, as nothing is sorted here.
    struct Case {
        const char *field;
        int op1;
        QString value1;
        int op2;
        QString value2;
        bool orJoin;
        QStringList expected;
    };
    // In the first case a comparison as text would also let 40 and 20 through against 100. In the
    // second, 40 and 290 are both kept, so the bounds belong to the range. The third needs the or:
    // no total is below 30 and above 310 at once.
    const QList<Case> cases = {
        {"total", 3, u"100"_s, 0, {}, false, {u"东院"_s, u"北楼地"_s, u"小计："_s, u"小计："_s}},   // 大于 as numbers
        {"total", 4, u"40"_s, 6, u"290"_s, false, {u"北楼地"_s, u"南楼地"_s, u"小计："_s}},
        {"total", 5, u"30"_s, 3, u"310"_s, true, {u"小计："_s, u"西院"_s}},
        {"mc", 7, u"北"_s, 8, u"院"_s, true, {u"东院"_s, u"北楼地"_s, u"西院"_s}},
        {"mc", 9, u"楼"_s, 2, u"南楼地"_s, false, {u"北楼地"_s}},
        {"mc", 1, u"西院"_s, 0, {}, false, {u"西院"_s}},
        {"mc", 9, u"没有"_s, 0, {}, false, {}},
        {"mc", 0, {}, 0, {}, false, {u"东院"_s, u"北楼地"_s, u"小计："_s, u"南楼地"_s, u"西院"_s, u"小计："_s}},
    };
    for (const Case &c : cases) {
        // All cases share one grid. Each starts from the full rows because the window drops the
        // earlier filter by default, so even the case that leaves no row does not disturb the
        // next.
        rightClickTitle(QString::fromLatin1(c.field));
        choose("N_kpsel");
        QWidget *w = grid.findChild<QWidget *>(QStringLiteral("tool_zdycx_plane"));
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Lab_dbgrid_title"))->text(),
                  u"当前行次："_s + (QString::fromLatin1(c.field) == u"total"_s ? u"面积"_s : u"mc"_s));
        w->findChild<QComboBox *>(QStringLiteral("zdycx_listtype1"))->setCurrentIndex(c.op1);
        w->findChild<QComboBox *>(QStringLiteral("zdycx_listtype2"))->setCurrentIndex(c.op2);
        for (const auto &[name, value] : {std::pair{"zdycx_value1", c.value1}, std::pair{"zdycx_value2", c.value2}}) {
            auto *edit = w->findChild<QLineEdit *>(QString::fromLatin1(name));
            // insert() adds to what is in the field, so the text of the previous case has to be
            // cleared first.
            edit->clear();
            edit->insert(value);   // typed through the input method
        }
        // zdycx_type1 joins the two conditions with and, zdycx_type2 with or.
        QTest::mouseClick(w->findChild<QRadioButton *>(c.orJoin ? u"zdycx_type2"_s : u"zdycx_type1"_s), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("BitBtn13")), Qt::LeftButton);
        EXPECT_EQ(shown(), c.expected) << c.field << " " << c.op1 << " " << c.op2;
    }
}

TEST_F(GridToolsTest, AFilterWithoutClearingNarrowsTheRowsAndAnEmptyOperatorShowsAllAgain)
{
    rightClickTitle(QStringLiteral("total"));
    choose("N_kpsel");
    QWidget *w = grid.findChild<QWidget *>(QStringLiteral("tool_zdycx_plane"));
    // Sets the first condition only and presses the apply button; the second operator stays as the
    // window opened with it.
    auto apply = [w](int op, const QString &value) {
        w->findChild<QComboBox *>(QStringLiteral("zdycx_listtype1"))->setCurrentIndex(op);
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("zdycx_value1"));
        edit->clear();
        edit->insert(value);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("BitBtn13")), Qt::LeftButton);
    };
    apply(3, u"100"_s);
    // Without this check mark the next filter works on the rows already kept instead of starting
    // from all of them.
    w->findChild<QCheckBox *>(QStringLiteral("zdycx_type3"))->setChecked(false);
    rightClickTitle(QStringLiteral("mc"));
    apply(9, u"院"_s);
    // 东院 and 西院 both contain 院, but 西院 has a total of 20 and was dropped by the first filter.
    // Finding both here would mean that the first filter had been lost.
    EXPECT_EQ(shown(), QStringList{u"东院"_s});
    // Operator 0 lifts both filters, although the clearing mark is still off.
    apply(0, {});
    EXPECT_EQ(grid.model()->rowCount(), 6);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("BitBtn14")), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(GridToolsTest, FindingGoesToTheNextRowContainingTheTextRoundTheEnd)
{
    struct Case {
        int current;
        QString text;
        int found;          // the row made current; -1 stays where it was
        QString message;
    };
    const QString found = u"已查询到相应数据！"_s;
    const QString none = u"很抱歉未找到您所需要的记录！"_s;
    // The rows stand as stored: 东院, 北楼地, 小计, 南楼地, 西院, 小计. The search begins below the current row,
    // so from row 0 the text 院 passes over its own match and stops at row 4; from row 4 it tests
    // row 5 and goes on at row 0.
    const QList<Case> cases = {
        {0, u"院"_s, 4, found},
        {4, u"院"_s, 0, found},                 // round the end to the first row
        {5, u"东"_s, 0, found},                 // from the last row the first is tested
        {1, u"北"_s, 1, found},                 // every row once: the current one last
        {2, u"没有"_s, -1, none},
        {2, u"北楼"_s, 1, found},
        {3, QString(), -1, u"查询值不能为空！"_s},
    };
    for (const Case &c : cases) {
        rightClickTitle(QStringLiteral("mc"));
        grid.setCurrentRow(c.current);
        // Both helpers have to be ready before the command: the timer answers the question and the
        // catcher takes the message, all while choose() is still running. An empty text cancels
        // the dialog, which brings the same message as an empty search value.
        answerNextQuestion(c.text);
        test::MessageCatcher message;
        choose("N24");
        EXPECT_EQ(message.text(), c.message) << c.current << " " << c.text.toStdString();
        // A search that finds nothing must leave the current row where it was.
        EXPECT_EQ(grid.currentRow(), c.found < 0 ? c.current : c.found) << c.current << " " << c.text.toStdString();
    }
}

TEST(GridToolsSubtotal, TheChoiceListsTheNumericColumnsAndHandsOnTheFirstFiveChecked)
{
    struct Case {
        QStringList fields;               // after xx_1, psmj, my_guid, mc
        QVariantList values;
        QStringList listed;               // titles of the choice rows
        int uncheckRow;                   // -1: leave every row checked
        QStringList handed;
    };
    // Whether a column is offered depends on its values: integers and decimals are listed, the
    // text column t is not. Of the seven listed, row 1 (n2) is unchecked, which leaves six; only
    // the first five are handed on, so n7 is dropped. The second case has no numeric column, and
    // the choice is still confirmed.
    const QList<Case> cases = {
        {{u"n1"_s, u"t"_s, u"n2"_s, u"n3"_s, u"n4"_s, u"n5"_s, u"n6"_s, u"n7"_s},
         {1.5, u"文字"_s, 2, 3.0, 4, 5.0, 6, 7.0},
         {u"N1"_s, u"N2"_s, u"N3"_s, u"N4"_s, u"N5"_s, u"N6"_s, u"N7"_s},
         1,
         {u"n1"_s, u"n3"_s, u"n4"_s, u"n5"_s, u"n6"_s}},
        {{u"t"_s}, {u"文字"_s}, {}, -1, {}},
    };
    for (const Case &c : cases) {
        ui::RowsGridModel rows;
        QVariantList row{u"001"_s, u"40"_s, u"g1"_s, u"北楼地"_s};
        rows.setRows(QStringList{u"xx_1"_s, u"psmj"_s, u"my_guid"_s, u"mc"_s} + c.fields, {row + c.values});
        // Upper-case captions keep titles and field names apart: the choice must list N1, while
        // the handler must receive n1.
        for (const QString &f : c.fields)
            rows.setCaption(f, f.toUpper());
        rows.setCaption(u"mc"_s, u"土地名称"_s);
        DataGrid grid;
        grid.setModel(&rows);
        GridTools *tools = GridTools::attach(&grid);
        QString groupField;
        QString groupTitle;
        QStringList handed;
        // The handler stores its arguments in the variables above by reference. They are filled by
        // the click on BitBtn4 further down, so check them only after it.
        tools->enableSubtotal([&](const QString &field, const QString &title, const QList<std::pair<QString, QString>> &columns) {
            groupField = field;
            groupTitle = title;
            for (const auto &[f, t] : columns)
                handed << f;
        });
        QStringList items;
        for (QAction *a : tools->titleMenu()->actions())
            items << (a->isSeparator() ? u"-"_s : a->text());
        // enableSubtotal adds one entry, 分类汇总, directly after the filter; the rest of the menu is
        // the same as without it.
        EXPECT_EQ(items, (QStringList{u"数据排序"_s, u"-"_s, u"数据过滤"_s, u"分类汇总"_s, u"-"_s, u"向下查找"_s}));
        // Names the field directly instead of right-clicking its title, so this grid needs no
        // place on the screen.
        tools->setContext(u"mc"_s);
        tools->titleMenu()->findChild<QAction *>(u"N25"_s)->trigger();
        QWidget *w = grid.findChild<QWidget *>(u"Tool_group"_s);
        ASSERT_TRUE(w && w->isVisible());
        EXPECT_EQ(w->findChild<QLineEdit *>(u"group_fields"_s)->text(), u"土地名称"_s);
        auto *choice = w->findChild<QTableWidget *>(u"Editgrid"_s);
        // The table has two rows more than the listed columns, even when none is listed, so the
        // loop below must stop at the listed count.
        ASSERT_EQ(choice->rowCount(), c.listed.size() + 2);
        QStringList listed;
        for (int r = 0; r < c.listed.size(); ++r)
            listed << choice->item(r, 2)->text();
        EXPECT_EQ(listed, c.listed);
        // Column 1 of the choice carries the check mark and column 2 the title. The rows start out
        // checked, so unchecking one is enough.
        if (c.uncheckRow >= 0)
            choice->item(c.uncheckRow, 1)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(w->findChild<QPushButton *>(u"BitBtn4"_s), Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(groupField, u"mc"_s);
        EXPECT_EQ(groupTitle, u"土地名称"_s);
        EXPECT_EQ(handed, c.handed);
    }
}

TEST(GridToolsRows, FindingTestsEveryRowExactlyOnce)
{
    ui::RowsGridModel rows;
    QList<QVariantList> values;
    for (int i = 0; i < 5; ++i)
        values << QVariantList{QStringLiteral("r%1").arg(i)};
    rows.setRows({QStringLiteral("mc")}, values);
    ui::GridToolsModel view(&rows);
    // The five texts differ, so a row passed over would give -1 for its target. Starting at -1
    // begins with row 0; starting at the target itself finds it last, after going once round.
    for (int from = -1; from < 5; ++from)
        for (int target = 0; target < 5; ++target)
            EXPECT_EQ(view.findNext(QStringLiteral("mc"), QStringLiteral("r%1").arg(target), from), target) << from;
    rows.setRows({QStringLiteral("mc")}, {{QStringLiteral("only")}});
    // With a single row the next row is the current one again. "nl" lies inside "only", so a part
    // of the text is enough.
    EXPECT_EQ(view.findNext(QStringLiteral("mc"), QStringLiteral("nl"), 0), 0);
    EXPECT_EQ(view.findNext(QStringLiteral("mc"), QStringLiteral("x"), 0), -1);
}

// A paged list keeps its pages while its rows stand as listed: the view appends each page the grid
// scrolls to; an order reads every row, a search finds a row of a page not yet read.
TEST(GridToolsRows, APagedListIsReadWholeOnlyForAnOrderOrASearch)
{
    test::TestDatabase t;
    test::makeCardList(t.db(), 1000);
    ui::SqlGridModel cards;
    cards.setQuery(t.db(), QStringLiteral("select id, zcbh, price from gridcards order by id"));
    DataGrid grid;
    grid.setModel(&cards);
    GridTools *tools = GridTools::attach(&grid);
    // Attaching the tools must not read the list to its end: only the first page is there.
    EXPECT_EQ(grid.model()->rowCount(), ui::SqlGridModel::kDefaultPageSize);
    ASSERT_TRUE(tools->model()->canFetchMore());
    tools->model()->fetchMore();
    EXPECT_EQ(grid.model()->rowCount(), 2 * ui::SqlGridModel::kDefaultPageSize);
    // Row 300 holds id 301, so the second page was appended below the first without a gap or a
    // repeated row.
    EXPECT_EQ(grid.value(300, QStringLiteral("id")).toInt(), 301);

    // Rows cannot be ordered while some are unread, so sorting reads all 1000 and leaves nothing
    // to fetch.
    tools->model()->sortByField(QStringLiteral("price"));
    EXPECT_EQ(grid.model()->rowCount(), 1000);
    EXPECT_FALSE(tools->model()->canFetchMore());

    // The order is dropped before the query runs again, since an order still in force would need
    // every row and the new result could not stop at its first page.
    tools->model()->sortByField(QString());
    cards.setQuery(t.db(), QStringLiteral("select id, zcbh, price from gridcards order by id"));
    EXPECT_EQ(grid.model()->rowCount(), ui::SqlGridModel::kDefaultPageSize);
    // All rows are read before the search, so it can reach past the first page. ZC900 is the 900th
    // record and therefore row 899.
    tools->model()->fetchAll();
    EXPECT_EQ(tools->model()->findNext(QStringLiteral("zcbh"), QStringLiteral("ZC900"), 0), 899);
}

}  // namespace
