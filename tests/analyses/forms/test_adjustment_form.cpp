// The adjustment query driven offscreen as a clerk does: opened from its command, a unit clicked
// in the tree, the period typed, 查询, a row double-clicked to delete it, the import of the
// quarter into the quick-report folder.

#include <QDate>
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "AnalysesQueryDb.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/Frm_tzcx.h"
#include "core/data/ForeignSqlite.h"
#include "core/db/Database.h"
#include "summary/logic/QuickReportStore.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;

class AdjustmentForm : public AnalysesQueryDb, public assets::test::FormDriver {
protected:
    // The rows must be in bdk before a form is opened, so the forms are started last. All three
    // belong to U2 and fall in the first quarter of 2009.
    void SetUp() override
    {
        AnalysesQueryDb::SetUp();
        const QString record = u"insert into bdk (sj,type,classify,code,name,oldoffice,newoffice,total,dwbm) values (?,?,?,?,?,?,?,?,?)"_s;
        // This row and the next differ only in newoffice. Deleting one of them therefore shows
        // whether the form removes the clicked row alone or everything that looks like it.
        db().execute(record, {"2009-02-01", "设备", "划转", "A2", "打印机", "财务处", "教务处", 0, "U2"});
        db().execute(record, {"2009-02-01", "设备", "划转", "A2", "打印机", "财务处", "总务处", 0, "U2"});
        // The one 调整 row: the change list must leave it out, and the quarter's import must take it
        // and nothing else.
        db().execute(record, {"2009-02-10", "设备", "调整", "A1", "计算机", "", "", 50, "U2"});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The selection makes the typed text replace the date already proposed instead of being added
    // to it.
    static void typeDate(ui::DateInput *input, const QString &date)
    {
        input->selectAll();
        QTest::keyClicks(input, date);
        QTest::keyClick(input, Qt::Key_Return);
    }
    static void clickUnit(Tfrm_tzcx &form, const QString &code)
    {
        // The dot ends the code, so U2 finds "U2.第二中学" but would not find a unit U20. The search
        // is recursive because U2 and U3 are not top-level items. A failed ASSERT below leaves
        // only this helper, and the calling test runs on without the click.
        const QList<QTreeWidgetItem *> items = form.TreeView1->findItems(code + u"."_s, Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        const QRect rect = form.TreeView1->visualItemRect(items.first());
        QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST_F(AdjustmentForm, TheCommandOpensTheForm)
{
    assets::test::ExpectCommands(db(), analysesModule(), u"资产汇总分析"_s,
                                 {{"资产调整变更明细表", u"资产调整变更明细表", "frm_tzcx", u"资产调整查询", false,
                                   u"固定资产数据汇总分析[&T]"}});
}

TEST_F(AdjustmentForm, AClerkListsAUnitsChangesAndDeletesOneRow)
{
    auto form = open<Tfrm_tzcx>();
    form->show();
    EXPECT_EQ(form->TreeView1->topLevelItem(0)->text(0), u"U1.第一中学"_s);
    Tfrm_tzcx::ListPage &change = form->page(AdjustmentTab::EquipmentChange);
    // no unit clicked yet
    QTest::mouseClick(change.query, Qt::LeftButton);
    // The whole message list is compared, so it is cleared afterwards; the later check then sees
    // the deletion's message alone.
    EXPECT_EQ(op.messages, QStringList{u"请先选择要查询的单位！"_s});
    op.messages.clear();

    clickUnit(*form, u"U2"_s);
    EXPECT_EQ(form->chosenUnit().recordCode, u"U2"_s);
    typeDate(change.start, u"2009-01-01"_s);
    typeDate(change.end, u"2009-12-31"_s);
    QTest::mouseClick(change.query, Qt::LeftButton);
    // Both 划转 rows are listed. The 调整 row is missing although its date lies in the period, because
    // this page selects by kind of change as well.
    EXPECT_EQ(column(change.grid, u"newoffice"_s), (QStringList{u"教务处"_s, u"总务处"_s}));
    EXPECT_FALSE(change.grid->isColumnVisible(u"id"_s));
    EXPECT_TRUE(change.grid->isColumnVisible(u"field2"_s));

    // "否" keeps the row; "是" deletes it alone
    op.answers = {false, true};
    // Row 1 is the 总务处 row. The index is taken once and serves both double clicks, since the
    // refused deletion leaves the row in place.
    const QModelIndex second = change.grid->model()->index(1, change.grid->columnOf(u"name"_s));
    const auto doubleClick = [&] {
        const QPoint at = change.grid->visualRect(second).center();
        QTest::mouseClick(change.grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(change.grid->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick();
    // After the refusal all three seeded rows are still in the table.
    EXPECT_EQ(count(u"bdk"_s), 3);
    QTest::qWait(QApplication::doubleClickInterval() + 20);   // a new double click, not a third click
    doubleClick();
    EXPECT_EQ(op.questions, (QStringList{u"切实要删除吗？"_s, u"切实要删除吗？"_s}));
    EXPECT_EQ(op.kinds.last(), ui::Question::Remove);
    EXPECT_EQ(op.messages, QStringList{u"删除完成"_s});
    // The list is read without another click on the query button, so the deletion must itself have
    // refreshed the grid.
    EXPECT_EQ(column(change.grid, u"newoffice"_s), QStringList{u"教务处"_s});

    QTest::mouseClick(change.cardPrint, Qt::LeftButton);
    // ASSERT rather than EXPECT, because first() must not be called on an empty list.
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(u"设备变更卡"_s));
}

TEST_F(AdjustmentForm, TheImportCopiesTheQuartersAdjustmentsIntoTheFolder)
{
    // Declared before the form and the store so that it is destroyed after them; its destructor
    // removes the folder they use.
    QTemporaryDir folder;
    auto form = open<Tfrm_tzcx>();
    form->folder = folder.path();
    clickUnit(*form, u"U2"_s);
    Tfrm_tzcx::ListPage &quick = form->page(AdjustmentTab::QuickReport);
    // this quarter and this year proposed, the years listed up to this one; the modifications'
    // period is this year
    const QDate today = QDate::currentDate();
    // The integer division drops the months within the quarter: August gives (8 - 1) / 3 = 2, then
    // 2 * 3 + 1 = 7, so 1 July.
    const QDate quarterStart(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    EXPECT_EQ(quick.start->dateText(), quarterStart.toString(u"yyyy-MM-dd"_s));
    // Three months on and one day back is the quarter's last day whatever its length: 1 July gives
    // 1 October, then 30 September.
    EXPECT_EQ(quick.end->dateText(), quarterStart.addMonths(3).addDays(-1).toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(form->nd->currentText(), u"%1年"_s.arg(today.year()));
    EXPECT_EQ(form->nd->itemText(form->nd->count() - 1), u"%1年"_s.arg(today.year()));
    EXPECT_EQ(form->page(AdjustmentTab::Modifications).start->dateText(), u"%1-01-01"_s.arg(today.year()));
    typeDate(quick.start, u"2009-01-01"_s);
    typeDate(quick.end, u"2009-03-31"_s);
    // The year is set apart from the dates, and the stored nd is expected to be 2009.
    form->nd->setCurrentText(u"2009年"_s);
    // the import runs the tab's query itself
    QTest::mouseClick(form->Button30, Qt::LeftButton);
    // The second import of the same quarter must replace the first; the store is expected to hold
    // one row, not two.
    QTest::mouseClick(form->Button30, Qt::LeftButton);
    EXPECT_EQ(op.messages, (QStringList{u"导入成功！"_s, u"导入成功！"_s}));
    EXPECT_EQ(column(quick.grid, u"code"_s), QStringList{u"A1"_s});
    auto found = summary::OpenQuickReportStore(folder.path());
    const db::Database &store = found->db();
    // The whole table is compared, which also rules out the 划转 rows. The year is stored without
    // its 年, and the quarter by name.
    EXPECT_EQ(store.rows(u"select nd, jd, code from bdk"_s),
              (QList<QVariantMap>{{{u"nd"_s, u"2009"_s}, {u"jd"_s, u"第一季度"_s}, {u"code"_s, u"A1"_s}}}));
    found.reset();
}

}  // namespace

}  // namespace quorin::analyses::test
