// The rent collection and the part payments of a rent item driven as a clerk drives them: the unit
// chosen in the tree, the lessee and the document chosen, rows ticked and amounts typed into the
// grid, "保   存", the adjustment panel, the receipt, "删除单据" with its question, a one-off payment,
// and the payment lines of an item added, saved and closed.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "FormDriver.h"
#include "LeasesDb.h"
#include "QtPrint.h"
#include "leases/LeasesModule.h"
#include "leases/forms/RentCollectionCommands.h"
#include "leases/forms/Tfrm_szj.h"
#include "leases/forms/Tfrm_zdjkmx.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/EntryLinesGrid.h"
#include "ui/grid/TickGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

class RentCollectionForms : public LeasesDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedUnitLibrary();   // U1 第一中学 with U2 第二中学 below it
        db().execute(u"insert into zlk (dw, name, officecode) values ('甲公司', '王五', 'U1')"_s);
        assets::test::InsertRow(db(), u"ry_zdd"_s,
                                {{u"djh"_s, u"DJ-202600001"_s}, {u"dwbm"_s, u"U1"_s}, {u"htprice"_s, 2820},
                                 {u"zrbm"_s, u"第一中学"_s}, {u"czkh"_s, u"王五"_s}, {u"address"_s, u"解放路12号"_s}});
        for (const auto &[jkqx, price] : {std::pair{u"2026-01-10"_s, 1020.0}, std::pair{u"2026-02-10"_s, 800.0},
                                          std::pair{u"2026-03-10"_s, 1000.0}})
            assets::test::InsertRow(db(), u"zdzjmx"_s,
                                    {{u"djh"_s, u"DJ-202600001"_s}, {u"start"_s, u"未结清"_s}, {u"jkqx"_s, jkqx},
                                     {u"price"_s, price}, {u"zhtprice"_s, price}, {u"zprice"_s, 0}, {u"tprice"_s, 0},
                                     {u"wsje"_s, price}, {u"ysje"_s, 0}, {u"name"_s, u"门面"_s}});
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        LeasesDb::TearDown();
    }

    // The collection opened over the document, as the lease query's list of items opens it.
    std::unique_ptr<Tfrm_szj> openOnDocument()
    {
        arguments = {{CollectionUnitArg(), u"第一中学"_s}, {CollectionLesseeArg(), u"王五"_s},
                     {CollectionDocumentArg(), u"DJ-202600001"_s}};
        return open<Tfrm_szj>();
    }
};

TEST_F(RentCollectionForms, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(
        db(), leasesModule(), u"非转经管理"_s,
        {{"租金收益登记", u"租金收益登记", "Tfrm_szj", u"租金收益登记", false, u"资产基础管理 / 非转经管理"}});
    assets::test::ExpectCommands(db(), leasesModule(), {},
                                 {{"租赁单收益登记", u"租赁单收益登记", "Tfrm_szj", u"租金收益登记", false,
                                   u"无用 / 非转经管理"},
                                  {"租金缴款明细", u"租金缴款明细", "Tfrm_zdjkmx", u"租金缴款明细"}});
}

// Opened from the menu: the lessees of the operator's unit are listed at once; picking one from
// the list (no typing, no Enter) offers its documents.
TEST_F(RentCollectionForms, TheLesseesAreListedAtOnce)
{
    auto form = open<Tfrm_szj>();
    ASSERT_EQ(form->jkuser->count(), 1);
    EXPECT_EQ(form->jkuser->itemText(0), u"王五"_s);
    form->jkuser->showPopup();
    QAbstractItemView *list = form->jkuser->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->jkuser->currentText(), u"王五"_s);
    EXPECT_EQ(form->djh->count(), 1);
}

// The unit chosen in the tree lists whoever leases from it: the lessees filed under it (and under
// the units below it) and those typed on its own leases without a contact card.
TEST_F(RentCollectionForms, TheChosenUnitListsTheLesseesOfItsLeases)
{
    assets::test::InsertRow(db(), u"ry_zdd"_s,
                            {{u"djh"_s, u"DJ-202600002"_s}, {u"dwbm"_s, u"U1"_s}, {u"zrbm"_s, u"第一中学"_s},
                             {u"czkh"_s, u"李四商行"_s}});
    assets::test::InsertRow(db(), u"ry_zdd"_s,
                            {{u"djh"_s, u"DJ-202600003"_s}, {u"dwbm"_s, u"U1"_s}, {u"zrbm"_s, u"第二中学"_s},
                             {u"czkh"_s, u"丙商店"_s}});
    auto form = open<Tfrm_szj>();
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    form->TreeView1->expandAll();
    QTreeWidgetItem *school = form->TreeView1->topLevelItem(0)->child(0);
    ASSERT_NE(school, nullptr);
    const QPoint node = form->TreeView1->visualItemRect(school).center();
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, node);
    QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, node);
    ASSERT_TRUE(form->q_dw->currentText().startsWith(u"第二中学"_s));
    ASSERT_EQ(form->jkuser->count(), 1);
    EXPECT_EQ(form->jkuser->itemText(0), u"丙商店"_s);

    QTest::mouseClick(form->Button4, Qt::LeftButton);
    const QPoint own = form->TreeView1->visualItemRect(form->TreeView1->topLevelItem(0)).center();
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, own);
    QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, own);
    QStringList lessees;
    for (int i = 0; i < form->jkuser->count(); ++i)
        lessees << form->jkuser->itemText(i);
    EXPECT_EQ(lessees, (QStringList{u"王五"_s, u"李四商行"_s}));
    // picking the typed lessee offers its lease
    pick(form->jkuser, 1);
    EXPECT_EQ(form->djh->count(), 1);
    EXPECT_EQ(form->djh->itemText(0), u"DJ-202600002"_s);
}

// The unit highlighted in the tree is the owning unit, whichever way the clerk comes to it: a click,
// the arrow keys, or the tree opened again on the unit chosen before; its lessees are listed, and
// the tree stays until "...." or a double click puts it away. The form opens with none chosen.
TEST_F(RentCollectionForms, TheUnitHighlightedInTheTreeIsTheOwningUnit)
{
    assets::test::InsertRow(db(), u"ry_zdd"_s,
                            {{u"djh"_s, u"DJ-202600003"_s}, {u"dwbm"_s, u"U2"_s}, {u"zrbm"_s, u"第二中学"_s},
                             {u"czkh"_s, u"丙商店"_s}});
    const auto school = [](Tfrm_szj &form) { return form.TreeView1->topLevelItem(0)->child(0); };
    const auto clickOn = [](QTreeWidget *tree, QTreeWidgetItem *item) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    struct Way {
        const char *name;
        std::function<void(Tfrm_szj &)> choose;   // with the tree shown
    };
    const QList<Way> ways = {
        {"a click", [&](Tfrm_szj &form) { clickOn(form.TreeView1, school(form)); }},
        {"the arrow keys",
         [](Tfrm_szj &form) {
             QTest::keyClick(form.TreeView1, Qt::Key_Down);   // the own unit, at the top
             EXPECT_EQ(form.q_dw->currentText(), u"第一中学"_s);
             QTest::keyClick(form.TreeView1, Qt::Key_Down);
         }},
        {"the tree opened again",
         [&](Tfrm_szj &form) {
             clickOn(form.TreeView1, school(form));
             QTest::mouseClick(form.Button4, Qt::LeftButton);
             ASSERT_FALSE(form.Panel2->isVisible());
             QTest::mouseClick(form.Button4, Qt::LeftButton);
             ASSERT_TRUE(form.Panel2->isVisible());
             ASSERT_NE(school(form), nullptr);
             EXPECT_TRUE(school(form)->isSelected());
         }},
    };
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        auto form = open<Tfrm_szj>();
        EXPECT_EQ(form->q_dw->currentText(), QString());
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        ASSERT_NE(school(*form), nullptr);
        way.choose(*form);
        EXPECT_EQ(form->TreeView1->currentItem(), school(*form));
        EXPECT_EQ(form->q_dw->currentText(), u"第二中学"_s);
        ASSERT_EQ(form->jkuser->count(), 1);
        EXPECT_EQ(form->jkuser->itemText(0), u"丙商店"_s);
        EXPECT_TRUE(form->Panel2->isVisible());
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        EXPECT_FALSE(form->Panel2->isVisible());
        EXPECT_EQ(form->q_dw->currentText(), u"第二中学"_s);
        // its lessee offers its document
        type(form->jkuser, u"丙商店"_s);
        QTest::keyClick(form->jkuser->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(form->djh->count(), 1);
    }
}

// The unit from the tree, the lessee, the document; two rows ticked, a late fee in fen typed into
// the second; saved.
TEST_F(RentCollectionForms, ChosenItemsAreTickedTypedAndSettled)
{
    auto form = open<Tfrm_szj>();
    QTest::mouseClick(form->Button4, Qt::LeftButton);
    ASSERT_TRUE(form->Panel2->isVisible());
    QTreeWidgetItem *root = form->TreeView1->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    const QPoint node = form->TreeView1->visualItemRect(root).center();
    QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, node);
    QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, node);
    EXPECT_EQ(form->q_dw->currentText(), u"第一中学"_s);
    EXPECT_FALSE(form->Panel2->isVisible());
    ASSERT_EQ(form->jkuser->count(), 1);
    type(form->jkuser, u"王五"_s);
    QTest::keyClick(form->jkuser->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(form->djh->count(), 1);
    type(form->djh, u"DJ-202600001"_s);
    QTest::keyClick(form->djh->lineEdit(), Qt::Key_Return);

    ui::TickGrid *grid = form->SGrid1;
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(tableColumn(grid, Tfrm_szj::Total), (QStringList{u"1020"_s, u"800"_s, u"1000"_s}));
    QApplication::processEvents();
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "every column of the grid shows";
    clickTableCell(grid, 0, Tfrm_szj::Tick);
    EXPECT_EQ(form->sprice->text(), u"1020"_s);
    // a ticked row takes no keys; an unticked one takes the late fee with its fen
    typeTableCell(grid, 0, Tfrm_szj::LateFee, u"99"_s);
    EXPECT_EQ(grid->text(0, Tfrm_szj::LateFee), u"0"_s);
    typeTableCell(grid, 1, Tfrm_szj::LateFee, u"10.5x"_s);
    EXPECT_EQ(grid->text(1, Tfrm_szj::Total), u"810.5"_s);
    EXPECT_EQ(grid->text(1, Tfrm_szj::Received), u"810.5"_s);
    EXPECT_EQ(grid->currentColumn(), int(Tfrm_szj::Adjustment));
    // a fee left without Enter counts once Enter ends the row's note
    grid->setText(2, Tfrm_szj::LateFee, u"5"_s);
    typeTableCell(grid, 2, Tfrm_szj::Note, u"ab"_s);
    EXPECT_EQ(grid->text(2, Tfrm_szj::Note), u"ab"_s);
    EXPECT_EQ(grid->text(2, Tfrm_szj::Total), u"1005"_s);
    EXPECT_EQ(grid->currentColumn(), int(Tfrm_szj::Note));
    clickTableCell(grid, 1, Tfrm_szj::Tick);
    EXPECT_EQ(form->sprice->text(), u"1830.5"_s);
    clickTableCell(grid, 1, Tfrm_szj::LateFee);
    EXPECT_EQ(form->statusPanel(5), u"zprice"_s);

    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"租金收取完成！"_s});
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(form->djh->currentText(), QString());
    EXPECT_EQ(count(u"zdzjmx"_s, u"start='已结清'"_s), 2);
    EXPECT_EQ(count(u"zdzjmx"_s, u"jkqx='2026-02-10' and hsprice=810.5 and zprice=10.5 and czkh='王五'"_s), 1);
    EXPECT_EQ(count(u"zjskmx"_s, u"type='租金' and zrbm='第一中学'"_s), 2);
}

// The receipt of the first row, only while it is ticked: its laid-out text.
TEST_F(RentCollectionForms, ReceiptPrintsTheFirstTickedRow)
{
    auto form = openOnDocument();
    type(form->Edit3, u"P-9"_s);
    form->enddate->setDateText(u"2026-02-01"_s);
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    EXPECT_TRUE(documents.previewed.isEmpty());
    clickTableCell(form->SGrid1, 0, Tfrm_szj::Tick);
    QTest::mouseClick(form->Button8, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.modal.first());
    EXPECT_EQ(documents.previewed.first().texts(0),
              (QStringList{u"租借收款单"_s, u"交款单位（个人）：王五"_s, u"日期：2026-02-01"_s, u"收 款 项 目"_s,
                           u"数量"_s, u"单价"_s, u"金    额"_s, u"外 汇"_s, u"拾万"_s, u"万"_s, u"千"_s, u"百"_s,
                           u"拾"_s, u"元"_s, u"角"_s, u"分"_s, u"0  租金"_s, u"1"_s, u"1020"_s, u"0"_s, u"0"_s,
                           u"1"_s, u"0"_s, u"2"_s, u"0"_s, u"0"_s, u"0"_s, QString()}));
}

// The adjustment panel moves the ticked item; "删除单据" asks, and "否" keeps the document.
TEST_F(RentCollectionForms, AdjustmentPanelAndDeletionAskFirst)
{
    auto form = openOnDocument();
    clickTableCell(form->SGrid1, 2, Tfrm_szj::Tick);
    QTest::mouseClick(form->Button5, Qt::LeftButton);
    ASSERT_TRUE(form->Panel1->isVisible());
    type(form->Edit4, u"50.5"_s);
    form->Memo1->setPlainText(u"市场调价"_s);
    QTest::mouseClick(form->Button6, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"调整完成!"_s});
    EXPECT_EQ(form->SGrid1->text(2, Tfrm_szj::Adjustment), u"50.5"_s);
    EXPECT_EQ(form->SGrid1->text(2, Tfrm_szj::Total), u"1050.5"_s);
    EXPECT_FALSE(form->SGrid1->isTicked(2));
    QTest::mouseClick(form->Button7, Qt::LeftButton);
    EXPECT_FALSE(form->Panel1->isVisible());

    op.answers = {false, true};
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(count(u"ry_zdd"_s), 1);
    EXPECT_EQ(form->SGrid1->rowCount(), 3);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(op.questions.size(), 2);
    EXPECT_EQ(count(u"ry_zdd"_s) + count(u"zdzjmx"_s), 0);
    EXPECT_EQ(form->SGrid1->rowCount(), 0);
    EXPECT_EQ(form->jkuser->currentText(), QString());
}

// A deposit: the kind enables the amount; saved on the document with its receipt.
TEST_F(RentCollectionForms, OneOffPaymentIsRecordedOnTheDocument)
{
    auto form = openOnDocument();
    EXPECT_FALSE(form->sprice->isEnabled());
    form->kxxz->setCurrentIndex(1);   // "002 押金"
    EXPECT_TRUE(form->sprice->isEnabled());
    EXPECT_EQ(form->sprice->text(), u"0"_s);
    type(form->sprice, u"500"_s);
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{u"押金收取完成！"_s});
    EXPECT_EQ(count(u"ry_zdd"_s, u"yjprice=500 and yjbz='1'"_s), 1);
    EXPECT_EQ(count(u"zjskmx"_s, u"type='押金' and xmcode='002' and price=500"_s), 1);
    EXPECT_EQ(form->djh->currentText(), u"DJ-202600001"_s);
}

// "款项租金明细" on the grid's right-click menu and "明   细" open the payments of the current row's
// item over it; what is paid there shows in its 状况 afterwards, the ticks and typed amounts kept.
// Without a current row nothing opens.
TEST_F(RentCollectionForms, PaymentsOfTheCurrentItemOpenFromTheMenuAndTheButton)
{
    auto form = openOnDocument();
    arguments.clear();   // the payments take the arguments of the command that opens them
    type(form->skuser, u"张三"_s);
    const QString item = db().scalar(u"select id from zdzjmx where jkqx='2026-02-10'"_s).toString();
    QStringList given;     // the fields the payments form was opened with
    QString paid;          // the payment each opening adds
    ui::Command payments;
    payments.name = ItemPaymentsCommand();
    payments.action = [&](QWidget *) {
        auto detail = open<Tfrm_zdjkmx>();
        given = {detail->djh->text(),   detail->xmcode->text(), detail->ttotal->text(),
                 detail->jkqx->text(),  detail->optiondate->dateText(), detail->jkkf->text(),
                 detail->skr->currentText(), detail->zr_office->text(), detail->total->text()};
        type(detail->price, paid);
        QTest::mouseClick(detail->Button1, Qt::LeftButton);
        QTest::mouseClick(detail->Button3, Qt::LeftButton);
    };
    commands.add(payments);
    QWidget window;
    commands.setHost(&window, &db(), &session);

    // no current row: nothing opens
    QTest::mouseClick(form->ertr, Qt::LeftButton);
    EXPECT_TRUE(given.isEmpty());

    ui::TickGrid *grid = form->SGrid1;
    clickTableCell(grid, 0, Tfrm_szj::Tick);
    typeTableCell(grid, 2, Tfrm_szj::LateFee, u"5"_s);
    clickTableCell(grid, 1, Tfrm_szj::Due);
    paid = u"300"_s;
    const QPoint at = grid->visualRect(grid->model()->index(1, Tfrm_szj::Due)).center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &rightClick);
    auto *menuItem = form->findChild<QAction *>(u"N1"_s);
    ASSERT_NE(menuItem, nullptr);
    EXPECT_EQ(menuItem->text(), u"款项租金明细"_s);
    menuItem->trigger();
    const QStringList expected{u"DJ-202600001"_s, item, u"800"_s, u"2026-02-10"_s, u"2026-02-10"_s,
                               u"王五"_s, u"张三"_s, u"第一中学"_s};
    EXPECT_EQ(given, expected + QStringList{u"0"_s});
    EXPECT_EQ(grid->text(1, Tfrm_szj::State), u"已结过300元，未结清500元"_s);
    EXPECT_EQ(form->Label19->text(), u"已结过300元，未结清500元"_s);

    clickTableCell(grid, 1, Tfrm_szj::Due);
    paid = u"500"_s;
    QTest::mouseClick(form->ertr, Qt::LeftButton);
    EXPECT_EQ(given, expected + QStringList{u"300"_s});
    EXPECT_EQ(grid->text(1, Tfrm_szj::State), u"已结过800元，未结清0元      该记录租金已全部收取完成，请选择入库！"_s);
    // what the clerk ticked and typed stays
    EXPECT_TRUE(grid->isTicked(0));
    EXPECT_EQ(form->sprice->text(), u"1020"_s);
    EXPECT_EQ(grid->text(2, Tfrm_szj::Total), u"1005"_s);
    EXPECT_EQ(count(u"zdzjmx"_s, u"start='未结清'"_s), 3);
    commands.setHost(nullptr, nullptr, nullptr);
}

// The part payments: a line that is no number is not taken; two lines saved; the form closes.
TEST_F(RentCollectionForms, PaymentLinesAreAddedAndSaved)
{
    const QString item = db().scalar(u"select id from zdzjmx where jkqx='2026-02-10'"_s).toString();
    arguments = {{Tfrm_zdjkmx::documentArg(), u"DJ-202600001"_s}, {Tfrm_zdjkmx::itemArg(), item},
                 {Tfrm_zdjkmx::dueArg(), u"800"_s},                {Tfrm_zdjkmx::deadlineArg(), u"2026-02-10"_s},
                 {Tfrm_zdjkmx::payerArg(), u"王五"_s},             {Tfrm_zdjkmx::unitArg(), u"第一中学"_s}};
    auto form = open<Tfrm_zdjkmx>();
    EXPECT_EQ(form->optiondate->dateText(), u"2026-02-10"_s);
    EXPECT_EQ(form->wtotal->text(), u"800"_s);
    for (const QString &amount : {u"300"_s, u"三百"_s, u"200"_s}) {
        type(form->price, amount);
        type(form->bz, u"第"_s + amount);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    EXPECT_EQ(form->StringGrid1->lineCount(), 2);
    QTest::mouseClick(form->Button3, Qt::LeftButton);
    EXPECT_EQ(form->result(), int(QDialog::Accepted));
    EXPECT_EQ(count(u"zjskmx"_s, u"xmcode=? and sysy=800 and zrbm='第一中学' and optiondate='2026-02-10'"_s, {item}), 2);
    EXPECT_EQ(count(u"zjskmx"_s, u"bz='第300' and wsje=500"_s), 1);
    EXPECT_EQ(count(u"zjskmx"_s, u"bz='第200' and wsje=300"_s), 1);
    EXPECT_EQ(count(u"zdzjmx"_s, u"id=? and ysje=500 and wsje=300"_s, {item.toLongLong()}), 1);
}

// Escape on the settlement box: its open list closes alone; closed, it is the form's Escape, which
// asks before the payment typed is dropped ("否" keeps it, the line added with it).
TEST_F(RentCollectionForms, EscapeOnTheSettlementBoxAsksBeforeATypedPaymentIsDropped)
{
    const QString item = db().scalar(u"select id from zdzjmx where jkqx='2026-02-10'"_s).toString();
    arguments = {{Tfrm_zdjkmx::documentArg(), u"DJ-202600001"_s}, {Tfrm_zdjkmx::itemArg(), item},
                 {Tfrm_zdjkmx::dueArg(), u"800"_s},                {Tfrm_zdjkmx::deadlineArg(), u"2026-02-10"_s},
                 {Tfrm_zdjkmx::payerArg(), u"王五"_s},             {Tfrm_zdjkmx::unitArg(), u"第一中学"_s}};
    auto form = open<Tfrm_zdjkmx>();
    QApplication::setActiveWindow(form.get());
    // nothing typed yet: the list opened and closed with Escape leaves the form as it was
    form->jsfs->setFocus();
    form->jsfs->showPopup();
    ASSERT_TRUE(form->jsfs->view()->isVisible());
    QTest::keyClick(form->jsfs->view(), Qt::Key_Escape);
    EXPECT_FALSE(form->jsfs->view()->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(op.questions.isEmpty());

    type(form->price, u"300"_s);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(form->StringGrid1->lineCount(), 1);
    form->jsfs->setFocus();
    op.answers = {false};
    QTest::keyClick(form->jsfs->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{u"输入的数据尚未保存，要放弃吗？"_s});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->StringGrid1->lineCount(), 1);
    // "是" drops it: nothing was written
    op.answers = {true};
    QTest::keyClick(form->jsfs->lineEdit(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(count(u"zjskmx"_s, u"xmcode=?"_s, {item}), 0);
}

}  // namespace
}  // namespace quorin::leases::test
