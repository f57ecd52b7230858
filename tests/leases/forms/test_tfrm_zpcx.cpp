// The lease query driven as a clerk drives it: a unit double-clicked in the tree, a lessee clicked,
// the filter boxes, a refund through the refund window, a reversal, a termination answered in the
// input box, the combined filter, the overdue list and the prints.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "FormDriver.h"
#include "LeaseQueryWorld.h"
#include "LeasesDb.h"
#include "QtPrint.h"
#include "leases/forms/Tfrm_zpcx.h"
#include "leases/forms/YearlyCardPanel.h"
#include "ui/grid/DataGrid.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

class LeaseQueryForm : public LeasesDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedUnitLibrary();
        settled = SeedLeaseQueryWorld(db());
        db().execute(u"insert into zlk (dw, name, officecode) values ('甲公司有限公司', '甲公司', 'U1')"_s);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        LeasesDb::TearDown();
    }
    template <typename T> static T *find(QWidget *form, const char *name)
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static ui::DataGrid *grid(QWidget *form, const char *name) { return find<ui::DataGrid>(form, name); }
    static void trigger(QWidget *form, const char *action) { find<QAction>(form, action)->trigger(); }
    static void doubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
    {
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    static void doubleClickRow(ui::DataGrid *grid, int row)
    {
        clickGridRow(grid, row, u"djh"_s);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                           grid->visualRect(grid->model()->index(row, grid->columnOf(u"djh"_s))).center());
    }
    QList<int> settled;
};

TEST_F(LeaseQueryForm, TheCommandsOpenTheQuery)
{
    assets::test::ExpectCommands(db(), leasesModule(), u"非转经管理"_s,
                                 {{"租赁明细查询", u"租赁明细查询", "Tfrm_zpcx", u"租赁明细查询", false,
                                   u"资产基础管理 / 非转经管理"}});
    assets::test::ExpectCommands(db(), leasesModule(), {},
                                 {{"租赁查询", u"租赁查询", "Tfrm_zpcx", u"租赁明细查询", false, u"无用 / 非转经管理"}});
}

TEST_F(LeaseQueryForm, AClerkChoosesFiltersRefundsReversesAndTerminates)
{
    auto form = open<Tfrm_zpcx>();
    ui::DataGrid *leases = grid(form.get(), "DBGridEh3");
    // no unit chosen yet: every unit's leases
    EXPECT_EQ(column(leases, u"djh"_s), (QStringList{kFirstLease, kSecondLease}));

    // the own unit double-clicked: its leases and its lessees
    auto *tree = find<QTreeWidget>(form.get(), "TreeView1");
    doubleClickNode(tree, tree->topLevelItem(0));
    EXPECT_EQ(column(leases, u"djh"_s), QStringList{kFirstLease});
    EXPECT_EQ(find<QLineEdit>(form.get(), "CQDW_EDIT")->text(), u"第一中学"_s);
    ui::DataGrid *lessees = grid(form.get(), "DBGrid4");
    ASSERT_EQ(column(lessees, u"name"_s), QStringList{u"甲公司"_s});
    clickGridRow(lessees, 0, u"name"_s);
    EXPECT_EQ(find<QLineEdit>(form.get(), "edit_kh")->text(), u"甲公司"_s);
    EXPECT_EQ(column(grid(form.get(), "DBGridEh2"), u"djh"_s).size(), 5);

    // the filter boxes, the unit left aside
    find<QCheckBox>(form.get(), "Ch_HTH")->setChecked(true);
    type(find<QLineEdit>(form.get(), "HTH_edit"), u"B-"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(leases, u"djh"_s), QStringList{kSecondLease});
    find<QCheckBox>(form.get(), "Ch_HTH")->setChecked(false);
    click(form.get(), "BitBtn1");

    // a rent refund of the first settled item through the refund window
    auto *pages = find<QTabWidget>(form.get(), "PageControl1");
    pages->setCurrentIndex(2);
    ui::DataGrid *settledList = grid(form.get(), "DBGridEh1");
    clickGridRow(settledList, 0, u"djh"_s);
    trigger(form.get(), "N_tkdj");
    auto *window = find<QDialog>(form.get(), "tool_skmx_dj");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(find<QLineEdit>(form.get(), "db_djh")->text(), kFirstLease);
    EXPECT_EQ(find<QComboBox>(form.get(), "tk_type")->currentText(), u"退租金"_s);
    EXPECT_FALSE(find<QCheckBox>(form.get(), "t_yprice")->isVisible());
    type(find<QLineEdit>(form.get(), "tk_Price"), u"100"_s);
    type(find<QComboBox>(form.get(), "tk_Skr"), QString());
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.messages, QStringList{u"请输入经办人！"_s});
    type(find<QComboBox>(form.get(), "tk_Skr"), u"李会计"_s);
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.questions, QStringList{u"确定要对该单据做部分退款吗？"_s});
    EXPECT_FALSE(window->isVisible());
    EXPECT_DOUBLE_EQ(db().scalar(u"select hsprice from zdzjmx where id=?"_s, {settled[0]}).toDouble(), 900);
    // the settled list shows what the item now received, so its reversal is not taken for another's change
    EXPECT_DOUBLE_EQ(settledList->value(column(settledList, u"id"_s).indexOf(QString::number(settled[0])), u"hsprice"_s)
                         .toDouble(),
                     900);

    // the second settled item reversed
    op.clear();
    clickGridRow(settledList, 1, u"djh"_s);
    trigger(form.get(), "N_fjz");
    EXPECT_EQ(op.messages, QStringList{u"反结帐完成！请重新刷新数据！"_s});
    EXPECT_EQ(count(u"zdzjmx"_s, u"id=? and start='未结清'"_s, {settled[1]}), 1);

    // the lease terminated: a short date refused, then a whole one after the second question
    op.clear();
    pages->setCurrentIndex(0);
    clickGridRow(leases, 0, u"djh"_s);
    op.texts = {u"2026-4-5"_s};
    trigger(form.get(), "N_zzht");
    EXPECT_EQ(op.messages, QStringList{u"请输入正确的终止日期!"_s});
    op.texts = {u"2026-04-05"_s};
    trigger(form.get(), "N_zzht");
    EXPECT_EQ(op.questions.last(), u"再次确认。终止后将删除其余的应收款？"_s);
    EXPECT_EQ(db().scalar(u"select zzdate from ry_zdd where djh=?"_s, {kFirstLease}).toString(), u"2026-04-05"_s);
    const int row = column(leases, u"djh"_s).indexOf(kFirstLease);
    EXPECT_EQ(leases->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    // the deposit list of the listed leases
    click(form.get(), "Button4");
    ASSERT_FALSE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.previewed.last().allTexts().contains(u"租凭押金收取情况"_s));
}

TEST_F(LeaseQueryForm, CombinedFilterOverdueListAndNotice)
{
    auto form = open<Tfrm_zpcx>();
    trigger(form.get(), "N_zhsx");
    auto *panel = find<QDialog>(form.get(), "Panel_zhcx");
    EXPECT_TRUE(panel->isVisible());
    auto *fields = find<QComboBox>(form.get(), "cboCOFields");
    fields->setCurrentIndex(fields->findData(u"hth"_s));
    EXPECT_EQ(find<QComboBox>(form.get(), "cboOper")->currentText(), u"like"_s);
    // three conditions: deleting the second leaves two, deleting the first clears them all
    auto *list = find<QListWidget>(form.get(), "lstConditions");
    for (const QString &value : {u"X%"_s, u"Y%"_s, u"Z%"_s}) {
        type(find<QComboBox>(form.get(), "edValue"), value);
        click(form.get(), "btnAdd");
    }
    ASSERT_EQ(list->count(), 3);
    list->item(1)->setSelected(true);
    click(form.get(), "btnDelete");
    EXPECT_EQ(list->count(), 2);
    list->clearSelection();
    list->item(0)->setSelected(true);
    click(form.get(), "btnDelete");
    EXPECT_EQ(list->count(), 0);
    type(find<QComboBox>(form.get(), "edValue"), u"A%"_s);
    click(form.get(), "btnAdd");
    click(form.get(), "btnQuery");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(column(grid(form.get(), "DBGridEh3"), u"djh"_s), QStringList{kFirstLease});

    // two settled items chosen with Ctrl and their settlement undone
    auto *pages = find<QTabWidget>(form.get(), "PageControl1");
    pages->setCurrentIndex(2);
    ui::DataGrid *settledList = grid(form.get(), "DBGridEh1");
    clickGridRow(settledList, 0, u"djh"_s);
    QTest::mouseClick(settledList->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      settledList->visualRect(settledList->model()->index(2, settledList->columnOf(u"djh"_s))).center());
    click(form.get(), "Button18");
    EXPECT_EQ(op.questions, QStringList{u"确定要删除该租金收益吗？"_s});
    EXPECT_EQ(count(u"zdzjmx"_s, u"djh=? and start='已结清'"_s, {kFirstLease}), 1);
    EXPECT_EQ(column(settledList, u"djh"_s).size(), 1);

    pages->setCurrentIndex(6);
    click(form.get(), "Button10");
    ui::DataGrid *overdue = grid(form.get(), "DBGridEh6");
    // open items due before today: the world's and the two undone above
    qsizetype due = 0;
    for (const QDate &deadline : {QDate(2026, 1, 5), QDate(2026, 1, 10), QDate(2026, 3, 5), QDate(2026, 4, 5),
                                  QDate(2026, 5, 5)})
        due += deadline < QDate::currentDate();
    EXPECT_EQ(column(overdue, u"djh"_s).size(), due);
    clickGridRow(overdue, 0, u"djh"_s);
    click(form.get(), "Button11");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_EQ(documents.previewed.first().allTexts().value(0), u"催款通知单"_s);
}

// The rent collection opens with the double-clicked open item, "款项收取" with the document's
// department; "资产明细卡" shows the yearly card of the current document.
// "动态浏览": the print options close once a paper and a direction are chosen, A3 and 横打 at first.
TEST_F(LeaseQueryForm, ThePrintOptionsCloseOnceBothAreChosen)
{
    auto form = open<Tfrm_zpcx>();
    click(form.get(), "Button9");
    auto *options = find<QDialog>(form.get(), "Panel_dtll");
    ASSERT_TRUE(options->isVisible());
    EXPECT_EQ(form->PaperSize->currentText(), u"A3"_s);
    EXPECT_EQ(form->PrintDirection->currentText(), u"横打"_s);
    form->PrintDirection->setCurrentIndex(0);
    click(options, "btnPrintPreview");
    EXPECT_EQ(op.messages, QStringList{u"请设置好打印选项!"_s});
    EXPECT_TRUE(options->isVisible());
    form->PrintDirection->setCurrentText(u"竖打"_s);
    click(options, "btnPrintPreview");
    EXPECT_FALSE(options->isVisible());
    click(form.get(), "Button9");
    click(options, "btnPrintCancel");
    EXPECT_FALSE(options->isVisible());
}

TEST_F(LeaseQueryForm, CollectionOpensThroughItsCommandAndTheCardShowsTheCurrentLease)
{
    QWidget window;
    QList<QVariantMap> opened;
    commands.add(QList<ui::FormCommand>{{u"租金收益登记"_s, u"租金收益登记"_s, [this, &opened](QWidget *p) -> QDialog * {
                                             opened << commands.arguments();
                                             auto *stub = new QDialog(p);
                                             QTimer::singleShot(0, stub, &QDialog::reject);
                                             return stub;
                                         }}});
    commands.setHost(&window, &db(), &session);
    auto form = open<Tfrm_zpcx>();
    find<QTabWidget>(form.get(), "PageControl1")->setCurrentIndex(1);
    ui::DataGrid *items = grid(form.get(), "DBGridEh2");
    const int settledRow = column(items, u"start"_s).indexOf(u"已结清"_s);
    const int openRow = column(items, u"start"_s).indexOf(u"未结清"_s);
    doubleClickRow(items, settledRow);
    EXPECT_TRUE(opened.isEmpty());
    doubleClickRow(items, openRow);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value(u"djh"_s).toString() + opened[0].value(u"jkuser"_s).toString() +
                  opened[0].value(u"q_dw"_s).toString(),
              items->value(openRow, u"djh"_s).toString() + items->value(openRow, u"czkh"_s).toString() +
                  items->value(openRow, u"zrbm"_s).toString());

    find<QTabWidget>(form.get(), "PageControl1")->setCurrentIndex(0);
    ui::DataGrid *leases = grid(form.get(), "DBGridEh3");
    // (the lists may hold the unit another test chose: the form keeps it for the program's run)
    clickGridRow(leases, column(leases, u"djh"_s).indexOf(kFirstLease), u"djh"_s);
    trigger(form.get(), "N_kxsq");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], (QVariantMap{{u"q_dw"_s, u"00001.办公室"_s}}));

    click(form.get(), "Button12");
    auto *card = find<YearlyCardPanel>(form.get(), "YearlyCardPanel");
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->document(), kFirstLease);
}

}  // namespace
}  // namespace quorin::leases::test
