// The operating-use contract form, its statistics and the outside-investment register as a clerk
// drives them: typed fields, the list searched and clicked, the buttons and the questions; and the
// book card's "非转经", which opens the contract form on the book shown.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "FormDriver.h"
#include "LeasesDb.h"
#include "assets/books/forms/Frm_tsgl.h"
#include "core/data/Units.h"
#include "leases/LeasesModule.h"
#include "leases/forms/TFrm_sy1card.h"
#include "leases/forms/Tfrm_fzj.h"
#include "leases/forms/Tfrm_fzjbb.h"
#include "leases/logic/OperatingContracts.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

// Drives the operating-use contract form, its statistics, the outside-investment register and the
// book card, and checks each step in the fields, in the questions and messages recorded by op, and
// in the rows of fzj or dwtzqk6. A row clicked in a grid fills the fields, and changing or
// deleting then works on that row. A question with no answer queued in op.answers counts as
// agreed. The records in op pile up, so a test clears them before it compares a whole list.
class OperatingUseForms : public LeasesDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        // The forms are stopped before the database fixture they work on is torn down.
        stopForms();
        LeasesDb::TearDown();
    }
    // A click on the radio's circle, where a clerk clicks it.
    static void clickRadio(QRadioButton *radio)
    {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    static void typeContract(Tfrm_fzj &form, const QString &number)
    {
        // Fills the contract's own fields only: the book comes from the opening arguments and the
        // state from a radio button, which the test clicks itself.
        type(form.hdh, number);
        type(form.zlf, u"新华书店"_s);
        type(form.jbr, u"王五"_s);
        type(form.mysy, u"1200"_s);
        type(form.zsy, u"28800"_s);
        type(form.pgje, u"30000"_s);
        type(form.lxwh, u"教财〔2024〕3号"_s);
        form.optiondate->setDateText(u"2024-03-01"_s);
    }
};

TEST_F(OperatingUseForms, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(
        db(), leasesModule(), u"非转经管理"_s,
        {{"对外投资登记", u"对外投资登记", "TFrm_sy1card", u"事业单位对外投资情况登记", false,
          u"资产基础管理 / 非转经管理"}});
    // Two command names open the investment register; the prefix 无用/ tells them apart, and each
    // has its own menu path.
    assets::test::ExpectCommands(db(), leasesModule(), {},
                                 {{"无用/对外投资登记", u"对外投资登记", "TFrm_sy1card", u"事业单位对外投资情况登记",
                                   false, u"无用 / 非转经管理"},
                                  {"非转经资产管理", u"非转经资产管理", "Tfrm_fzj", u"非经营性转经营资产管理"},
                                  {"效益追踪管理", u"效益追踪管理", "Tfrm_fzjbb", u"效益追踪管理"}});
}

// A contract typed on the book handed over is added; found by its number, clicked, changed and
// deleted, with the form's questions and messages.
TEST_F(OperatingUseForms, AContractIsAddedFoundChangedAndDeleted)
{
    // Set before open(), since the form takes the book from here. The kind 图书 is later found in
    // the contract's yl1.
    arguments = {{u"classify"_s, u"1204"_s}, {u"name"_s, u"自然科学丛书"_s}, {u"code"_s, u"TS001"_s},
                 {u"kind"_s, u"图书"_s}};
    auto form = open<Tfrm_fzj>();
    EXPECT_EQ(form->code->text(), u"TS001"_s);
    EXPECT_FALSE(form->btnChange->isEnabled());

    click(form.get(), "btnAdd");
    EXPECT_EQ(op.messages.value(0), u"请输入合同号！"_s);
    // The missing number is found before the question is asked, so a contract that can't be added
    // never gets as far as asking.
    EXPECT_TRUE(op.questions.isEmpty());

    typeContract(*form, u"HT-01"_s);
    clickRadio(form->RadioButton6);
    // Drops the refusal above, so the comparison below sees only what this click says.
    op.messages.clear();
    click(form.get(), "btnAdd");
    EXPECT_EQ(op.questions, QStringList{u"要增加该记录吗？"_s});
    EXPECT_EQ(op.messages, QStringList{u"添加成功！"_s});
    EXPECT_TRUE(form->hdh->text().isEmpty());
    EXPECT_EQ(db().row(u"select yl1, state, code from fzj"_s),
              (QVariantMap{{u"yl1"_s, u"图书"_s}, {u"state"_s, u"出租"_s}, {u"code"_s, u"TS001"_s}}));

    // "HT" is only the beginning of HT-01, so finding it shows that the search accepts part of a
    // number.
    type(form->hdh, u"HT"_s);
    QTest::keyClick(form->hdh, Qt::Key_Return);
    // After a search the number and the add button stay locked until btnClear releases them at the
    // end of the test.
    EXPECT_FALSE(form->hdh->isEnabled());
    EXPECT_FALSE(form->btnAdd->isEnabled());
    // Asserted rather than expected, because the click on row 0 needs the row to be there.
    ASSERT_EQ(column(form->DBGrid1, u"hdh"_s), QStringList{u"HT-01"_s});
    clickGridRow(form->DBGrid1, 0, u"hdh"_s);
    EXPECT_EQ(form->zlf->text(), u"新华书店"_s);
    EXPECT_EQ(form->zsy->text(), u"28800"_s);
    // The radio button follows the stored state: 出租 selects RadioButton6 again.
    EXPECT_TRUE(form->RadioButton6->isChecked());

    type(form->zsy, u"30000"_s);
    clickRadio(form->RadioButton4);
    op.questions.clear();
    op.messages.clear();
    click(form.get(), "btnChange");
    EXPECT_EQ(op.questions, QStringList{u"要修改记录吗？"_s});
    EXPECT_EQ(op.messages, QStringList{u"修改成功！"_s});
    // The state follows the new radio button, while yl1 keeps the kind given when the form opened.
    EXPECT_EQ(db().row(u"select yl1, yl2, sign, state from fzj"_s),
              (QVariantMap{{u"yl1"_s, u"图书"_s}, {u"yl2"_s, u"1"_s}, {u"sign"_s, u"1"_s}, {u"state"_s, u"合作"_s}}));
    EXPECT_DOUBLE_EQ(db().scalar(u"select zsy from fzj"_s).toDouble(), 30000);

    // the list now shows every contract; the row picked again is deleted after the question
    clickGridRow(form->DBGrid1, 0, u"hdh"_s);
    // The one queued refusal is used up by the first click. The second finds no answer waiting and
    // goes through, on the same picked row, since a refused deletion keeps the choice.
    op.answers = {false};
    click(form.get(), "btnDelete");
    EXPECT_EQ(count(u"fzj"_s), 1);
    op.messages.clear();
    click(form.get(), "btnDelete");
    // Only the last question is compared, as the list still holds the one about the change and the
    // refused one.
    EXPECT_EQ(op.questions.last(), u"要删除记录吗？"_s);
    EXPECT_EQ(op.messages, QStringList{u"删除成功！"_s});
    EXPECT_EQ(count(u"fzj"_s), 0);

    click(form.get(), "btnClear");
    EXPECT_TRUE(form->hdh->isEnabled());
    EXPECT_TRUE(form->btnAdd->isEnabled());
    EXPECT_FALSE(form->btnDelete->isEnabled());
    EXPECT_TRUE(column(form->DBGrid1, u"hdh"_s).isEmpty());
}

TEST_F(OperatingUseForms, TheStatisticsListAndPreviewTheContractsOfAKind)
{
    for (const auto &c : QList<std::pair<QString, QString>>{{u"A"_s, u"出租"_s}, {u"B"_s, u"投资"_s}}) {
        // The values are given by position and nearly all are strings, so the compiler won't
        // notice two of them swapped. The number and the state are the only ones that differ
        // between the two contracts.
        OperatingContract typed{u"1204"_s, u"丛书"_s, u"TS1"_s, c.first, u"2024-01-01"_s, u"2024-01-01"_s,
                                u"2025-01-01"_s, u"甲"_s, u"乙"_s, u"1"_s, u"12"_s, u"12"_s, u"文号"_s, {}, c.second,
                                u"图书"_s};
        // Stored under the session's own unit scope, without going through the contract form.
        AddOperatingContract(db(), session.unitScope(), typed);
    }
    auto form = open<Tfrm_fzjbb>();
    // The default end is today, which lies after the contracts' 2024-01-01, so the first count
    // needs no date typed.
    EXPECT_EQ(form->enddate->date(), QDate::currentDate());
    EXPECT_FALSE(form->btnPreview->isEnabled());
    form->cbstate->setCurrentText(u"投资"_s);
    click(form.get(), "btnCount");
    EXPECT_EQ(column(form->DBGrid1, u"hdh"_s), QStringList{u"B"_s});
    ASSERT_TRUE(form->btnPreview->isEnabled());
    click(form.get(), "btnPreview");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().allTexts().contains(u"非转经资产统计表"_s));
    // an earlier date finds nothing, and there is nothing to print
    form->enddate->setDateText(u"2023-12-31"_s);
    click(form.get(), "btnCount");
    EXPECT_FALSE(form->btnPrint->isEnabled());
}

// Added in the add mode with the unit's name; picked in the change mode and changed without a
// question; picked in the delete mode and deleted after one.
TEST_F(OperatingUseForms, AnInvestmentIsAddedChangedAndDeletedByMode)
{
    auto form = open<TFrm_sy1card>();
    EXPECT_TRUE(form->RadioButton1->isChecked());
    EXPECT_FALSE(form->DBGrid1->isVisible());
    // The edits are looked up by the name of the table column they fill, as the select below
    // shows.
    type(form->edits.value(u"btzdw"_s), u"某某公司"_s);
    type(form->edits.value(u"zms"_s), u"50000"_s);
    // One button serves the three modes: it adds, changes or deletes according to the radio button
    // chosen.
    click(form.get(), "btnSave");
    EXPECT_EQ(op.questions, QStringList{u"要增加该记录吗？"_s});
    EXPECT_TRUE(form->edits.value(u"btzdw"_s)->text().isEmpty());
    // The unit is not typed but comes from the session. Its expected name is looked up in the same
    // database, with an empty string for an unknown unit, so the check doesn't depend on U1 being
    // named there.
    EXPECT_EQ(db().row(u"select btzdw, dwbm, dwname from dwtzqk6"_s),
              (QVariantMap{{u"btzdw"_s, u"某某公司"_s},
                           {u"dwbm"_s, u"U1"_s},
                           {u"dwname"_s, KnownUnitName(db(), u"U1"_s).value_or(QString())}}));

    clickRadio(form->RadioButton3);
    EXPECT_TRUE(form->DBGrid1->isVisible());
    ASSERT_EQ(column(form->DBGrid1, u"btzdw"_s), QStringList{u"某某公司"_s});
    clickGridRow(form->DBGrid1, 0, u"btzdw"_s);
    EXPECT_EQ(form->edits.value(u"zms"_s)->text(), u"50000"_s);
    type(form->edits.value(u"bdyy"_s), u"追加投资"_s);
    // The question about adding is dropped, so an empty list afterwards shows that the change
    // asked nothing.
    op.questions.clear();
    click(form.get(), "btnSave");
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(db().scalar(u"select bdyy from dwtzqk6"_s).toString(), u"追加投资"_s);

    clickRadio(form->RadioButton2);
    // The row picked in the change mode doesn't carry over: the delete mode wants its own click,
    // and reports the lack of one as an error.
    click(form.get(), "btnSave");
    EXPECT_EQ(op.errors, QStringList{u"请选择要删除的记录！"_s});
    clickGridRow(form->DBGrid1, 0, u"btzdw"_s);
    click(form.get(), "btnSave");
    // A single question, so the attempt without a row was stopped before asking.
    EXPECT_EQ(op.questions, QStringList{u"要删除该记录吗？"_s});
    EXPECT_EQ(count(u"dwtzqk6"_s), 0);

    click(form.get(), "btnClear");
    EXPECT_TRUE(column(form->DBGrid1, u"btzdw"_s).isEmpty());
}

// "非转经" on the book card: refused without a book shown; else the contract form opens on the
// book through the command registry.
TEST_F(OperatingUseForms, TheBookCardOpensTheContractFormOnItsBook)
{
    QWidget window;
    // The card reaches the contract form through the registry, so the command has to be there, and
    // the host set, before the button is clicked.
    commands.add(QList<ui::FormCommand>{{u"非转经资产管理"_s, u"非转经资产管理"_s,
                                         [this](QWidget *p) -> QDialog * { return new Tfrm_fzj(context(), p); }}});
    commands.setHost(&window, &db(), &session);
    auto card = open<books::TFrm_tsgl>();
    click(card.get(), "Button_fzj");
    EXPECT_EQ(op.messages.value(0), u"请选择要非转经的资产！"_s);

    // The fields are filled directly, with no book stored: the card hands over what it shows.
    card->classifyno->setText(u"1204"_s);
    card->name->setText(u"自然科学丛书"_s);
    card->code->setText(u"TS001"_s);
    QStringList shown;
    // The contract form opens as a modal dialog, so the click below doesn't return until it is
    // closed. The timer is therefore set beforehand; it fires inside the dialog's event loop,
    // reads the fields and closes the form. If another window or none is active, `shown` stays
    // empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto *contracts = qobject_cast<Tfrm_fzj *>(QApplication::activeModalWidget())) {
            shown = {contracts->classify->text(), contracts->edtname->text(), contracts->code->text()};
            contracts->close();
        }
    });
    click(card.get(), "Button_fzj");
    EXPECT_EQ(shown, QStringList({u"1204"_s, u"自然科学丛书"_s, u"TS001"_s}));
}

}  // namespace
}  // namespace quorin::leases::test
