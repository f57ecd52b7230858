// The unit summary card and the income report as a clerk drives them: a unit clicked in the unit
// list (its level below reached by "下级"), the year, month and basis chosen, "统  计" and "打  印";
// "全部" and "年报表" of the income report.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "FormDriver.h"
#include "LeaseReportWorld.h"
#include "leases/LeasesModule.h"
#include "leases/forms/Tfrm_zdhz.h"
#include "leases/forms/Tfrm_zdsybb.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;

class IncomeReportForms : public LeaseReportWorld, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        LeaseReportWorld::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        LeaseReportWorld::TearDown();
    }
    static void clickRadio(QRadioButton *radio)
    {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    }
    // The unit of the list's row clicked: the own unit, or the first below it after "下级".
    static void clickUnit(LeaseReportForm &form, bool below)
    {
        if (below)
            click(&form, "BitBtn21");   // 下级
        clickGridRow(form.units->grid(), 0, u"a1"_s);
    }
};

TEST_F(IncomeReportForms, TheCommandsOpenTheirForms)
{
    assets::test::ExpectCommands(db(), leasesModule(), u"经营性资产管理"_s,
                                 {{"“非转经”资产单位汇总表", u"“非转经”资产单位汇总表", "Tfrm_zdhz",
                                   u"“非转经”资产单位汇总卡", false, u"资产基础管理 / 经营性资产管理"},
                                  {"“非转经”收入报表", u"“非转经”收入报表", "Tfrm_zdsybb", u"“非 转 经” 收 入 报 表",
                                   false, u"资产基础管理 / 经营性资产管理"}});
}

TEST_F(IncomeReportForms, TheSummaryCardCountsAndPrintsTheUnitClicked)
{
    auto form = open<Tfrm_zdhz>();
    EXPECT_TRUE(form->rajkqx->isChecked());
    clickUnit(*form, false);
    EXPECT_EQ(Tfrm_zdhz::chosenUnit(), u"U1"_s);
    form->ComboBox1->setCurrentText(u"2007"_s);
    click(form.get(), "Button1");
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u' ').toStdString();
    const QStringList months = column(form->DBGridEh1, u"code"_s);
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), u" 12月"_s);
    EXPECT_EQ(column(form->DBGridEh1, u"fhbys"_s).value(3), u"552.5"_s);
    EXPECT_EQ(form->DBGridEh1->footerText(u"code"_s), u"合 计"_s);
    EXPECT_EQ(form->DBGridEh1->footerText(u"sbys"_s), u"4000.00"_s);
    EXPECT_TRUE(form->DBGridEh1->footerText(u"slj"_s).isEmpty());

    // the unit stays chosen for the next form; by settlement day the January item settled on
    // 2 February is February's
    db().execute(u"update zdzjmx set jsrq='2007-02-02' where djh=? and jkqx='2007-01-20'"_s, {kLeaseA});
    form.reset();
    form = open<Tfrm_zdhz>();
    form->ComboBox1->setCurrentText(u"2007"_s);
    clickRadio(form->RadioButton1);
    click(form.get(), "Button1");
    EXPECT_EQ(column(form->DBGridEh1, u"sbys"_s).mid(1, 2), (QStringList{u"0"_s, u"2000"_s}));
    click(form.get(), "Button2");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().allTexts().contains(u"“非转经”资产单位汇总卡"_s));
}

TEST_F(IncomeReportForms, TheIncomeReportListsEveryUnitOrTheOneClicked)
{
    auto form = open<Tfrm_zdsybb>();
    // the date basis and the kind of report are two choices
    EXPECT_TRUE(form->RadioButton3->isChecked());
    EXPECT_TRUE(form->rajkqx->isChecked());
    form->ComboBox1->setCurrentText(u"2007"_s);
    form->ComboBox2->setCurrentText(u"03"_s);
    click(form.get(), "Button1");
    EXPECT_EQ(op.messages, QStringList{u"请先选择单位!"_s});
    // nothing counted, nothing to print
    click(form.get(), "Button2");
    EXPECT_TRUE(documents.previewed.isEmpty());

    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, form->CheckBox1->height() / 2));
    ASSERT_TRUE(form->CheckBox1->isChecked());
    click(form.get(), "Button1");
    EXPECT_EQ(column(form->DBGridEh1, u"code"_s), (QStringList{u"第一中学"_s, u"第二中学"_s}));
    EXPECT_EQ(form->DBGridEh1->footerText(u"hjlj"_s), u"4250.00"_s);
    clickRadio(form->RadioButton2);
    EXPECT_TRUE(form->rajkqx->isChecked());
    for (const char *field : {"sbys", "zfgsbqs"})
        EXPECT_FALSE(form->DBGridEh1->isColumnVisible(QString::fromLatin1(field))) << field;
    EXPECT_TRUE(form->DBGridEh1->isColumnVisible(u"zfgslj"_s));
    clickRadio(form->RadioButton3);
    EXPECT_TRUE(form->DBGridEh1->isColumnVisible(u"sbys"_s));
    click(form.get(), "Button2");
    ASSERT_EQ(documents.previewed.size(), 1);
    EXPECT_TRUE(documents.previewed.first().allTexts().contains(u"2007年3月"_s));

    QTest::mouseClick(form->CheckBox1, Qt::LeftButton, {}, QPoint(6, form->CheckBox1->height() / 2));
    clickUnit(*form, true);
    click(form.get(), "Button1");
    EXPECT_EQ(column(form->DBGridEh1, u"code"_s), QStringList{u"第二中学"_s});
    EXPECT_EQ(column(form->DBGridEh1, u"fhbys"_s), QStringList{u"796"_s});
}

}  // namespace
}  // namespace quorin::leases::test
