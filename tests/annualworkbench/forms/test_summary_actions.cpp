// The tool bar's "     汇 总      " on a small window of the test's own standing for the workbench:
// enabled on a summary unit only; a click lists the shown unit's children of the year in the
// operator's lsh rows (not M, which moved below another unit), writes the own unit's row of the
// shown year again, sums them, says "数据汇总完成！" and reloads the window; a refusal is told and
// nothing reloads.
#include <QTest>
#include <QToolButton>
#include <memory>

#include "core/data/Units.h"
#include "AnnualWorkbenchDb.h"
#include "FakeWorkbenchHost.h"
#include "FormDriver.h"
#include "SummaryWorld.h"
#include "annualworkbench/forms/WorkbenchHost.h"
#include "annualworkbench/logic/SubordinateSummary.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

class SummaryActionsTest : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        SeedSummaryWorld(db());
        // another window's choice, which the command leaves: it sums the children of a run of its own
        SaveCheckedUnits(db(), session, {u"X"_s}, otherWindow);
        startForms(db(), session);
        host = std::make_unique<FakeWorkbenchHost>(context());
        host->place(SummaryActions());
        host->frame.show();
    }
    void TearDown() override
    {
        host.reset();
        stopForms();
    }
    // The window shows a unit of the year's list.
    void show(const QString &code)
    {
        host->unit.record = db().row(u"select * from hzfmb_nb where dwdm=? and nd='2015'"_s, {code});
        host->refreshEnabled();
    }

    std::unique_ptr<FakeWorkbenchHost> host;
    ScratchRun otherWindow;
};

TEST_F(SummaryActionsTest, SumsTheShownSummaryUnitsChildrenOfTheYear)
{
    QToolButton *sum = host->button(u"ToolButton1"_s);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->text(), u"     汇 总      "_s);
    show(u"C1"_s);
    EXPECT_FALSE(sum->isEnabled());
    show(u"S"_s);
    ASSERT_TRUE(sum->isEnabled());

    db().execute(u"insert into hzfmb_nb (dwdm, a7, a1, nd) values ('U1', 'U1', '旧名称', '2014')"_s);
    QTest::mouseClick(sum, Qt::LeftButton);

    EXPECT_EQ(op.messages, QStringList{summarymsg::done()});
    EXPECT_EQ(op.questions, QStringList());
    EXPECT_EQ(host->reloads, 1);
    EXPECT_EQ(ChosenUnitCodes(db(), otherWindow), QStringList{u"X"_s});
    // summed from C1 and C2 (M's balance sheet of 2015 belongs below X)
    EXPECT_DOUBLE_EQ(db().scalar(u"select begins_1 from n_zcfzb where comid='S' and sb_year='2015' and arow_1=1"_s).toDouble(),
                     100.75);
    // the own unit's row of the shown year, its other years as they were
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmb_nb where dwdm='U1' and nd='2015'"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"select a1 from hzfmb_nb where dwdm='U1' and nd<>'2015'"_s).toString(), u"旧名称"_s);
}

TEST_F(SummaryActionsTest, ARefusalIsToldAndNothingReloads)
{
    db().execute(u"update n_czb_gzbb set a3='12abc' where dwbm='C2' and biaoshi='所属企业财务情况表'"_s);
    show(u"S"_s);
    const QStringList before = SummaryTableRows(db());
    QTest::mouseClick(host->button(u"ToolButton1"_s), Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{summarymsg::notANumber(u"所属企业财务情况表"_s, u"第二中学"_s, u"C2"_s, u"12abc"_s)});
    EXPECT_EQ(host->reloads, 0);
    EXPECT_EQ(SummaryTableRows(db()), before);
}

}  // namespace
}  // namespace quorin::annualworkbench::test
