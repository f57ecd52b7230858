// The book disposal form and the disposal query form, driven offscreen as the clerk does: a card
// found and picked, some copies disposed of, the rest, and both undone from the query; and the
// main-window commands that open them.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "BooksDb.h"
#include "FormDriver.h"
#include "SchoolOperator.h"
#include "assets/books/BooksModule.h"
#include "assets/books/forms/Frm_tsbs.h"
#include "assets/books/forms/Frm_tsbscx.h"
#include "core/data/DataModule.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::books::test {

namespace {

class BookDisposalForms : public BooksDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        BooksDb::SetUp();
        db().execute(QStringLiteral("delete from lsh where djh=?"), {session.CurUserID});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Finds the card by its number (Enter in 编号) and picks the first row with the keyboard.
    static void findAndPick(TFrm_tsbs &form, const QString &number) { FormDriver::findAndPick(form, form.code, number); }
    QVariantMap card() const { return db().row(QStringLiteral("select * from books where code='20030001'")); }
};

TEST_F(BookDisposalForms, MainWindowCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), booksModule(), {},
                                 {{"N102", u"图书处置登记", "Frm_tsbs", u"图书资料处置", false},
                                  {"N114", u"图书处置查询", "Frm_tsbscx", u"图书报损查询", false}});
}

TEST_F(BookDisposalForms, CopiesAreDisposedOfAndUndoneFromTheQuery)
{
    storeBook(QStringLiteral("20030001"), QStringLiteral("U1"),
              {{"num", 10}, {"kc_num", 10}, {"price", 100.0}, {"total", 1000.0}, {"kc_total", 1000.0}});
    auto form = open<TFrm_tsbs>();
    EXPECT_TRUE(form->radiobutton1->isChecked());
    EXPECT_EQ(form->RadioButton5, nullptr);
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先定位要处置的图书！")});

    findAndPick(*form, QStringLiteral("2003"));
    EXPECT_FALSE(form->code->isEnabled());
    EXPECT_EQ(form->kcnum->text(), QStringLiteral("10"));
    EXPECT_EQ(form->total->text(), QStringLiteral("100.00"));
    EXPECT_EQ(form->dutyman->currentText(), QStringLiteral("王五"));
    EXPECT_EQ(form->Eabstract->text(), QStringLiteral("图书报损"));
    op.clear();
    typeCount(form->num, "12");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("报损数量不能大于现存数量")});
    EXPECT_EQ(form->num->value(), 10);
    typeCount(form->num, "3");
    EXPECT_EQ(form->total->text(), QStringLiteral("300.00"));

    // A refused save comes back with the date typed and the department chosen, even after the
    // form was left and activated again.
    form->account->setCurrentText(QStringLiteral("办公室"));
    type(form->optiondate, QStringLiteral("2008-05-06"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请输入批文号！")});
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    QApplication::processEvents();
    EXPECT_EQ(form->account->currentText(), QStringLiteral("办公室"));
    EXPECT_EQ(ui::DateText(form->optiondate), QStringLiteral("2008-05-06"));

    type(form->fileno, QStringLiteral("F1"));
    op.clear();
    op.answers = {false};   // 否 writes nothing
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要处置该图书吗？")});
    EXPECT_EQ(count(QStringLiteral("bookslose")), 0);
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(card().value("num").toInt(), 7);
    EXPECT_DOUBLE_EQ(card().value("total").toDouble(), 700);
    EXPECT_TRUE(form->code->isEnabled());
    EXPECT_EQ(form->listedCount(), 0);

    // the rest, as 出售
    click(form.get(), "RadioButton4");
    EXPECT_TRUE(form->StB_tsbs->text().endsWith(QStringLiteral("当前状态：出售")));
    findAndPick(*form, QStringLiteral("2003"));
    typeCount(form->num, "7");
    form->account->setCurrentText(QStringLiteral("办公室"));
    type(form->fileno, QStringLiteral("F2"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(card().value("state").toString(), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("bookslose"), QStringLiteral("state='出售' and num=7 and total=700")), 1);

    // the query lists both; 价值 300 finds the first; its undo gives the copies back
    auto query = open<TFrm_tsbscx>();
    click(query.get(), "SpeedButton6");
    ASSERT_EQ(query->rowCount(), 2);
    EXPECT_EQ(query->StatusBar1->text(), QStringLiteral("合计数量：10   合计金额：1000"));
    click(query.get(), "SpeedButton1");
    click(query.get(), "SpeedButton5");
    ASSERT_EQ(documents.previewed.size(), 2);
    EXPECT_TRUE(documents.previewed.at(0).toPlainText().contains(QStringLiteral("行政事业单位国有资产处置情况明细表")));
    EXPECT_TRUE(documents.previewed.at(1).toPlainText().contains(QStringLiteral("报废固定资产核销单")));
    click(query.get(), "ch_total");
    type(query->total, QStringLiteral("300"));
    click(query.get(), "SpeedButton6");
    ASSERT_EQ(query->rowCount(), 1);
    query->DBGrid1->setCurrentRow(0);
    op.clear();
    op.answers = {false};
    click(query.get(), "SpeedButton4");
    ASSERT_EQ(op.questions.size(), 1);
    EXPECT_TRUE(op.questions.first().startsWith(QStringLiteral("要删除该报损图书吗？")));
    EXPECT_EQ(count(QStringLiteral("bookslose")), 2);
    click(query.get(), "SpeedButton4");
    EXPECT_EQ(count(QStringLiteral("bookslose")), 1);
    EXPECT_EQ(query->rowCount(), 0);
    EXPECT_EQ(card().value("num").toInt(), 3);
    EXPECT_EQ(card().value("state").toString(), QStringLiteral("0"));
    click(query.get(), "ch_total");
    click(query.get(), "SpeedButton6");
    query->DBGrid1->setCurrentRow(0);
    click(query.get(), "SpeedButton4");
    EXPECT_EQ(card().value("num").toInt(), 10);
    EXPECT_DOUBLE_EQ(card().value("total").toDouble(), 1000);
    EXPECT_EQ(count(QStringLiteral("bookslose")), 0);
}

// The school's operator walks up from his school to the bureau he may not see: the list highlights
// no unit, and 查找 asks for one instead of listing his school's disposals under a list that names
// none. The window opened again on his school lists them.
TEST_F(BookDisposalForms, TheQueryAsksForAUnitWhileTheListHighlightsNone)
{
    seedUnitLibrary();
    storeBook(QStringLiteral("20030002"), QStringLiteral("U2"));
    storeDisposal(QStringLiteral("20030002"), 1, 30.0, QStringLiteral("报损"), QStringLiteral("2024-06-30"));
    const assets::test::SchoolOperator school(db(), session);
    auto form = open<TFrm_tsbscx>();
    ASSERT_EQ(form->units->currentUnitCode(), QStringLiteral("U2"));
    QTest::mouseClick(form->units->upButton(), Qt::LeftButton);
    ASSERT_EQ(form->units->model()->rowCount(), 0);
    op.clear();
    click(form.get(), "SpeedButton6");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先选择单位")});
    EXPECT_EQ(form->rowCount(), 0);
    EXPECT_TRUE(form->StatusBar1->text().isEmpty());

    form = open<TFrm_tsbscx>();   // opened again, on his school
    op.clear();
    click(form.get(), "SpeedButton6");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u'|').toStdString();
    EXPECT_EQ(form->rowCount(), 1);
}

}  // namespace

}  // namespace quorin::books::test
