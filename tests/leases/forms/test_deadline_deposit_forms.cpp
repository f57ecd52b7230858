// The payment-deadline adjustment and the deposit query as a clerk drives them: the unit tree
// clicked, a document chosen, deadlines typed and ticked in the grid, the filters ticked, "查  询"
// and "打印浏览".
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "FormDriver.h"
#include "LeasesDb.h"
#include "leases/LeasesModule.h"
#include "leases/forms/Tfrm_bzjcx.h"
#include "leases/forms/Tfrm_zjqxtz.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/TickGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

class DeadlineDepositForms : public LeasesDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedUnitLibrary();   // U1 第一中学 with U2 第二中学 below it
        // the owning unit 第二中学's document, entered by U1, and one of 第一中学
        addDocument(u"ZL-201000001"_s, u"第二中学"_s, 5000);
        addDocument(u"ZL-201000002"_s, u"第一中学"_s, 0);
        const struct {
            const char *start, *deadline, *state;
        } items[] = {{"2010-02-01", "2010-02-05", "未结清"}, {"2010-01-01", "2010-01-05", "未结清"},
                     {"2010-03-01", "2010-03-05", "未结清"}, {"2010-04-01", "2010-04-05", "已结清"}};
        for (const auto &item : items)
            assets::test::InsertRow(db(), u"zdzjmx"_s,
                                    {{u"djh"_s, u"ZL-201000001"_s}, {u"start"_s, QString::fromUtf8(item.state)},
                                     {u"startdate"_s, QString::fromUtf8(item.start)},
                                     {u"jkqx"_s, QString::fromUtf8(item.deadline)}, {u"price"_s, 1000},
                                     {u"name"_s, u"临街门面"_s}});
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        LeasesDb::TearDown();
    }
    static void addDocument(const QString &djh, const QString &owner, double deposit)
    {
        assets::test::InsertRow(db(), u"ry_zdd"_s,
                                {{u"djh"_s, djh}, {u"dwbm"_s, u"U1"_s}, {u"zrbm"_s, owner}, {u"djdate"_s, u"2010-01-01"_s},
                                 {u"hth"_s, u"HT"_s + djh.right(1)}, {u"name"_s, u"临街门面"_s},
                                 {u"czkh"_s, u"甲公司"_s}, {u"bzjprice"_s, deposit}});
    }
    template <typename T> static T *find(QWidget *form, const char *name)
    {
        T *widget = form->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // The tree item of the unit, clicked (twice when asked) where a clerk clicks it.
    static void clickUnit(ui::UnitCheckTree *tree, const QString &code, bool twice)
    {
        tree->expandAll();
        QTreeWidgetItem *found = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, ui::UnitCheckTree::CodeRole).toString() == code)
                found = *it;
        ASSERT_NE(found, nullptr) << code.toStdString();
        // on the text's start, which a narrow tree shows
        const QRect rect = tree->visualItemRect(found);
        const QPoint at(rect.left() + 12, rect.center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
    static QStringList deadlines()
    {
        QStringList texts;
        for (const QVariantMap &row : db().rows(u"select jkqx from zdzjmx order by startdate"_s))
            texts << row.value(u"jkqx"_s).toString();
        return texts;
    }
};

TEST_F(DeadlineDepositForms, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), leasesModule(), u"非转经管理"_s,
                                 {{"缴款期限调整", u"缴款期限调整", "frm_zjqxtz", u"缴款期限调整", false,
                                   u"资产基础管理 / 非转经管理"},
                                  {"租赁保证金查询", u"租赁保证金查询", "frm_bzjcx", u"保证金查询", false,
                                   u"资产基础管理 / 非转经管理"}});
}

TEST_F(DeadlineDepositForms, AClerkMovesTheTickedDeadlines)
{
    auto form = open<Tfrm_zjqxtz>();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // the button of 产权单位 shows the tree; a double click on 第二中学 picks it and lists its documents
    QWidget *panel = find<QWidget>(form.get(), "Panel1");
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(find<QToolButton>(form.get(), "cqbmButton"), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    clickUnit(find<ui::UnitCheckTree>(form.get(), "TreeView1"), u"U2"_s, true);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(find<QLineEdit>(form.get(), "cqbm")->text(), u"第二中学"_s);
    auto *number = find<QComboBox>(form.get(), "djh");
    ASSERT_EQ(number->count(), 1);
    EXPECT_EQ(number->itemText(0), u"ZL-201000001"_s);

    // choosing it lists its open items by deadline
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Down);
    auto *grid = find<ui::TickGrid>(form.get(), "SGrid1");
    EXPECT_EQ(tableColumn(grid, 2), (QStringList{u"2010-01-05"_s, u"2010-02-05"_s, u"2010-03-05"_s}));
    EXPECT_EQ(tableColumn(grid, 3), QStringList(3, u"未结清"_s));

    // a ticked row whose deadline is no date: nothing is written, the row is the current one; the
    // first row ticked and then typed, as the hint says, the third typed and then ticked
    clickTableCell(grid, 0, 0);
    typeTableCell(grid, 0, 2, u"2010-1-20"_s);
    typeTableCell(grid, 2, 2, u"2010-3-32"_s);
    clickTableCell(grid, 2, 0);
    QTest::mouseClick(find<QPushButton>(form.get(), "Button1"), Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"第3行交款期限不是有效的日期：2010-3-32（应为YYYY-MM-DD）"_s});
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(deadlines(), (QStringList{u"2010-01-05"_s, u"2010-02-05"_s, u"2010-03-05"_s, u"2010-04-05"_s}));

    // the third row unticked and left alone, the second typed but not ticked: only the first moves
    clickTableCell(grid, 2, 0);
    typeTableCell(grid, 1, 2, u"2010-02-25"_s);
    op.messages.clear();
    QTest::mouseClick(find<QPushButton>(form.get(), "Button1"), Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"修改完成！请重新更新"_s});
    EXPECT_EQ(deadlines(), (QStringList{u"2010-01-20"_s, u"2010-02-05"_s, u"2010-03-05"_s, u"2010-04-05"_s}));
    // the number is cleared, the grid keeps what it shows
    EXPECT_EQ(number->currentText(), QString());
    EXPECT_EQ(tableColumn(grid, 2), (QStringList{u"2010-1-20"_s, u"2010-02-25"_s, u"2010-3-32"_s}));

    // saved, the form closes without a question; a deadline typed again makes Escape ask first
    op.messages.clear();
    EXPECT_FALSE(form->hasUnsavedTypedData());
    typeTableCell(grid, 1, 2, u"2010-02-26"_s);
    op.answers = {false};
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(form->isVisible());
}

TEST_F(DeadlineDepositForms, AClerkQueriesAndPrintsTheDeposits)
{
    auto form = open<Tfrm_bzjcx>();
    QTest::mouseClick(find<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
    EXPECT_TRUE(documents.previewed.isEmpty());   // nothing before a query

    auto *grid = find<ui::DataGrid>(form.get(), "DBGridEh1");
    clickUnit(find<ui::UnitCheckTree>(form.get(), "TreeView1"), u"U1"_s, false);
    EXPECT_EQ(find<QLabel>(form.get(), "Label2")->text(), u"第一中学"_s);
    QTest::mouseClick(find<QPushButton>(form.get(), "Button1"), Qt::LeftButton);
    // listed without a deposit; the zero amount shown empty
    EXPECT_EQ(column(grid, u"djh"_s), QStringList{u"ZL-201000002"_s});
    EXPECT_EQ(column(grid, u"bzjprice"_s), QStringList{QString()});

    clickUnit(find<ui::UnitCheckTree>(form.get(), "TreeView1"), u"U2"_s, false);
    type(find<QLineEdit>(form.get(), "djh"), u"0001"_s);
    QTest::mouseClick(find<QCheckBox>(form.get(), "CheckBox2"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(form.get(), "Button1"), Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList());
    EXPECT_EQ(find<QLabel>(form.get(), "Label2")->text(), u"第二中学"_s);
    EXPECT_EQ(column(grid, u"djh"_s), QStringList{u"ZL-201000001"_s});
    EXPECT_EQ(column(grid, u"zrbm"_s), QStringList{u"第二中学"_s});

    QTest::mouseClick(find<QPushButton>(form.get(), "Button2"), Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.modal.value(0));
    const QString page = documents.previewed.first().pageText(0);
    EXPECT_TRUE(page.contains(u"保证金明细表\n单据号:0001\n"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"HT1  2010-01-01  临街门面  甲公司  5,000.00  0.00  5,000.00\n"_s)) << page.toStdString();

    // a filter date that is no date is refused at its field
    FormDriver::type(find<ui::DateInput>(form.get(), "startdate"), u"2010-02-30"_s);
    QTest::mouseClick(find<QCheckBox>(form.get(), "CheckBox1"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>(form.get(), "Button1"), Qt::LeftButton);
    EXPECT_EQ(op.messages.value(op.messages.size() - 1), u"单据日期不是有效的日期：2010-02-30（2010年2月没有30日）"_s);
}

}  // namespace
}  // namespace quorin::leases::test
