// The tab 资产分析情况报告 driven as a clerk does on the two small sets of ComparisonSetWorld: the
// comparison set taken from the account-set picker, 统  计 for the unit comparison and a figure
// scheme, 过  滤, a remark typed and 导Excel read back; a set that cannot be opened leaves the tab
// as it was; a change of page sets the year and the scheme back.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "ComparisonSetWorld.h"
#include "FakeWorkbenchHost.h"
#include "FormDriver.h"
#include "annualworkbench/forms/AssetAnalysisPage.h"
#include "annualworkbench/logic/AssetAnalysis.h"
#include "core/data/DataModule.h"
#include "office/XlsxReader.h"
#include "ui/common/Frm_qttzxx.h"
#include "ui/grid/DataGrid.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// Runs the asset analysis page against a test database and a second, comparison set, and reads the
// results from its grid, label, messages and exported sheet. SetUp builds the comparison set, the
// forms and a fake host in whose frame the page is shown. A test first gives the page its
// comparison set, directly or through the picker; runScheme then picks year, scheme and units and
// presses the run button, and filter, remark and export work on the rows that run left. Widgets
// are reached by object name, so renaming one in the page breaks these tests.
class AssetAnalysisPageTest : public quorin::annualworkbench::test::AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        world = std::make_unique<quorin::annualworkbench::test::ComparisonSetWorld>(db());
        world->seed();
        startForms(db(), session);
        host = std::make_unique<quorin::annualworkbench::test::FakeWorkbenchHost>(context());
        host->unit.record.insert(u"yl2"_s, u"001001"_s);
        host->frame.resize(1200, 600);
        page = dynamic_cast<AssetAnalysisPage *>(MakeAssetAnalysisPage(*host, &host->frame));
        ASSERT_NE(page, nullptr);
        page->resize(1200, 600);
        host->frame.show();
    }
    // Takes things down in the reverse order of SetUp. The frame is a member of the host and goes
    // with it, so page must not be used after the reset; the base class comes last because the
    // rest was built on its db().
    void TearDown() override
    {
        host.reset();
        stopForms();
        world.reset();
        AnnualWorkbenchDb::TearDown();
    }

    template <class W = QWidget>
    W *find(const char *name) const
    {
        W *w = page->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void choose(const char *box, const QString &text) const
    {
        auto *b = find<QComboBox>(box);
        const int at = b->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        b->setCurrentIndex(at);
    }
    // Runs a scheme over every unit against the 2014 set.
    void runScheme(int scheme)
    {
        choose("nb_dbk_nd", u"2014"_s);
        find<QComboBox>("TJ_CX_TYPE")->setCurrentIndex(scheme);
        // A click toggles the box, so it is clicked only while off; a second run in the same test
        // would otherwise switch it off again.
        if (!find<QCheckBox>("CheckBox1")->isChecked())
            find<QCheckBox>("CheckBox1")->click();
        QTest::mouseClick(find<QPushButton>("BitBtn8"), Qt::LeftButton);
    }
    QStringList column(int c) const { return FormDriver::column(page->grid(), u"c%1"_s.arg(c)); }

    std::unique_ptr<quorin::annualworkbench::test::ComparisonSetWorld> world;
    std::unique_ptr<quorin::annualworkbench::test::FakeWorkbenchHost> host;
    AssetAnalysisPage *page = nullptr;
};

TEST_F(AssetAnalysisPageTest, RunsFiltersTakesARemarkAndExportsWhatItShows)
{
    page->setComparisonSet(u"2014年套帐"_s, world->config());
    runScheme(0);
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'\n').toStdString();
    EXPECT_EQ(host->steps, QStringList{u"正在生成资产分析报告...."_s});
    EXPECT_EQ(column(8), (QStringList{u"0"_s, u"1"_s, u"-1"_s}));
    EXPECT_FALSE(page->grid()->isColumnVisible(u"c7"_s));
    EXPECT_FALSE(page->grid()->isColumnVisible(u"c9"_s));
    // The counts agree with column 8 above: three rows, of which 1 is the one over and -1 the one
    // under, while 0 counts in the total alone.
    EXPECT_EQ(find<QLabel>("Label8")->text(), u"合计单位数：3  多报单位数：1少报单位数：1"_s);

    runScheme(2);   // closing against closing
    EXPECT_EQ(column(8), (QStringList{u"60"_s, u"20"_s, u"-20"_s, u"100"_s}));
    EXPECT_TRUE(page->grid()->isColumnVisible(u"c7"_s));
    EXPECT_GE(page->grid()->columnWidth(9), 50);

    // Of 60, 20, -20 and 100 the filter drops -20, which leaves three rows and makes 流动负债 the
    // second one, the row that gets the remark below.
    choose("chnb_xm_ce", u">0"_s);
    QTest::mouseClick(find<QPushButton>("BitBtn9"), Qt::LeftButton);
    EXPECT_EQ(column(5), (QStringList{u"流动资产"_s, u"流动负债"_s, u"土地"_s}));

    // 备注 of the second row shown, typed into its cell; other cells stay read-only
    ui::DataGrid *grid = page->grid();
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(1, 8)) & Qt::ItemIsEditable);
    const QModelIndex remark = grid->model()->index(1, kAnalysisRemarkColumn);
    grid->scrollTo(remark);
    const QPoint cell = grid->visualRect(remark).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    // Qt starts editing on a double click only if the same item was pressed before it, hence the
    // plain click at the same point.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"check"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();   // the editor hands its text over once the key is done
    EXPECT_EQ(page->reportRows()[1][kAnalysisRemarkColumn].toString(), u"check"_s);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"资产分析.xlsx"_s);
    ASSERT_TRUE(page->exportRows(path));
    EXPECT_EQ(op.messages, QStringList{u"数据导出完成！"_s});
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    // One header row and the three filtered rows. Sheet row 2 is therefore the second grid row: 60
    // - 40 = 20, and 20 / 40 gives the 50.00, which is compared as text with its two decimals.
    ASSERT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.cell(0, 5).toString(), u"项目名称"_s);
    EXPECT_EQ(sheet.cell(0, 10).toString(), u"备注"_s);
    EXPECT_EQ(sheet.cell(2, 1).toString(), u"1、资产负债表--行政类"_s);
    EXPECT_EQ(sheet.cell(2, 5).toString(), u"流动负债"_s);
    EXPECT_DOUBLE_EQ(sheet.cell(2, 6).toDouble(), 40);
    EXPECT_DOUBLE_EQ(sheet.cell(2, 7).toDouble(), 60);
    EXPECT_DOUBLE_EQ(sheet.cell(2, 8).toDouble(), 20);
    EXPECT_EQ(sheet.cell(2, 9).toString(), u"50.00"_s);
    EXPECT_EQ(sheet.cell(2, 10).toString(), u"check"_s);
    EXPECT_EQ(sheet.cell(3, 5).toString(), u"土地"_s);
}

TEST_F(AssetAnalysisPageTest, TheSerialAndRemarkFiltersTakeWhatIsTyped)
{
    page->setComparisonSet(u"2014年套帐"_s, world->config());
    runScheme(2);   // closing against closing: 流动资产 1, 流动负债 30, 丙校's 流动资产 1, 土地 1
    struct Case {
        const char *box;
        QString typed;
        QStringList items;
    };
    const QList<Case> cases = {
        {"nb_xm_px", u"30"_s, {u"流动负债"_s}},
        {"nb_xm_px", u"1"_s, {u"流动资产"_s, u"流动资产"_s, u"土地"_s}},
        {"Tabstract", u"none"_s, {}},   // no row holds the remark
    };
    // The cases share one run. The second finds three rows although the first left one on show, so
    // filtering must start from the whole run and not from the rows shown.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto *box = find<QComboBox>(c.box);
        ASSERT_NE(box->lineEdit(), nullptr);
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), c.typed);
        QTest::mouseClick(find<QPushButton>("BitBtn9"), Qt::LeftButton);
        EXPECT_EQ(column(5), c.items);
        box->setCurrentIndex(0);   // back to its caption: no choice
    }
}

TEST_F(AssetAnalysisPageTest, ASetThatCannotBeOpenedSaysSoAndTheTabStaysAsItWas)
{
    page->setComparisonSet(u"2014年套帐"_s, world->config());
    runScheme(0);
    const QStringList before = column(4);
    ASSERT_EQ(before.size(), 3);

    db::ConnectionConfig gone = world->config();
    // The name must lead nowhere on either engine: a file path with a suffix for SQLite, a
    // database name for a server. gone is a copy, so the world's own config stays intact.
    if (db().engine() == db::Engine::SQLite)
        gone.database += u".gone"_s;
    else
        gone.database = u"quorin_no_such_set"_s;
    page->setComparisonSet(u"旧套帐"_s, gone);
    // Scheme 2 would give four rows if it ran, so the three old ones and the old label below show
    // that nothing was replaced.
    runScheme(2);
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].contains(u"数据库"_s)) << op.messages[0].toStdString();
    EXPECT_EQ(column(4), before);
    EXPECT_EQ(find<QLabel>("Label8")->text(), u"合计单位数：3  多报单位数：1少报单位数：1"_s);
}

TEST_F(AssetAnalysisPageTest, ThePickersSetBecomesTheComparisonSet)
{
    // the set as the account-set list names it: its file, or its database on the server
    world.reset();
    // The old world is released before this line because make_unique would build the new one while
    // the old still existed.
    world = std::make_unique<quorin::annualworkbench::test::ComparisonSetWorld>(db(), true);
    world->seed();
    const QString database = world->config().database;
    // Emptying the list leaves the set inserted next as its one entry, the one chooseAccountSet(0)
    // takes.
    db().execute(u"delete from alldatabase"_s);
    db().execute(u"insert into alldatabase (dwname, alldatabase, username, sqlname1) values ('2014年套帐', ?, '', '')"_s,
                 {database});
    // The click below opens a modal dialog and does not return until it closes, so the code that
    // works the dialog is queued beforehand and runs inside the dialog's event loop.
    QTimer::singleShot(0, [] {
        auto *picker = qobject_cast<ui::Tfrm_qttzxx *>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->chooseAccountSet(0));
        picker->reject();   // whichever button closes it, the set it holds is taken
    });
    QTest::mouseClick(find<QToolButton>("WN_ednameButton"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("WN_edname")->text(), u"2014年套帐"_s);
    EXPECT_EQ(find<QLineEdit>("WN_edname")->toolTip(), database);
    EXPECT_TRUE(find<QLineEdit>("WN_edname")->isReadOnly());
    runScheme(0);
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'\n').toStdString();
    EXPECT_EQ(column(8), (QStringList{u"0"_s, u"1"_s, u"-1"_s}));
}

TEST_F(AssetAnalysisPageTest, TheYearListRunsToThisYear)
{
    auto *year = find<QComboBox>("nb_dbk_nd");
    EXPECT_EQ(year->itemText(0), u"2007"_s);
    EXPECT_EQ(year->itemText(year->count() - 1), QString::number(QDate::currentDate().year()));
    // the clerk walks the list down to its end: this year
    pick(year, year->count() - 1);
    EXPECT_EQ(year->currentText(), QString::number(QDate::currentDate().year()));
}

TEST_F(AssetAnalysisPageTest, AChangeOfPageSetsTheYearAndTheSchemeBack)
{
    choose("nb_dbk_nd", u"2012"_s);
    find<QComboBox>("TJ_CX_TYPE")->setCurrentIndex(4);
    page->hide();
    page->show();
    // 2009 is neither the 2012 chosen above nor the list's first entry 2007, so the page must
    // select it by itself.
    EXPECT_EQ(find<QComboBox>("nb_dbk_nd")->currentText(), u"2009"_s);
    EXPECT_EQ(find<QComboBox>("TJ_CX_TYPE")->currentText(), u"负债[固资]表当年年初与往年年末对比表"_s);
}

}  // namespace
