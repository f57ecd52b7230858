// TFrm_wxfj, the follow-up items' window, driven as a clerk drives it: an asset found by its number
// and chosen from the asset list, an item typed for it (letters in the value go nowhere) and
// stored; an item found and changed; the register's "后续管理" opening the window.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "CardEditorDriver.h"
#include "FormDriver.h"
#include "IntangibleDb.h"
#include "assets/intangible/IntangibleModule.h"
#include "assets/intangible/forms/Frm_wxfj.h"
#include "assets/intangible/forms/Frm_wxgl.h"
#include "core/util/Text.h"
#include "ui/forms/DateInput.h"
#include "ui/grid/DataGrid.h"

namespace quorin::intangible::test {

namespace {

// Takes follow-up items through their whole life: an asset is chosen from DBGrid2, an item is
// typed and stored in wxfj, then found again and changed. The first test is one long sequence in
// which each part uses the row left by the one before, so its steps cannot be reordered. The
// second test leaves this window aside and checks that the register reaches it through the command
// registry.
class FollowUpForm : public IntangibleDb, public assets::test::FormDriver {
protected:
    std::unique_ptr<TFrm_wxfj> form;

    void SetUp() override
    {
        IntangibleDb::SetUp();
        db().execute(QStringLiteral("delete from classify where classify='录入完成窗体状态'"));
        // The asset has its name in both name and fixturename, and an office2 that no test types.
        // That makes it visible below which values an item takes over from its asset.
        db().execute(QStringLiteral("insert into wxzc (code, fixtureno, name, fixturename, wxname, classifyno, price, sign, office2) "
                                    "values ('ZC20240001', 'ZC20240001', '计算机软件', '计算机软件', '著作权', '17000000', 1000, '0', '信息中心')"));
        startForms(db(), session);
        form = open<TFrm_wxfj>();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The form goes before the services that SetUp started ahead of it.
        form.reset();
        stopForms();
    }
    // Clicks through the viewport, because visualRect is in its coordinates.
    void clickRow(ui::DataGrid *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    }
};

TEST_F(FollowUpForm, AnItemIsTypedForTheChosenAssetAndChanged)
{
    // A search by the start of the number is enough: ZC2024 finds ZC20240001.
    assets::test::Search(form->fixtureno, QStringLiteral("ZC2024"));
    ASSERT_EQ(form->DBGrid2->model()->rowCount(), 1);
    // Choosing the row fills the class and name from the asset and locks the number, so the item
    // cannot drift to another asset while it is typed.
    clickRow(form->DBGrid2, 0);
    EXPECT_EQ(form->classifyno->text(), QStringLiteral("17000000"));
    EXPECT_EQ(form->name->text(), QStringLiteral("计算机软件"));
    EXPECT_TRUE(form->fixtureno->isReadOnly());
    // The field held the asset's name until now; from here on it holds the item's. In the stored
    // row the asset's name is in fixturename and the item's in name.
    type(form->name, QStringLiteral("功能升级"));
    // Of the five keys only 1, 0 and 0 reach the field, giving 100.
    type(form->price, QStringLiteral("1a0b0"));
    EXPECT_EQ(form->price->text(), QStringLiteral("100"));
    type(form->specify, QStringLiteral("F1"));
    type(form->optiondate, QStringLiteral("2024-06-01"));
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要增加该记录吗？")});
    const QVariantMap row = db().row(QStringLiteral("select * from wxfj"));
    EXPECT_EQ(SqlText(row.value("code")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(SqlText(row.value("fixturename")), QStringLiteral("计算机软件"));
    EXPECT_EQ(SqlText(row.value("name")), QStringLiteral("功能升级"));
    // Never typed here: copied from the asset.
    EXPECT_EQ(SqlText(row.value("office2")), QStringLiteral("信息中心"));
    EXPECT_EQ(SqlText(row.value("optiondate")), QStringLiteral("2024-06-01"));
    // cleared: the asset is chosen again for the next item, the list stays
    EXPECT_TRUE(form->classifyno->text().isEmpty());
    EXPECT_FALSE(form->fixtureno->isReadOnly());
    EXPECT_EQ(form->DBGrid2->model()->rowCount(), 1);

    // nothing located: the first check
    op.clear();
    // The save before has cleared the chosen asset, so this one is turned down although the asset
    // list still shows its row.
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.messages, QStringList{QStringLiteral("请先定位附件！")});

    // the item found by its name in the modify mode, changed
    click(form.get(), "RadioButton3");
    type(form->name, QStringLiteral("功能"));
    // Return is pressed in wxname while the search text stands in name, so the search has to start
    // from a field other than the one filled.
    QTest::keyClick(form->wxname, Qt::Key_Return);
    ASSERT_EQ(assets::test::ListedValues(*form, QStringLiteral("name")), QStringList{QStringLiteral("功能升级")});
    assets::test::ChooseListRow(*form, 0, QStringLiteral("name"));
    // The specification and the price come back from the stored item, which shows that the right
    // record was loaded before it is changed.
    EXPECT_EQ(form->specify->text(), QStringLiteral("F1"));
    EXPECT_EQ(form->price->text(), QStringLiteral("100"));
    type(form->price, QStringLiteral("150"));
    op.clear();
    click(form.get(), "SpeedButton3");
    EXPECT_EQ(op.questions, QStringList{QStringLiteral("要修改该记录吗？")});
    // wxfj holds this one item, so the query needs no condition.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select price from wxfj")).toDouble(), 150);
    // Unlike the asset list after an addition, the item list is emptied once the change is stored.
    EXPECT_EQ(assets::test::ListedValues(*form, QStringLiteral("name")), QStringList());
}

TEST_F(FollowUpForm, TheRegistersFollowUpCommandOpensTheWindow)
{
    auto wxgl = open<Tfrm_wxgl>();
    int opened = 0;
    ui::Command followUp;
    followUp.name = QStringLiteral("无形资产后续管理");
    // The command carries an action instead of a factory, so the test counts the calls and no
    // window has to be closed. The name must match the one openFollowUp() looks up.
    followUp.action = [&opened](QWidget *) { ++opened; };
    commands.add(followUp);
    commands.setHost(nullptr, &db(), &session);
    wxgl->openFollowUp();
    EXPECT_EQ(opened, 1);
}

}  // namespace

}  // namespace quorin::intangible::test
