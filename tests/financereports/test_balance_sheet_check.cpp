// The check of the balance sheets' fixed-asset values against the cards on the units of
// BalanceCheckWorld.h: what each check lists and how, the beginning of the year, the values that
// agree once written as "0.00", the completeness of the report set, the unit kinds worked out
// from the unit library, and a failing read that stops the check.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "../annualworkbench/SealedBalanceSheet.h"
#include "BalanceCheckWorld.h"
#include "FinanceReportsDb.h"
#include "annualworkbench/logic/FinanceFormat.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "financereports/logic/BalanceSheetCheck.h"
#include "report/BalanceSheets.h"
#include "report/GridTemplate.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class BalanceSheetCheck : public test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        test::SeedBalanceCheckWorld(db());
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    QList<QStringList> checkAll(const QString &chosen, const QString &date = test::kCheckDate)
    {
        return CheckAllUnitsBalance(db(), session, scope(), chosen, date);
    }
};

TEST_F(BalanceSheetCheck, TheAllUnitCheckListsTheReportingUnitsThatDifferOrAreIncomplete)
{
    QList<int> positions;
    const QList<QStringList> lines =
        CheckAllUnitsBalance(db(), session, scope(), u"S0"_s, test::kCheckDate, [&](int position, int maximum) {
            positions << position;
            EXPECT_EQ(maximum, 5);   // R3, R1, R2 and two
        });
    // R3 first (the level under S0), then R2; R1 agrees at both dates (100.004 is 100.00) and is
    // complete; the summary units S0 and G1 and the unit outside the tree are not checked
    const QList<QStringList> expected{
        {u"卫生院"_s, u"0.00"_s, u"2234.50"_s, u"-2234.50"_s, {}, {}, {}, u"报表不全"_s, u"AR3"_s},
        {u"第二中学"_s, {}, {}, {}, u"100.01"_s, u"100.00"_s, u"0.01"_s, u"  - - "_s, u"AR2"_s},
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(positions, (QList<int>{2, 3, 4, 5}));
    // the kinds were worked out, not written
    EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='G1' and tblx='填报单位'"_s), 1);
    EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='R3' and tblx='汇总单位'"_s), 1);
    EXPECT_EQ(count(u"lsh"_s), 0);
}

TEST_F(BalanceSheetCheck, TheChosenUnitDecidesTheTree)
{
    struct Case {
        const char *chosen;
        QStringList codes;
    };
    const Case cases[] = {
        {"G1", {u"AR2"_s}},   // its two schools, R1 agreeing
        {"R3", {u"AR3"_s}},   // a reporting unit without units below it: itself
        {"R1", {}},
        {"X1", {u"AX1"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        QStringList codes;
        for (const QStringList &line : checkAll(QString::fromLatin1(c.chosen)))
            codes << line.at(8);
        EXPECT_EQ(codes, c.codes);
    }
}

// A unit barred for the operator takes the units below it out of the all-unit check with it, and
// neither it nor a unit below it can be checked or chosen alone.
TEST_F(BalanceSheetCheck, ABarredUnitAndTheUnitsBelowItAreOutsideBothChecks)
{
    Session barring = session;
    db().execute(u"insert into userright (code, userright, office) values (?, 'G1', 'F')"_s, {barring.CurUserID});
    barring.loadBarredUnits(db());
    const UnitScope barred = barring.unitScopeOfVisibleUnits();
    QStringList codes;
    for (const QStringList &line : CheckAllUnitsBalance(db(), barring, barred, u"S0"_s, test::kCheckDate))
        codes << line.at(8);
    EXPECT_EQ(codes, QStringList{u"AR3"_s});   // R2 differs, but lies below G1
    for (const char *unit : {"G1", "R2"}) {
        SCOPED_TRACE(unit);
        for (const std::function<void()> &check : QList<std::function<void()>>{
                 [&] { CheckUnitBalance(db(), barring, barred, QString::fromLatin1(unit), test::kCheckDate); },
                 [&] { CheckAllUnitsBalance(db(), barring, barred, QString::fromLatin1(unit), test::kCheckDate); }}) {
            try {
                check();
                ADD_FAILURE() << "not refused";
            } catch (const Refusal &refusal) {
                EXPECT_EQ(refusal.message(), u"无权操作该单位的数据。"_s);
            }
        }
    }
}

TEST_F(BalanceSheetCheck, TheBeginningOfTheYearIsTheLastDayOfTheYearBefore)
{
    EXPECT_EQ(CheckYearStart(u"2014-12-31"_s), u"2013-12-31"_s);
    EXPECT_EQ(CheckYearStart(u"2014-06-30"_s), u"2013-12-31"_s);
    // checked a year on, R1's land is held at both dates and R2's at the beginning too
    db().execute(u"update n_czb_gzbb set times='2015-12-31' where biaoshi='事业单位资产负债表' and times=?"_s, {test::kCheckDate});
    const UnitBalanceCheck next = CheckUnitBalance(db(), session, scope(), u"R2"_s, u"2015-12-31"_s);
    EXPECT_EQ(next.line.mid(0, 7),
              (QStringList{u"第二中学"_s, u"100.01"_s, u"0.00"_s, u"100.01"_s, u"100.01"_s, u"100.00"_s, u"0.01"_s}));
}

TEST_F(BalanceSheetCheck, TheOneUnitCheckGivesItsLineAndItsTwoBalanceSheets)
{
    const UnitBalanceCheck r2 = CheckUnitBalance(db(), session, scope(), u"R2"_s, test::kCheckDate);
    EXPECT_EQ(r2.line, (QStringList{u"第二中学"_s, {}, {}, {}, u"100.01"_s, u"100.00"_s, u"0.01"_s, u"  - -  "_s, {}}));
    EXPECT_TRUE(r2.administrative.isEmpty());
    ASSERT_EQ(r2.institution.size(), 2);
    EXPECT_EQ(r2.institution.at(0).mid(0, 4), (QStringList{u"流动资产"_s, u"1"_s, u"5"_s, u"6"_s}));
    EXPECT_EQ(r2.institution.at(1).mid(0, 4), (QStringList{u"固定资产"_s, u"12"_s, u"0"_s, u"100.00"_s}));
    // agreeing at both dates: the mark alone
    const UnitBalanceCheck r1 = CheckUnitBalance(db(), session, scope(), u"R1"_s, test::kCheckDate);
    EXPECT_EQ(r1.line, (QStringList{{}, {}, {}, {}, {}, {}, {}, u"  - -  "_s, {}}));
    EXPECT_EQ(r1.administrative.size(), 2);
}

// Both checks call a report set complete by the lines of the three sheets: 31 lines of the two
// analysis reports are not enough.
TEST_F(BalanceSheetCheck, BothChecksTellACompleteReportSetAlike)
{
    struct Case {
        const char *name;
        QList<std::pair<const char *, int>> lines;
        bool complete;
    };
    const Case cases[] = {
        {"两表31行", {{"分析报告", 16}, {"决算对比报告", 15}}, false},
        {"三表42行", {{"分析报告", 20}, {"决算对比报告", 20}, {"机构人员情况表", 2}}, false},
        {"三表43行", {{"分析报告", 20}, {"决算对比报告", 20}, {"机构人员情况表", 3}}, true},
        {"上年43行", {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from n_czb_gzbb where dwbm='R1' and biaoshi in ('分析报告','决算对比报告','机构人员情况表')"_s);
        int pxl = 100;
        for (const auto &[sheet, n] : c.lines)
            for (int k = 0; k < n; ++k)
                test::StoreTextRow(db(), u"R1"_s, QString::fromUtf8(sheet), pxl++, {{"a1", "x"}}, test::kCheckDate);
        if (c.lines.isEmpty())
            for (int k = 0; k < 43; ++k)
                test::StoreTextRow(db(), u"R1"_s, u"分析报告"_s, pxl++, {{"a1", "x"}}, u"2013-12-31"_s);
        EXPECT_EQ(CheckUnitBalance(db(), session, scope(), u"R1"_s, test::kCheckDate).line.at(7),
                  c.complete ? CompleteMarkOfOneUnit() : IncompleteReportSetMark());
        const QList<QStringList> all = checkAll(u"G1"_s);
        const bool listed = std::any_of(all.begin(), all.end(), [](const QStringList &l) { return l.at(8) == u"AR1"_s; });
        EXPECT_EQ(listed, !c.complete);
    }
}

TEST_F(BalanceSheetCheck, ABalanceSheetsFixedAssetsAddTheThreeSheetsLines)
{
    struct Case {
        const char *unit;
        BalanceSide side;
        double value;
    };
    const Case cases[] = {
        {"R3", BalanceSide::Beginning, 2234.5},   // "1,234.50" + 1000, line 10 left out
        {"R3", BalanceSide::End, 0},              // an empty cell is 0
        {"R2", BalanceSide::End, 100},            // the check date's sheet alone
        {"X1", BalanceSide::End, 0},              // no sheet
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(BalanceSheetFixedAssets(db(), QString::fromLatin1(c.unit), test::kCheckDate, c.side), c.value);
    }
}

// The workbench's finance-format sets put the fixed assets of the year's balance sheet where the
// check reads them, on the line its layout names 固定资产: group 1's line 9 into the administrative
// set, group 2's line 8 into the institution set.
TEST_F(BalanceSheetCheck, TheFinanceFormatSetsCarryTheFixedAssetsOnTheLineTheCheckReads)
{
    struct Case {
        const char *name;
        annualworkbench::test::ClosingOverrides overrides;   // the one group that holds data, its fixed assets
        QString layout;
        QString line;
        double opening;
    };
    const double fixedAssets = 4321.5;
    const Case cases[] = {
        {"institution", {{1, 1, 0.0}, {3, 1, 0.0}, {2, 8, fixedAssets}}, annualworkbench::InstitutionBalanceTemplate(),
         u"12"_s, 2008},
        {"administrative", {{2, 1, 0.0}, {3, 1, 0.0}, {1, 9, fixedAssets}}, annualworkbench::AdministrativeBalanceTemplate(),
         u"9"_s, 1009},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from n_zcfzb"_s);
        annualworkbench::test::StoreSealedBalanceSheet(db(), u"R1"_s, u"2014"_s, c.overrides);
        const QList<annualworkbench::WrittenFinanceSet> written =
            annualworkbench::WriteFinanceFormatSets(db(), scope(), {u"R1"_s, u"2014"_s, annualworkbench::FinanceFormatRun::Automatic});
        ASSERT_EQ(written.size(), 1);
        EXPECT_EQ(BalanceSheetFixedAssets(db(), u"R1"_s, test::kCheckDate, BalanceSide::Beginning), c.opening);
        EXPECT_EQ(BalanceSheetFixedAssets(db(), u"R1"_s, test::kCheckDate, BalanceSide::End), fixedAssets);
        EXPECT_EQ(db().scalar(u"select a1 from n_czb_gzbb where dwbm='R1' and times=? and a2=?"_s, {test::kCheckDate, c.line}).toString(),
                  u"固定资产"_s);
        const report::GridTemplate layout = report::LoadGridTemplate(c.layout);
        QStringList named;
        for (int row = 5; row < layout.rows; ++row)
            if (layout.text(2, row) == c.line)
                named << layout.text(1, row);
        EXPECT_EQ(named, QStringList{u"固定资产"_s});
    }
}

// A sheet the report set saved in the 2014 layout carries its fixed assets on that layout's line
// (14 of the institution sheet, 10 of the administrative one): the check reads it there, not the
// plain layout's line 12 / 9, which that layout gives 其他流动资产 and 存货.
TEST_F(BalanceSheetCheck, ASheetOfThe2014LayoutIsReadOnItsOwnFixedAssetLine)
{
    const QString date = u"2015-12-31"_s;
    for (const report::BalanceFormat format : {report::BalanceFormat::Administrative, report::BalanceFormat::Institution}) {
        const report::BalanceSheetLayout &layout = report::BalanceSheetLayoutOf(format, date);
        const report::GridTemplate grid = report::LoadGridTemplate(layout.file);
        for (int row = layout.firstRow; row <= layout.lastRow; ++row) {
            const bool fixedAssets = grid.text(1, row) == u"固定资产"_s;
            test::StoreTextRow(db(), u"R1"_s, layout.set, row,
                               {{"a1", grid.text(1, row)}, {"a2", grid.text(2, row)}, {"a3", fixedAssets ? "100" : "7"},
                                {"a4", fixedAssets ? "1,000.00" : "7"}},
                               date);
        }
    }
    EXPECT_EQ(BalanceSheetFixedAssets(db(), u"R1"_s, date, BalanceSide::Beginning), 200);
    EXPECT_EQ(BalanceSheetFixedAssets(db(), u"R1"_s, date, BalanceSide::End), 2000);
}

TEST_F(BalanceSheetCheck, AFailingReadStopsTheCheckInsteadOfCountingNothing)
{
    db::Transaction tx(db(), db::TransactionStart::Writing);
    db().execute(u"drop table n_czb_gzbb"_s);
    EXPECT_THROW(checkAll(u"S0"_s), db::DbError);
    // tx rolls back: the table is back for the next test
}

TEST_F(BalanceSheetCheck, NoUnitOrNoDateIsRefused)
{
    EXPECT_THROW(checkAll(QString()), Refusal);
    EXPECT_THROW(checkAll(u"S0"_s, u"2014-02-30"_s), Refusal);
    EXPECT_THROW(CheckUnitBalance(db(), session, scope(), QString(), test::kCheckDate), Refusal);
}

}  // namespace
}  // namespace quorin::financereports
