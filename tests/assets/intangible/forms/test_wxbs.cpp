// TFrm_wxbs, the intangible disposal, driven as a clerk drives it: the kind chosen, the asset found
// by typing the start of its number and located by a click, a refused amount, the disposal saved
// after its question; another kind chosen drops the asset located.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "FormDriver.h"
#include "IntangibleDb.h"
#include "assets/intangible/forms/Frm_wxbs.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::intangible::test {

namespace {

// Runs a disposal from choosing its kind to the stored row, with one asset priced 1000 as the only
// stock. SetUp inserts the asset before opening the form, and locate() is the step a save depends
// on. The tests follow the asset's state through locatedAsset(), where 0 means none, and through
// the sign columns of wxzc and wxbs. Each op.clear() empties the recorded messages and questions
// so that the next check can compare the whole list.
class DisposalForm : public IntangibleDb, public assets::test::FormDriver {
protected:
    std::unique_ptr<TFrm_wxbs> form;

    void SetUp() override
    {
        IntangibleDb::SetUp();
        db().execute(QStringLiteral("insert into wxzc (code, fixtureno, name, wxname, classifyno, price, sign, voucher, dutyman) "
                                    "values ('ZC20240001', 'ZC20240001', '计算机软件', '著作权', '17000000', 1000, '0', '记-1', '王五')"));
        startForms(db(), session);
        form = open<TFrm_wxbs>();
        // hasFocus() is true only inside the active window, and a later check asks where the focus
        // went after a refusal.
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // Destroyed before stopForms(), in the reverse order of SetUp, so the form never outlives
        // what it was started with.
        form.reset();
        stopForms();
    }
    // Needs a writable number field and exactly one asset starting with ZC. A failed ASSERT
    // returns from this helper only, so the calling test would continue without an asset.
    void locate()
    {
        type(form->code, QStringLiteral("ZC"));
        QTest::keyClick(form->code, Qt::Key_Return);
        ASSERT_EQ(form->DBGrid1->model()->rowCount(), 1);
        QTest::mouseClick(form->DBGrid1->viewport(), Qt::LeftButton, {},
                          form->DBGrid1->visualRect(form->DBGrid1->model()->index(0, 1)).center());
        ASSERT_NE(form->locatedAsset(), 0);
    }
};

TEST_F(DisposalForm, TheAssetIsAmortisedAfterItsQuestion)
{
    EXPECT_EQ(form->statusText(5), QStringLiteral("投入"));
    click(form.get(), "RadioButton2");
    EXPECT_EQ(form->statusText(5), QStringLiteral("摊销"));
    // Nothing is located yet, so the save stops at its first check and asks no question.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先定位要处置的无形资产！")});
    op.clear();
    locate();
    EXPECT_TRUE(form->code->isReadOnly());
    EXPECT_EQ(form->wxname->text(), QStringLiteral("著作权"));
    EXPECT_EQ(form->total->text(), QStringLiteral("1000"));
    EXPECT_EQ(form->dutyman->text(), QStringLiteral("王五"));
    // the departments of classify, "code、name"
    EXPECT_EQ(form->office->itemText(0), QStringLiteral("00001.办公室"));
    form->office->setCurrentIndex(0);
    type(form->fileno, QStringLiteral("PW-7"));
    // 1200 is more than the price of 1000. The amount is refused before the question is asked, and
    // the focus returns to the field to be corrected.
    type(form->total, QStringLiteral("1200"));
    click(form.get(), "SpeedButton3");
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("输入金额有误!")});
    EXPECT_TRUE(form->total->hasFocus());
    op.clear();
    // The full price is accepted: the limit itself is allowed.
    type(form->total, QStringLiteral("1000"));
    type(form->optiondate, QStringLiteral("2024-06-30"));
    op.answers = {false};
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(count(QStringLiteral("wxbs")), 0);
    // Nothing is typed again after the refusal: the form has kept its fields, and this time the
    // question is answered yes.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, (QStringList{QStringLiteral("要处置该无形资产吗？"), QStringLiteral("要处置该无形资产吗？")}));
    const QVariantMap row = db().row(QStringLiteral("select * from wxbs"));
    EXPECT_EQ(SqlText(row.value("sign")), QStringLiteral("2"));
    EXPECT_EQ(SqlText(row.value("optiondate")), QStringLiteral("2024-06-30"));
    // The asset takes the same sign as its disposal, 2 for the kind of RadioButton2.
    EXPECT_EQ(SqlText(db().scalar(QStringLiteral("select sign from wxzc"))), QStringLiteral("2"));
    // cleared; the asset is listed no more
    EXPECT_EQ(form->locatedAsset(), 0);
    // The asset is still in wxzc, now with sign 2, yet the search that gave one row in locate()
    // gives none.
    type(form->code, QStringLiteral("ZC"));
    QTest::keyClick(form->code, Qt::Key_Return);
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 0);
}

TEST_F(DisposalForm, AnotherKindDropsTheAssetLocated)
{
    locate();
    click(form.get(), "RadioButton4");
    EXPECT_EQ(form->locatedAsset(), 0);
    EXPECT_FALSE(form->code->isReadOnly());
    EXPECT_TRUE(form->code->text().isEmpty());
    EXPECT_EQ(form->statusText(5), QStringLiteral("转让"));

    // typed and not saved: Escape asks first, and 否 keeps the window
    type(form->fileno, QStringLiteral("PW-8"));
    op.answers = {false};
    // The key goes to a field inside the window, so the question also has to come when the focus
    // is on an input.
    QTest::keyClick(form->fileno, Qt::Key_Escape);
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("输入的数据尚未保存，要放弃吗？")});
    EXPECT_TRUE(form->isVisible());
}

}  // namespace

}  // namespace quorin::intangible::test
