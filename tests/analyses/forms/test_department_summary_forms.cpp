// The department tables driven offscreen: "统计(&T)", the grid read, the page previewed, and the
// ledger summary's chart offered once a run is shown.

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../AnalysesWorldDb.h"
#include "../DepartmentWorld.h"
#include "FormDriver.h"
#include "analyses/AnalysesModule.h"
#include "analyses/forms/DepartmentSummaryForms.h"
#include "ui/grid/DataGrid.h"

namespace quorin::analyses::test {

namespace {

class DepartmentSummaryForms : public AnalysesWorldDb, public assets::test::FormDriver {
protected:
    // The base fixture goes first because the seeding writes through db(). The amounts expected
    // below all follow from this seeded world.
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        SeedDepartmentWorld(db());
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(DepartmentSummaryForms, TheCommandsOpenTheForms)
{
    assets::test::ExpectCommands(db(), analysesModule(), QStringLiteral("数据汇总分析"),
                                 {{"资产部门汇总表", u"资产部门汇总表", "Frm_fztj", u"部门汇总表"},
                                  {"固定资产台帐汇总表", u"固定资产台帐汇总表", "Frm_bmjz", u"固定资产台帐汇总表"},
                                  {"资产部门价值量表", u"资产部门价值量表", "Frm_bmjz", u"固定资产台帐汇总表"}});
}

TEST_F(DepartmentSummaryForms, TheDepartmentSummaryComputedAndPreviewed)
{
    auto form = open<TFrm_fztj>();
    EXPECT_FALSE(form->previewReport());   // nothing computed yet
    click(form.get(), "BitBtn5");
    // The total is the last row, index 3, which the next check reads.
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("office")),
              (QStringList{"全单位", "办公室", "财务处", "合 计"}));
    // The thresholds do not apply here: 00000 has 50000 + 2000 = 52000, 00001 has 8000 + 1000 +
    // 300 + 200000 + 105000 + 500 = 314800 and 00002 has 3000 + 1000 + 900 + 50 = 4950, together
    // 371750. The disposed A6 and U2's card stay out.
    EXPECT_EQ(form->DBGrid1->value(3, QStringLiteral("hj_total")).toDouble(), 371750.0);
    EXPECT_FALSE(form->DBGrid1->isColumnVisible(QStringLiteral("hj_num")));
    click(form.get(), "BitBtn4");
    ASSERT_EQ(documents.previewed.size(), 1);
    // the current unit's departments alone: the heading says the units below are not in
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固定资产清查登记汇总表（本单位）"));
    EXPECT_TRUE(documents.previewed.first().toPlainText().contains(QStringLiteral("资产部门汇总表（本单位）")));
}

TEST_F(DepartmentSummaryForms, TheLedgerSummaryOffersItsChartOnceComputed)
{
    auto form = open<TFrm_bmjz>();
    EXPECT_FALSE(form->BitBtn2->isEnabled());
    click(form.get(), "BitBtn5");
    EXPECT_TRUE(form->BitBtn2->isEnabled());
    // Here the thresholds do apply, so A5 (300) and F2 (50) drop out. 00001 is 8000 + 1000 +
    // 105000 + 500 = 114500, without the car's 200000, and 00002 is 3000 + 1000 + 900 = 4900. The
    // last row adds the two, and 00000 has no row.
    EXPECT_EQ(column(form->DBGrid1, QStringLiteral("hj")), (QStringList{"114500", "4900", "119400"}));
    expectShownWhole(form->DBGrid1);   // "其中：交通运输工具" too
    // This button prints directly, so the page arrives in printed and not in previewed.
    click(form.get(), "BitBtn3");
    ASSERT_EQ(documents.printed.size(), 1);
    EXPECT_EQ(form->LabelEffect1->text(), QStringLiteral("固定资产台帐汇总表（本单位）"));
    EXPECT_TRUE(documents.printed.first().toPlainText().contains(QStringLiteral("固定资产台帐汇总表（本单位）")));
}

}  // namespace

}  // namespace quorin::analyses::test
