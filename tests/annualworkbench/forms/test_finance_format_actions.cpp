// The tool menu's 负债表导出 on a small window of its own: its two commands, their place, the shown
// unit and year they write for, no message on success and the refusal told with nothing changed.

#include "AnnualWorkbenchDb.h"
#include "FakeWorkbenchHost.h"
#include "FormDriver.h"
#include "SealedBalanceSheet.h"
#include "annualworkbench/forms/WorkbenchHost.h"
#include "annualworkbench/logic/FinanceFormat.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

// Runs the balance-sheet export commands against a fake workbench host and counts the rows they
// leave in n_czb_gzbb. SetUp empties the source and target tables and gives the host a shown unit,
// U2, and a shown year; a test stores sealed balance sheets, runs a command by object name through
// action, and checks the rows with setRows and the messages in op. The commands take unit and year
// from the host when they run, so a test changes them there between two runs.
class FinanceFormatActionsTest : public AnnualWorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        for (const char *table : {"n_zcfzb", "n_czb_gzbb"})
            db().execute(u"delete from "_s + QLatin1String(table));
        startForms(db(), session);
        workbench = std::make_unique<FakeWorkbenchHost>(context());
        workbench->shownYear = u"2023"_s;
        workbench->unit.record = {{u"dwdm"_s, u"U2"_s}, {u"a7"_s, u"U2"_s}, {u"a1"_s, u"第二中学"_s}, {u"tblx"_s, u"填报单位"_s}};
    }
    void TearDown() override
    {
        workbench.reset();
        stopForms();
        AnnualWorkbenchDb::TearDown();
    }
    const WorkbenchAction &action(const char *name)
    {
        for (const WorkbenchAction &a : actions)
            if (a.objectName == QLatin1String(name))
                return a;
        throw std::runtime_error(name);
    }
    int setRows(const QString &where, const QVariantList &params = {})
    {
        return db().scalar(u"select count(*) from n_czb_gzbb where "_s + where, params).toInt();
    }

    const QList<WorkbenchAction> actions = FinanceFormatActions();
    std::unique_ptr<FakeWorkbenchHost> workbench;
};

TEST_F(FinanceFormatActionsTest, TheTwoCommandsSitUnderTheToolMenusBalanceSheetExport)
{
    QStringList listed;
    for (const WorkbenchAction &a : actions)
        listed << a.objectName + u" "_s + a.caption + u" "_s + a.place;
    EXPECT_EQ(listed, (QStringList{u"N10 自动 工具/负债表导出"_s, u"N12 导至行政 工具/负债表导出"_s}));
    for (const WorkbenchAction &a : actions) {
        ASSERT_TRUE(a.enabled);
        EXPECT_TRUE(a.enabled(*workbench));
        workbench->unit = {};
        EXPECT_FALSE(a.enabled(*workbench));
        // The next command in the loop needs a unit again, or its first check would fail; dwdm
        // alone is enough for it.
        workbench->unit.record = {{u"dwdm"_s, u"U2"_s}};
    }
}

TEST_F(FinanceFormatActionsTest, EachCommandWritesTheShownUnitsSetsOfTheYearWithoutAWord)
{
    StoreSealedBalanceSheet(db(), u"U2"_s, u"2023"_s);
    // U1 has a sheet for the same year so that the count of 0 for other units below means
    // something.
    StoreSealedBalanceSheet(db(), u"U1"_s, u"2023"_s);
    action("N10").run(*workbench);
    EXPECT_EQ(op.messages, QStringList());
    EXPECT_EQ(setRows(u"dwbm='U2' and times='2023-12-31' and biaoshi=?"_s, {kAdministrativeBalanceSet}), 21);
    EXPECT_EQ(setRows(u"dwbm='U2' and times='2023-12-31' and biaoshi=?"_s, {kInstitutionBalanceSet}), 29);
    EXPECT_EQ(setRows(u"dwbm<>'U2'"_s), 0);

    action("N12").run(*workbench);
    EXPECT_EQ(op.messages, QStringList());
    // Still 21, not 42: the second command replaces the first one's rows, and the institution
    // set's 29 are gone as well.
    EXPECT_EQ(setRows(u"dwbm='U2' and biaoshi=?"_s, {kAdministrativeBalanceSet}), 21);
    EXPECT_EQ(setRows(u"dwbm='U2' and biaoshi=?"_s, {kInstitutionBalanceSet}), 0);
    EXPECT_EQ(workbench->reloads, 0);
}

TEST_F(FinanceFormatActionsTest, ARefusalIsToldAndTheStoredSetsStay)
{
    StoreSealedBalanceSheet(db(), u"U2"_s, u"2023"_s);
    action("N10").run(*workbench);
    ASSERT_EQ(setRows(u"1=1"_s), 50);

    // a year without the unit's balance sheet
    workbench->shownYear = u"2022"_s;
    action("N10").run(*workbench);
    // a balance sheet changed after it was sealed
    workbench->shownYear = u"2023"_s;
    // The row is changed without sealing it again, so its stored check code no longer fits;
    // arow_1=3 is the row the message names.
    db().execute(u"update n_zcfzb set begins_1=1 where comid='U2' and arow_1=3"_s);
    action("N12").run(*workbench);
    EXPECT_EQ(op.messages, (QStringList{u"该单位2022年度没有资产负债表数据，不能导出！"_s,
                                        u"该单位资产负债表第3行的校验码不符，数据可能被非法修改过，不能导出！请先进行数据验证。"_s}));
    // These are the 21 + 29 = 50 rows of the first export. A completed N12 would have left 21, so
    // 50 shows that the refused run removed nothing.
    EXPECT_EQ(setRows(u"dwbm='U2' and times='2023-12-31'"_s), 50);
}

}  // namespace
}  // namespace quorin::annualworkbench::test
