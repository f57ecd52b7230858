// The data-validation window as a clerk uses it: units ticked in the tree (a partly ticked unit
// taken, the levels above the spin's left out), the checks into the grid, the cards of a failing
// check listed by a click on "查看", and the repair behind its code.
#include <QGroupBox>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "ReportCards.h"
#include "financereports/FinanceReportsModule.h"
#include "financereports/forms/Tfrm_sjyz.h"
#include "financereports/logic/DataValidation.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertReportCard;
using assets::test::InsertRow;

// The own unit O1 with the reporting unit R1 and the summary unit S1 below it; R1's land L1 has a
// class no catalogue entry knows, S1's equipment E1 an eleven class outside the equipment's.
class DataValidationForm : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const char *t : {"fmb", "hzfmb", "jc_assetcatalog", "sjyz_units", "fitment"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        InsertRow(db(), u"fmb"_s, {{"dwdm", "O1"}, {"a7", "O1"}, {"a1", "财政局"}, {"xx_1", "000"}, {"hzbz", "汇总"}});
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "R1"}, {"a7", "R1"}, {"updwdm", "O1"}, {"xx_1", "000001"}, {"hzbz", "填报"}});
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "S1"}, {"a7", "S1"}, {"updwdm", "O1"}, {"xx_1", "000002"}, {"hzbz", "汇总"}});
        InsertReportCard(db(), {.kind = u"land"_s, .code = u"L1"_s, .unit = u"R1"_s, .count = 10, .value = 10,
                                .date = u"2012-01-01"_s, .extra = {{"classifyno", "9999999"}, {"classifyno11", "2010199"}, {"dwname", "填报单位"}}});
        InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E1"_s, .unit = u"S1"_s, .count = 1, .value = 10,
                                .date = u"2012-01-01"_s, .extra = {{"classifyno", "9999999"}, {"class11", "02"}}});
        InsertReportCard(db(), {.kind = u"furniture"_s, .code = u"F1"_s, .unit = u"R1"_s, .count = 1, .value = 10,
                                .date = u"2012-01-01"_s, .extra = {{"classifyno", "9010000"}, {"units", ""}}});
        startForms(db(), session);
        form = open<Tfrm_sjyz>();
        form->Rz_hzfmb->setUnits({{u"O1"_s, u"O1.财政局"_s,
                                   {{u"R1"_s, u"R1.填报单位[000001]"_s, {}}, {u"S1"_s, u"S1.汇总单位[000002]"_s, {}}}}});
        op.clear();
    }
    void TearDown() override
    {
        form.reset();
        stopForms();
    }
    QTreeWidgetItem *unit(int child) { return form->Rz_hzfmb->topLevelItem(0)->child(child); }
    QString state(int row) { return form->advname->item(row, 2)->text(); }
    QString units() { return db().scalar(u"select units from fitment where fitmentno='F1'"_s).toString(); }
    void clickCell(int row, int column)
    {
        QTableWidget *grid = form->advname;
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    std::unique_ptr<Tfrm_sjyz> form;
};

TEST_F(DataValidationForm, OpensFromItsCommand)
{
    assets::test::ExpectCommands(db(), financereportsModule(), u"国资年报表"_s,
                                 {{"N572", u"数据验证修改", "Tfrm_sjyz", u"数据验证", false, u"国资年报表"}});
}

TEST_F(DataValidationForm, TheTickedUnitsAreCheckedAndAFailingChecksCardsListed)
{
    unit(0)->setCheckState(0, Qt::Checked);   // R1; O1 shows partly ticked
    FormDriver::typeCount(form->Spin_tree, "1");
    click(form.get(), "BitBtn2");
    click(form.get(), "BitBtn1");
    EXPECT_EQ(state(0), u"不通过"_s);   // R1's land
    EXPECT_EQ(state(9), u"通过"_s);     // S1 not taken
    EXPECT_EQ(form->advname->item(0, 1)->text(), u"土地分类号是否超出大类项"_s);
    EXPECT_EQ(form->advname->item(0, 3)->text(), u"查看"_s);
    // the level spin at 0 takes O1, partly ticked, too; ticking S1 brings its equipment in
    unit(1)->setCheckState(0, Qt::Checked);
    FormDriver::typeCount(form->Spin_tree, "0");
    click(form.get(), "BitBtn2");
    click(form.get(), "BitBtn1");
    EXPECT_EQ(state(9), u"不通过"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from sjyz_units where runid=?"_s, {form->units().id}).toInt(), 3);

    EXPECT_FALSE(form->GroupBox_details->isVisible());
    clickCell(0, 3);
    EXPECT_TRUE(form->GroupBox_details->isVisible());
    EXPECT_EQ(column(form->DBGridEh1, u"code"_s), QStringList{u"L1"_s});
    EXPECT_EQ(column(form->DBGridEh1, u"dwname"_s), QStringList{u"填报单位"_s});
    EXPECT_EQ(column(form->DBGridEh1, u"classifyno11"_s), QStringList{u"2010199"_s});
    // the footer counts the cards listed
    EXPECT_TRUE(form->DBGridEh1->findChild<QWidget *>(u"GridFooter"_s)->isVisible());
    EXPECT_EQ(form->DBGridEh1->footerText(u"code"_s), u"合计记录:"_s);
    EXPECT_EQ(form->DBGridEh1->footerText(u"name"_s), u"1"_s);
    click(form.get(), "BitBtn5");
    EXPECT_FALSE(form->GroupBox_details->isVisible());
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u' ').toStdString();
}

TEST_F(DataValidationForm, TheRepairRunsOnlyBehindItsCode)
{
    struct Case {
        const char *name;
        QStringList typed;
        QString units;
    };
    const Case cases[] = {
        {"取消", {}, QString()},
        {"验证码不对", {u"plowsune"_s}, QString()},
        {"验证码", {RepairVerificationCode()}, u"件"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        op.clear();
        op.texts = c.typed;
        click(form.get(), "BitBtn4");
        EXPECT_EQ(op.questions, QStringList{u"验证码："_s});
        EXPECT_EQ(op.secrets, QStringList{u"验证码："_s});   // typed unseen
        EXPECT_EQ(units(), c.units);
    }
    // what the repair could not mend, one notice each (the catalogue is empty: no card's entry is one)
    EXPECT_EQ(op.messages, (QStringList{u"设备分类超出大类项！"_s, u"土地分类超出大类项！"_s, u"家具分类超出大类项！"_s,
                                        u"设备分类不是最新分类项！"_s}));
}

}  // namespace
}  // namespace quorin::financereports
