// The other-asset disposal form driven offscreen as the clerk does: a relic card found by typing
// its number, picked, some items disposed of; a plot adjusted instead of disposed of; and the
// main-window command that opens the form.

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "FormDriver.h"
#include "OtherDb.h"
#include "assets/other/OtherModule.h"
#include "assets/other/forms/Frm_qtbs.h"
#include "assets/other/forms/Frm_qtbscx.h"
#include "assets/other/logic/OtherDisposal.h"
#include <QLabel>
#include "core/data/DataModule.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"

namespace quorin::other::test {

namespace {

// Joins the test database to the form driver, so a test can work a form through its widgets and
// then read back the rows it wrote. Questions and messages gather in op, and a test clears it
// before a step whose texts it compares as a whole list.
class OtherDisposalForm : public OtherDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        // The base set-up comes first because startForms is handed its database and session.
        OtherDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The prefix must leave exactly one card listed, since the click goes to row 0. An ASSERT that
    // fails here returns from this helper and does not by itself end the calling test.
    static void findAndPick(TFrm_qtbs &form, const QString &prefix)
    {
        type(form.code, prefix);
        ASSERT_EQ(form.listedCount(), 1);
        // The click goes to the viewport because visualItemRect gives viewport coordinates and
        // item views take their mouse events there.
        QTest::mouseClick(form.DBGrid1->viewport(), Qt::LeftButton, {},
                          form.DBGrid1->visualItemRect(form.DBGrid1->item(0, 0)).center());
        ASSERT_TRUE(form.cardPicked());
    }
};

TEST_F(OtherDisposalForm, MainWindowCommandOpensTheForm)
{
    assets::test::ExpectCommands(db(), otherModule(), {},
                                 {{"N48", u"其他资产处置登记", "Frm_qtbs", u"其他资产处置"},
                                  {"N95", u"其他资产处置查询", "Frm_qtbscx", u"其他资产报损查询"}});
}

TEST_F(OtherDisposalForm, RelicItemsAreDisposedOfInPart)
{
    // Ten items at 50.00 make up the 500.00, so disposing of three must leave seven.
    const int card = storeCard(QStringLiteral("relic"), QStringLiteral("W0001"), QStringLiteral("U1"),
                               {{"num", 10}, {"price", 50.0}, {"total", 500.0}, {"state", QStringLiteral("8")}});
    auto form = open<TFrm_qtbs>();
    // The relic card is found on tab 3. The plot test needs no such step, as it works on the tab
    // the form opens on.
    form->PageControl1->setCurrentIndex(3);
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先定位处置的记录！")});

    findAndPick(*form, QStringLiteral("W0"));
    // The number field is locked while a card is picked and opens again once the disposal is
    // written, as checked at the end.
    EXPECT_FALSE(form->code->isEnabled());
    EXPECT_EQ(form->num->text(), QStringLiteral("10"));
    // Before a count is typed the amount already stands at the price of one item.
    EXPECT_EQ(form->distotal->text(), QStringLiteral("50.00"));
    op.clear();
    // Twelve exceeds the ten in stock, so the form gives its message and cuts the count back to 10
    // instead of leaving the bad value in the field.
    typeCount(form->disnum, "12");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("报损数量不能大于现存数量")});
    EXPECT_EQ(form->disnum->value(), 10);
    typeCount(form->disnum, "3");
    // 3 × 50.00 = 150.00, worked out again as the count changes.
    EXPECT_EQ(form->distotal->text(), QStringLiteral("150.00"));
    type(form->fileno, QStringLiteral("批-1"));
    type(form->optiondate, QStringLiteral("2024-05-06"));

    op.clear();
    // The single queued answer is used up by the first click. The second click finds none waiting
    // and the row is written, so an unanswered question counts as yes.
    op.answers = {false};   // 否 writes nothing
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要处置该记录吗？")});
    EXPECT_EQ(count(QStringLiteral("qtlose")), 0);
    click(form.get(), "SpeedButton3");
    const QVariantMap lose = db().row(QStringLiteral("select * from qtlose"));
    EXPECT_EQ(SqlText(lose.value("classify")), "04");
    EXPECT_EQ(lose.value("num").toInt(), 3);
    EXPECT_DOUBLE_EQ(lose.value("total").toDouble(), 150.0);
    EXPECT_EQ(SqlText(lose.value("optiondate")), "2024-05-06");
    EXPECT_EQ(SqlText(lose.value("fileno")), QStringLiteral("批-1"));
    const QVariantMap stored = db().row(QStringLiteral("select * from relic where id=?"), {card});
    // 10 - 3 = 7 items stay on the card, and a partial disposal leaves its state as it was.
    EXPECT_EQ(stored.value("num").toInt(), 7);
    EXPECT_EQ(SqlText(stored.value("state")), "8");
    EXPECT_TRUE(form->code->isEnabled());
    EXPECT_EQ(form->listedCount(), 0);
}

TEST_F(OtherDisposalForm, PlotIsAdjustedWithTheCardKept)
{
    const int plot = storeCard(QStringLiteral("earth"), QStringLiteral("T0001"), QStringLiteral("U1"),
                               {{"area", 100.0}, {"total", 5000.0}});
    auto form = open<TFrm_qtbs>();
    findAndPick(*form, QStringLiteral("T"));
    EXPECT_EQ(form->area->text(), QStringLiteral("100"));
    // This manner keeps the picked card and brings up the adjustment group, unlike radiobutton1
    // further down, which drops the pick.
    click(form.get(), "RadioButton5");
    EXPECT_TRUE(form->cardPicked());
    EXPECT_TRUE(form->GroupBox3->isVisible());
    type(form->newarea, QStringLiteral("120"));
    type(form->newtotal, QStringLiteral("6000"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("完成调整")});
    const QVariantMap stored = db().row(QStringLiteral("select * from earth where id=?"), {plot});
    // An adjustment overwrites the card's own area and total, here 100 to 120 and 5000 to 6000. It
    // leaves one row in bdk and none in qtlose, which is where disposals go.
    EXPECT_DOUBLE_EQ(stored.value("area").toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(stored.value("total").toDouble(), 6000.0);
    EXPECT_EQ(count(QStringLiteral("qtlose")), 0);
    EXPECT_EQ(count(QStringLiteral("bdk")), 1);

    // another manner clears the picked plot and hides the adjustment
    findAndPick(*form, QStringLiteral("T"));
    // Finding the plot by its number once more shows that an adjusted card can still be picked.
    click(form.get(), "radiobutton1");
    EXPECT_FALSE(form->cardPicked());
    EXPECT_FALSE(form->GroupBox3->isVisible());
}

TEST_F(OtherDisposalForm, QueryListsAKindsDisposalsAndUndoesTheCurrentOne)
{
    const int card = storeCard(QStringLiteral("relic"), QStringLiteral("W0001"), QStringLiteral("U1"),
                               {{"num", 10}, {"price", 50.0}, {"total", 500.0}, {"state", QStringLiteral("8")}});
    // The disposal is made by calling the logic directly, so this test depends on the query form
    // alone and not on the entry form.
    assets::DisposalInput input;
    input.manner = QStringLiteral("报损");
    input.optiondate = QStringLiteral("2024-05-06");
    // The result is dereferenced at once, so the card must already be stored and lie within the
    // session's unit scope.
    const QVariantMap picked = *LoadPickedOther(db(), session.unitScope(), OtherAsset::Relic, card);
    DisposeOther(db(), session, session.unitScope(), OtherAsset::Relic, picked, 3, QStringLiteral("150"), input);

    auto form = open<TFrm_qtbscx>();
    // The form opens on land. The relic disposal is already in qtlose, so an empty list here shows
    // that the query filters by kind.
    click(form.get(), "BitBtn1");
    EXPECT_EQ(form->listedCount(), 0);   // land has none
    click(form.get(), "RadioButton4");
    click(form.get(), "BitBtn1");
    ASSERT_EQ(form->listedCount(), 1);
    EXPECT_EQ(form->DBGrid1->item(0, 3)->text(), QStringLiteral("3"));
    EXPECT_EQ(form->StatusBar1->text(), QStringLiteral(" 总报损数： 3  总报损金额：150.00元"));

    op.clear();
    op.answers = {false};   // 否 keeps it
    click(form.get(), "BitBtn5");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要删除该报损记录吗？")});
    EXPECT_EQ(count(QStringLiteral("qtlose")), 1);
    // Undoing deletes the qtlose row and gives its three items back to the card, 7 + 3 = 10. The
    // list is refreshed without another query.
    click(form.get(), "BitBtn5");
    EXPECT_EQ(count(QStringLiteral("qtlose")), 0);
    EXPECT_EQ(form->listedCount(), 0);
    const QVariantMap stored = db().row(QStringLiteral("select * from relic where id=?"), {card});
    EXPECT_EQ(stored.value("num").toInt(), 10);
    EXPECT_EQ(SqlText(stored.value("state")), "8");
}

TEST_F(OtherDisposalForm, QueryPrintsItsListAndTheWriteOffSheets)
{
    seedUnitLibrary();
    const int thing = storeCard(QStringLiteral("things"), QStringLiteral("Y0001"), QStringLiteral("U1"),
                                {{"num", 1}, {"name", QStringLiteral("黄牛")}});
    assets::DisposalInput input;
    input.manner = QStringLiteral("报损");
    input.optiondate = QStringLiteral("2024-05-06");
    const QVariantMap picked = *LoadPickedOther(db(), session.unitScope(), OtherAsset::Thing, thing);
    DisposeOther(db(), session, session.unitScope(), OtherAsset::Thing, picked, 1, QString(), input);

    auto form = open<TFrm_qtbscx>();
    click(form.get(), "RadioButton2");
    click(form.get(), "BitBtn2");   // no list open: nothing
    click(form.get(), "BitBtn3");
    EXPECT_TRUE(documents.previewed.isEmpty());
    EXPECT_TRUE(documents.printed.isEmpty());

    // The three output clicks after the query give two previews and one printout. The list must be
    // the first preview and the write-off sheet the second, because the checks below go by
    // position.
    click(form.get(), "BitBtn1");
    click(form.get(), "BitBtn2");
    click(form.get(), "BitBtn3");
    click(form.get(), "BitBtn6");
    ASSERT_EQ(documents.previewed.size(), 2);
    ASSERT_EQ(documents.printed.size(), 1);
    const QString list = documents.previewed.at(0).toPlainText();
    for (const QString &t : {QStringLiteral("牲畜报损清单"), QStringLiteral("黄牛"), QStringLiteral("总报损数： 1  总报损金额：100.00元")})
        EXPECT_TRUE(list.contains(t)) << t.toStdString();
    // The printout has to carry the same text as the preview of the list.
    EXPECT_EQ(documents.printed.at(0).toPlainText(), list);
    EXPECT_TRUE(documents.previewed.at(1).toPlainText().contains(QStringLiteral("第一中学报废固定资产核销单")));

    // another kind chosen closes the list: nothing to print
    click(form.get(), "RadioButton3");
    click(form.get(), "BitBtn2");
    // The count is still the two previews from before, so the click added nothing.
    EXPECT_EQ(documents.previewed.size(), 2);
}

}  // namespace

}  // namespace quorin::other::test
