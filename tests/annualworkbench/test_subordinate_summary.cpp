// The summary of subordinate units on two (and four) children against rows worked out by hand: the
// balance sheet and the fixed-asset table by line number whatever the lines' names, one equipment
// row per child and class, each with a seal that holds; the finance-ministry sheets with the
// fixed-asset sheets balanced; the eleven finance-format sets (three "是" and one "2" give 5.00)
// with the ratios of the analysis reports; the income tables. Only the summary unit's rows of the
// year change, a second run writes the same rows, and a figure that is no number under a strict
// sum stops the summary with everything as it was.
#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "SummaryWorld.h"
#include "annualworkbench/logic/SubordinateSummary.h"
#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/data/Units.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// Every test starts from the same seeded data, with S as the summary unit and its children picked
// through a saved choice. Tests that need other figures add or change rows after SetUp and then
// run the summary themselves, so none depends on what another left behind.
class SubordinateSummaryTest : public annualworkbench::test::AnnualWorkbenchDb {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, because the seeding and the saved choices below work on
        // the database and session it provides.
        AnnualWorkbenchDb::SetUp();
        annualworkbench::test::SeedSummaryWorld(db());
        // C2 listed twice counts once
        SaveCheckedUnits(db(), session, {u"C1"_s, u"C2"_s, u"C2"_s, u"C3"_s, u"C4"_s}, chosen);
        // M is put forward twice, here under another djh and below under another ScratchRun. A
        // summary that read choices without telling operator and window apart would take M in as
        // well.
        db().execute(u"insert into lsh (lsh, djh) values ('M', 'other')"_s);   // another operator's choice
        ScratchRun otherWindow;   // the same operator's choice in another window
        SaveCheckedUnits(db(), session, {u"M"_s}, otherWindow);
    }
    // The same object goes to SaveCheckedUnits and into the request. That is what ties a run to
    // the units saved for it, so a test that saves a new choice has to save it under this one.
    ScratchRun chosen;   // the window's choice of units
    // Builds the request afresh on each call, so a test can alter its copy (another code, the
    // operatingAssets flag) without touching later calls.
    SubordinateSummaryRequest request() const
    {
        SubordinateSummaryRequest r{u"S"_s, u"教育局"_s, u"TOP"_s, u"2015"_s};
        r.chosen = chosen;
        return r;
    }
    static QList<QVariantMap> rows(const QString &sql, const QVariantList &params = {}) { return db().rows(sql, params); }
};

// A row matches when every wanted column holds the value (numbers compared as numbers).
bool Matches(const QVariantMap &row, const QVariantMap &want)
{
    // Walks the wanted columns only, so columns a test does not name may hold anything. A figure
    // that matters has to be listed, or a wrong value in it passes unnoticed.
    for (auto it = want.cbegin(); it != want.cend(); ++it) {
        // A column the row lacks gives an invalid QVariant, whose text is empty. A wanted empty
        // string, as for voucher, therefore matches an empty, null or absent column alike.
        const QVariant got = row.value(it.key());
        // The type of the wanted value picks the comparison: 3.0 is compared as a number, while 3
        // and "3.00" are compared as text. The finance-format sets are wanted as text, so their
        // two decimals are checked too: "5" would not match "5.00".
        if (it.value().typeId() == QMetaType::Double) {
            if (db::isNullValue(got) || std::abs(got.toDouble() - it.value().toDouble()) > 1e-9)
                return false;
        } else if (got.toString() != it.value().toString()) {
            return false;
        }
    }
    return true;
}

// Renders a row for failure messages. Null columns are left out to keep wide tables readable, so a
// column missing from the message was null.
QString Shown(const QVariantMap &row)
{
    QStringList cells;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (!db::isNullValue(it.value()))
            cells << it.key() + u"="_s + it.value().toString();
    return cells.join(u" "_s);
}

// Pairs wanted rows with found rows one to one, in any order. got is taken by value because
// matched rows are struck from it. Each wanted row takes the first row that fits, so one with few
// columns can use up the row a stricter one needs; name enough columns to tell the rows apart.
void ExpectRows(QList<QVariantMap> got, const QList<QVariantMap> &wanted, const QVariantMap &common = {})
{
    // With the sizes equal and every wanted row finding its own partner, no surplus row can be
    // left. It is an EXPECT so that after a wrong count the loop still reports which rows are
    // missing.
    EXPECT_EQ(got.size(), wanted.size());
    for (QVariantMap want : wanted) {
        // Columns shared by all wanted rows are merged in here. On a key present in both, the
        // value from common replaces the row's own.
        want.insert(common);
        const auto found = std::find_if(got.begin(), got.end(), [&](const QVariantMap &row) { return Matches(row, want); });
        if (found == got.end()) {
            QStringList rows;
            for (const QVariantMap &row : got)
                rows << Shown(row);
            // Lists only the rows not yet matched, which are the candidates for the missing one.
            ADD_FAILURE() << "no row with " << Shown(want).toStdString() << "\namong\n" << rows.join(u"\n"_s).toStdString();
        } else {
            // Striking the matched row keeps two equal wanted rows from both being satisfied by a
            // single row.
            got.erase(found);
        }
    }
}

TEST_F(SubordinateSummaryTest, SumsTheChildrensRowsOfTheYearIntoTheSummaryUnit)
{
    // Taken before the run and compared at the very end. The unit and year passed here are the
    // ones whose rows may change, so the comparison holds everything else still.
    const QStringList others = annualworkbench::test::SummaryTableRows(db(), u"S"_s, u"2015"_s);
    QStringList steps;
    SumSubordinateUnits(db(), session, request(), [&](const QString &text) { steps << text; });
    // Only a lower bound on the progress texts, so that steps may be added or reworded without
    // breaking the test.
    EXPECT_GE(steps.size(), 5);

    const SealMarkers markers = SealMarkers::fromSettings();
    // balance sheet: line 1 of both children in one row, line 2 of C1; the old line 9 gone
    const QList<QVariantMap> sheet = rows(u"select * from n_zcfzb where comid='S' and sb_year='2015'"_s);
    ExpectRows(sheet,
               {{{u"arow_1"_s, 1}, {u"name_1"_s, u"流动资产"_s}, {u"begins_1"_s, 100.75}, {u"ends_1"_s, 201.0},
                 {u"arow_2"_s, 31}, {u"begins_2"_s, 2.0}, {u"ends_2"_s, 4.0}, {u"arow_3"_s, 51}, {u"begins_3"_s, 6.0},
                 {u"ends_3"_s, 9.0}, {u"arow_4"_s, 46}, {u"begins_4"_s, 20.0}, {u"ends_4"_s, 40.0}},
                {{u"arow_1"_s, 2}, {u"name_1"_s, u"货币资金"_s}, {u"begins_1"_s, 7.0}, {u"ends_1"_s, 8.0}, {u"ends_3"_s, 4.5}}},
               {{u"dwname"_s, u"教育局"_s}, {u"updwdm"_s, u"TOP"_s}, {u"xx_1"_s, u"001"_s}});
    // The seal is checked against the row as read back from the database, so a column changed
    // after sealing, or stored differently from what was sealed, shows up here.
    for (const QVariantMap &row : sheet)
        EXPECT_TRUE(RowSealHolds(SealedTable::BalanceSheet, row, {}, markers)) << Shown(row).toStdString();

    const QList<QVariantMap> assets = rows(u"select * from n_gdzcb where comid='S' and sb_year='2015'"_s);
    ExpectRows(assets, {{{u"arow_1"_s, 1}, {u"total_1"_s, 1234.56}, {u"total_2"_s, 2469.12}, {u"total_3"_s, 2.0}}},
               {{u"dwname"_s, u"教育局"_s}, {u"updwdm"_s, u"TOP"_s}});
    for (const QVariantMap &row : assets)
        EXPECT_TRUE(RowSealHolds(SealedTable::FixedAssets, row, {}, markers)) << Shown(row).toStdString();

    // equipment: a row per child and class, the value in cents; M moved below X in 2015
    const QList<QVariantMap> equipment = rows(u"select * from n_apparatus where comid='S' and sbnd='2015'"_s);
    ExpectRows(equipment,
               {{{u"name"_s, u"第一中学"_s}, {u"classifyno"_s, u"通用设备"_s}, {u"num"_s, 3.0}, {u"price"_s, 150.5}},
                {{u"name"_s, u"第一中学"_s}, {u"classifyno"_s, u"家具用具"_s}, {u"num"_s, 3.0}, {u"price"_s, 30.0}},
                {{u"name"_s, u"第二中学"_s}, {u"classifyno"_s, u"通用设备"_s}, {u"num"_s, 1.0}, {u"price"_s, 10.0}}},
               {{u"bzdw"_s, u"教育局"_s}, {u"updwdm"_s, u"TOP"_s}, {u"fixtureno"_s, u"无"_s}, {u"specify"_s, u"无"_s},
                {u"field2"_s, u"无"_s}, {u"buydate"_s, u"无"_s}, {u"depotno"_s, u"无"_s}, {u"usedirection"_s, u"无"_s},
                {u"abstract"_s, u"无"_s}, {u"voucher"_s, u""_s}});
    // Unlike the two sheets above, the equipment seal is checked with the summary unit's name as
    // an extra argument.
    for (const QVariantMap &row : equipment)
        EXPECT_TRUE(RowSealHolds(SealedTable::Equipment, row, u"教育局"_s, markers)) << Shown(row).toStdString();

    // finance-ministry sheets: the fixed-asset lines balanced against the assets sheets
    ExpectRows(rows(u"select * from n_czb_hzbb where dwbm='S'"_s),
               {{{u"biaoshi"_s, u"Z1-1"_s}, {u"pxl"_s, 8}, {u"f3"_s, 150.0}, {u"captions"_s, u"C1行"_s}},
                {{u"biaoshi"_s, u"Z1-2"_s}, {u"pxl"_s, 8}, {u"f7"_s, 20.0}},
                {{u"biaoshi"_s, u"Z1-3"_s}, {u"pxl"_s, 8}, {u"f2"_s, 15.0}, {u"f4"_s, 20.0}, {u"f22"_s, 115.0}},
                {{u"biaoshi"_s, u"Z2-1"_s}, {u"pxl"_s, 7}, {u"f3"_s, 40.0}},
                {{u"biaoshi"_s, u"Z2-2"_s}, {u"pxl"_s, 8}, {u"f7"_s, 5.0}},
                {{u"biaoshi"_s, u"Z2-3"_s}, {u"pxl"_s, 8}, {u"f2"_s, 10.0}, {u"f22"_s, 30.0}}},
               {{u"times"_s, u"2015-12-31"_s}, {u"dwname"_s, u"教育局"_s}, {u"updwdm"_s, u"TOP"_s}});

    // the eleven finance-format sets; the kind the summary does not write stays
    ExpectRows(rows(u"select * from n_czb_gzbb where dwbm='S' and times='2015'"_s),
               {{{u"biaoshi"_s, u"进场交易自查总表"_s}, {u"pxl"_s, 5}, {u"a1"_s, u"1002.50"_s}, {u"a2"_s, u"0.00"_s},
                 {u"a5"_s, u"5.00"_s}, {u"a6"_s, u"1.00"_s}},
                {{u"biaoshi"_s, u"脱钩汇总分析表"_s}, {u"pxl"_s, 5}, {u"a1"_s, u"划转移交"_s}, {u"a2"_s, u"3.50"_s}, {u"a6"_s, u"0.00"_s}},
                {{u"biaoshi"_s, u"资产汇总分析报告"_s}, {u"pxl"_s, 6}, {u"a1"_s, u"300.00"_s}, {u"a3"_s, u"75.00"_s},
                 {u"a4"_s, u"25.00"_s}, {u"a6"_s, u"0.00"_s}, {u"a9"_s, u"0.00"_s}, {u"a11"_s, u"3.00"_s}, {u"a12"_s, u"0"_s},
                 {u"a14"_s, u"0.00"_s}, {u"a17"_s, u"房屋"_s}},
                {{u"biaoshi"_s, u"分析报告"_s}, {u"pxl"_s, 5}, {u"a3"_s, u"10.00"_s}, {u"a4"_s, u"20.00"_s}, {u"a5"_s, u"10.00"_s},
                 {u"a6"_s, u"100.00"_s}, {u"a11"_s, u"4.00"_s}, {u"a12"_s, u"5.00"_s}, {u"a13"_s, u"1.00"_s}, {u"a14"_s, u"25.00"_s}},
                {{u"biaoshi"_s, u"分析报告"_s}, {u"pxl"_s, 6}, {u"a3"_s, u"2.00"_s}, {u"a4"_s, u"3.00"_s}, {u"a5"_s, u"1.00"_s},
                 {u"a6"_s, u"50.00"_s}, {u"a12"_s, u"0.00"_s}, {u"a13"_s, u"0.00"_s}, {u"a14"_s, u"0.00"_s}},
                {{u"biaoshi"_s, u"决算对比报告"_s}, {u"pxl"_s, 5}, {u"a1"_s, u"3.00"_s}, {u"a5"_s, u"资产"_s}, {u"a6"_s, u"万元"_s}},
                {{u"biaoshi"_s, u"国有资产收益情况表"_s}, {u"pxl"_s, 1}, {u"a1"_s, u"教育局"_s}, {u"a16"_s, u"第一中学"_s},
                 {u"a2"_s, u"10.00"_s}, {u"a3"_s, u"1000.00"_s}, {u"a15"_s, u"0.00"_s}},
                {{u"biaoshi"_s, u"国有资产收益情况表"_s}, {u"pxl"_s, 1}, {u"a1"_s, u"教育局"_s}, {u"a16"_s, u"第二中学"_s},
                 {u"a2"_s, u"5.00"_s}},
                {{u"biaoshi"_s, u"财政对外投资情况表"_s}, {u"a1"_s, u"第一中学"_s}, {u"a2"_s, u"无"_s}, {u"a4"_s, u"无"_s},
                 {u"a5"_s, u"7.50"_s}, {u"a8"_s, u"0.00"_s}},
                {{u"biaoshi"_s, u"企业财务情况表"_s}, {u"a1"_s, u"教育局"_s}, {u"a16"_s, u"第二中学"_s}, {u"a14"_s, u"1.25"_s}},
                {{u"biaoshi"_s, u"所属企业财务情况表"_s}, {u"a1"_s, u"教育局"_s}, {u"a2"_s, u"第二中学"_s}, {u"a3"_s, u"6.00"_s},
                 {u"a15"_s, u"0.50"_s}},
                {{u"biaoshi"_s, u"事业特殊财务情况表"_s}, {u"a1"_s, u"教育局"_s}, {u"a2"_s, u"第一中学"_s}, {u"a18"_s, u"5.00"_s}},
                {{u"biaoshi"_s, u"企业特殊财务情况表"_s}, {u"a2"_s, u"第二中学"_s}, {u"a3"_s, u"-1.00"_s}},
                {{u"biaoshi"_s, u"经营资产汇总表"_s}, {u"a1"_s, u"留下"_s}, {u"updwdm"_s, u"TOP"_s}}},
               {{u"dwbm"_s, u"S"_s}});
    // The wanted rows above share only dwbm, so the unit name and parent of the written sets are
    // checked here in one query. 经营资产汇总表 is left out because this run does not write it.
    EXPECT_EQ(rows(u"select * from n_czb_gzbb where dwbm='S' and times='2015' and biaoshi<>'经营资产汇总表' "
                   "and (dwname<>'教育局' or updwdm<>'TOP')"_s)
                  .size(),
              0);

    // income tables: lines of a child with the same texts summed
    ExpectRows(rows(u"select * from n_gznb_sybb where comid='S' and sbnd='2015'"_s),
               {{{u"biaoshi"_s, u"adv_sy_hz1"_s}, {u"a1"_s, u"第一中学"_s}, {u"a2"_s, u"房屋"_s}, {u"a3"_s, u"3.50"_s}, {u"a7"_s, u"1.00"_s}},
                {{u"biaoshi"_s, u"adv_sy_hz1"_s}, {u"a1"_s, u"第二中学"_s}, {u"a2"_s, u"土地"_s}, {u"a3"_s, u"4.00"_s}},
                {{u"biaoshi"_s, u"省直行政事业单位部分经营性资产情况表"_s}, {u"a1"_s, u"第一中学"_s}, {u"a2"_s, u"*"_s},
                 {u"a4"_s, u"*"_s}, {u"a5"_s, u"10.00"_s}, {u"a14"_s, u"0.00"_s}},
                {{u"biaoshi"_s, u"执行企业会计制度的事业单位财务情况表"_s}, {u"a11"_s, u"第二中学"_s}, {u"a1"_s, u"3.00"_s}}},
               {{u"bzdw"_s, u"教育局"_s}, {u"updwdm"_s, u"TOP"_s}});

    // every other unit's and year's row as it was
    EXPECT_EQ(annualworkbench::test::SummaryTableRows(db(), u"S"_s, u"2015"_s), others);
}

TEST_F(SubordinateSummaryTest, AnAnalysisRowWithoutTheStaffSheetsRowKeepsTheChildrensSums)
{
    // no child has row 8 of Z2-2 this year; both have row 5 of the analysis report
    db().execute(u"delete from n_czb_hzbb where biaoshi='Z2-2'"_s);
    // Worked through: a11 is 6939.89 + 5000 = 11939.89 and a12 is 4694.84 + 3000 = 7694.84. The
    // change a13 is 7694.84 - 11939.89 = -4245.05, and the share a14 is -4245.05 / 11939.89 * 100
    // = -35.55.
    db().execute(u"update n_czb_gzbb set a11='6939.89', a12='4694.84' where dwbm='C1' and biaoshi='分析报告' and pxl=5"_s);
    assets::test::InsertRow(db(), u"n_czb_gzbb"_s,
                            {{u"dwbm"_s, u"C2"_s}, {u"updwdm"_s, u"S"_s}, {u"times"_s, u"2015"_s}, {u"biaoshi"_s, u"分析报告"_s},
                             {u"pxl"_s, 5}, {u"a11"_s, u"5000"_s}, {u"a12"_s, u"3000"_s}});
    SumSubordinateUnits(db(), session, request());
    // a4 still from row 8 of Z1-2; a12 the sum, its change and share worked from it
    ExpectRows(rows(u"select * from n_czb_gzbb where dwbm='S' and times='2015' and biaoshi='分析报告' and pxl=5"_s),
               {{{u"a3"_s, u"10.00"_s}, {u"a4"_s, u"20.00"_s}, {u"a5"_s, u"10.00"_s}, {u"a6"_s, u"100.00"_s},
                 {u"a11"_s, u"11939.89"_s}, {u"a12"_s, u"7694.84"_s}, {u"a13"_s, u"-4245.05"_s}, {u"a14"_s, u"-35.55"_s}}});
}

TEST_F(SubordinateSummaryTest, TheOperatingAssetWindowsSummarySumsItsSetByLineAndLabelAndLeavesTheDecouplingSet)
{
    // Adds one row of the operating-asset set for a child of S. The year is a parameter so that a
    // row of 2014 can be planted beside those of 2015.
    const auto set = [&](const QString &unit, const QString &times, int pxl, const QVariantMap &cells) {
        QVariantMap row{{u"dwbm"_s, unit}, {u"updwdm"_s, u"S"_s}, {u"times"_s, times}, {u"biaoshi"_s, u"经营资产汇总表"_s},
                        {u"pxl"_s, pxl}};
        row.insert(cells);
        assets::test::InsertRow(db(), u"n_czb_gzbb"_s, row);
    };
    set(u"C1"_s, u"2015"_s, 3, {{u"a1"_s, u"房屋"_s}, {u"a2"_s, u"1.5"_s}, {u"a3"_s, u"x"_s}, {u"a4"_s, u"2"_s}, {u"a5"_s, u"10"_s}});
    set(u"C2"_s, u"2015"_s, 3, {{u"a1"_s, u"房屋"_s}, {u"a2"_s, u"2"_s}});
    set(u"C2"_s, u"2015"_s, 3, {{u"a1"_s, u"土地"_s}, {u"a2"_s, u"4"_s}});   // another label on the same line
    set(u"C1"_s, u"2014"_s, 3, {{u"a1"_s, u"房屋"_s}, {u"a2"_s, u"100"_s}});  // another year
    // S already holds a decoupling row that no child's figures would produce. If the run rewrote
    // that set, this text would be gone.
    db().execute(u"insert into n_czb_gzbb (dwbm, updwdm, times, biaoshi, pxl, a1) values ('S', 'TOP', '2015', "
                 "'脱钩汇总分析表', 5, '原有')"_s);
    SubordinateSummaryRequest r = request();
    // The flag swaps one set for another: 经营资产汇总表 is summed and 脱钩汇总分析表 is left alone, the reverse
    // of the default run.
    r.operatingAssets = true;
    SumSubordinateUnits(db(), session, r);
    // a2 of 房屋 is 1.5 + 2 = 3.50; with the 2014 row counted it would be 103.50. The text "x" in a3
    // counts as 0 here instead of stopping the run, since this set is not summed strictly. Exactly
    // two rows are wanted, so the 留下 row that S held before has to be replaced.
    ExpectRows(rows(u"select * from n_czb_gzbb where dwbm='S' and times='2015' and biaoshi='经营资产汇总表'"_s),
               {{{u"pxl"_s, 3}, {u"a1"_s, u"房屋"_s}, {u"a2"_s, u"3.50"_s}, {u"a3"_s, u"0.00"_s}, {u"a4"_s, u"2.00"_s},
                 {u"a5"_s, u"10.00"_s}},
                {{u"pxl"_s, 3}, {u"a1"_s, u"土地"_s}, {u"a2"_s, u"4.00"_s}, {u"a3"_s, u"0.00"_s}, {u"a5"_s, u"0.00"_s}}},
               {{u"dwname"_s, u"教育局"_s}, {u"updwdm"_s, u"TOP"_s}});
    ExpectRows(rows(u"select * from n_czb_gzbb where dwbm='S' and times='2015' and biaoshi='脱钩汇总分析表'"_s),
               {{{u"pxl"_s, 5}, {u"a1"_s, u"原有"_s}}});
    // the other sets as the workbench's summary writes them
    ExpectRows(rows(u"select * from n_czb_gzbb where dwbm='S' and times='2015' and biaoshi='进场交易自查总表'"_s),
               {{{u"pxl"_s, 5}, {u"a1"_s, u"1002.50"_s}}});
}

// The sets summed line by line keep the rows of one line apart by their texts: one child's
// "转变用途" is not added into another's "划转移交". An empty year-end amount of the detail reads as
// 0 before the summary runs.
TEST_F(SubordinateSummaryTest, RowsOfOneLineWithOtherTextsStayApartAndEmptyYearEndAmountsBecomeZero)
{
    // Like the helper of the test above, but with the set as parameter and the year fixed, since
    // only the texts and figures differ here.
    const auto set = [&](const QString &unit, const QString &biaoshi, int pxl, const QVariantMap &cells) {
        QVariantMap row{{u"dwbm"_s, unit}, {u"updwdm"_s, u"S"_s}, {u"times"_s, u"2015"_s}, {u"biaoshi"_s, biaoshi}, {u"pxl"_s, pxl}};
        row.insert(cells);
        assets::test::InsertRow(db(), u"n_czb_gzbb"_s, row);
    };
    set(u"C1"_s, u"脱钩汇总分析表"_s, 6, {{u"a1"_s, u"划转移交"_s}, {u"a2"_s, u"1"_s}});
    set(u"C2"_s, u"脱钩汇总分析表"_s, 6, {{u"a1"_s, u"转变用途"_s}, {u"a2"_s, u"12.60"_s}});
    set(u"C1"_s, u"决算对比报告"_s, 7, {{u"a5"_s, u"资产"_s}, {u"a6"_s, u"万元"_s}, {u"a1"_s, u"2"_s}});
    set(u"C2"_s, u"决算对比报告"_s, 7, {{u"a5"_s, u"资产"_s}, {u"a6"_s, u"元"_s}, {u"a1"_s, u"5"_s}});
    // The default-constructed QVariant stores a null, the empty year-end amount that the run has
    // to turn into 0.
    assets::test::InsertRow(db(), u"n_yearbbmxb"_s, {{u"comid"_s, u"C1"_s}, {u"sbnd"_s, u"2015"_s}, {u"sy_total"_s, QVariant()}});
    SumSubordinateUnits(db(), session, request());
    // Grouped by line number alone, both children would fall into one row with 1 + 12.60 = 13.60
    // under one of the two texts.
    ExpectRows(rows(u"select * from n_czb_gzbb where dwbm='S' and times='2015' and biaoshi='脱钩汇总分析表' and pxl=6"_s),
               {{{u"a1"_s, u"划转移交"_s}, {u"a2"_s, u"1.00"_s}}, {{u"a1"_s, u"转变用途"_s}, {u"a2"_s, u"12.60"_s}}});
    // Here a1 and a5 agree in kind and only the measure in a6 differs. Adding 2 万元 and 5 元 into 7
    // would be meaningless, so a6 has to be part of what keeps rows apart.
    ExpectRows(rows(u"select * from n_czb_gzbb where dwbm='S' and times='2015' and biaoshi='决算对比报告' and pxl=7"_s),
               {{{u"a6"_s, u"万元"_s}, {u"a1"_s, u"2.00"_s}}, {{u"a6"_s, u"元"_s}, {u"a1"_s, u"5.00"_s}}});
    EXPECT_EQ(db().scalar(u"select count(*) from n_yearbbmxb where sy_total is null"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"select sy_total from n_yearbbmxb where comid='C1'"_s).toDouble(), 0.0);
}

// The run has to replace the rows it wrote before. If it added to them, the second run would leave
// double rows or double figures.
TEST_F(SubordinateSummaryTest, ASecondRunWritesTheSameRows)
{
    SumSubordinateUnits(db(), session, request());
    // Taken without the unit and year used in the first test, so that the rows S itself received
    // are compared too.
    const QStringList first = annualworkbench::test::SummaryTableRows(db());
    SumSubordinateUnits(db(), session, request());
    EXPECT_EQ(annualworkbench::test::SummaryTableRows(db()), first);
}

TEST_F(SubordinateSummaryTest, AFigureThatIsNoNumberUnderAStrictSumStopsWithNothingChanged)
{
    // One spoiled cell per case. set is the biaoshi value stored in the table, while caption is
    // the name the message shows; they differ for adv_sy_hz1, which the operator sees under its
    // Chinese title.
    struct Case {
        const char *table;
        QString set;
        QString caption;
        QString unit;
        QString unitName;
        QString column;
    };
    const QList<Case> cases = {
        {"n_czb_gzbb", u"国有资产收益情况表"_s, u"国有资产收益情况表"_s, u"C2"_s, u"第二中学"_s, u"a3"_s},   // money
        {"n_czb_gzbb", u"财政对外投资情况表"_s, u"财政对外投资情况表"_s, u"C1"_s, u"第一中学"_s, u"a6"_s},   // decimal
        {"n_czb_gzbb", u"事业特殊财务情况表"_s, u"事业特殊财务情况表"_s, u"C1"_s, u"第一中学"_s, u"a18"_s},  // float
        {"n_gznb_sybb", u"adv_sy_hz1"_s, u"收益汇总表（收益总体情况）"_s, u"C2"_s, u"第二中学"_s, u"a4"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        // Seeded anew for each case, because a 12abc left from the case before could stop the run
        // first and name the wrong set. The choice of units is saved again after it.
        annualworkbench::test::SeedSummaryWorld(db());
        SaveCheckedUnits(db(), session, {u"C1"_s, u"C2"_s}, chosen);
        // The two tables name their unit column differently: dwbm in n_czb_gzbb, comid in
        // n_gznb_sybb.
        const QString unitColumn = QString::fromLatin1(c.table) == u"n_czb_gzbb"_s ? u"dwbm"_s : u"comid"_s;
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // unit and the set are bound. 12abc begins with digits on purpose: a lenient reading would
        // take it as 12 and go on.
        db().execute(u"update %1 set %2='12abc' where %3=? and biaoshi=?"_s.arg(QString::fromLatin1(c.table), c.column, unitColumn),
                     {c.unit, c.set});
        // Taken after the cell is spoiled, so that the spoiled cell itself does not count as a
        // change.
        const QStringList before = annualworkbench::test::SummaryTableRows(db());
        try {
            SumSubordinateUnits(db(), session, request());
            // Reached only when no Refusal was thrown; without it a run that summed past the bad
            // text would pass the try block silently.
            ADD_FAILURE() << "summed over 12abc";
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.message(), summarymsg::notANumber(c.caption, c.unitName, c.unit, u"12abc"_s));
        }
        // Sets handled before the bad figure was met may already have been written, so equality
        // here means that the whole run is undone, not just the failing set.
        EXPECT_EQ(annualworkbench::test::SummaryTableRows(db()), before);
    }
}

TEST_F(SubordinateSummaryTest, RefusesAReportingUnitAndAUnitOutOfTheOperatorsReach)
{
    const QStringList before = annualworkbench::test::SummaryTableRows(db());
    SubordinateSummaryRequest child = request();
    // C1 is a reporting unit with figures of its own, which a summary written into it would
    // replace.
    child.code = u"C1"_s;
    try {
        SumSubordinateUnits(db(), session, child);
        ADD_FAILURE() << "summed into a reporting unit";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), summarymsg::reportingUnit());
    }
    db().execute(u"insert into userright (code, userright, office) values (?, 'S', 'F')"_s, {session.CurUserID});
    db().execute(u"insert into hzfmb (dwdm, a7, a1, updwdm) values ('S', 'S', '教育局', 'TOP')"_s);
    // The session keeps its own list of barred units, so it has to be loaded again after the two
    // inserts; otherwise S would still count as within reach.
    session.loadBarredUnits(db());
    try {
        SumSubordinateUnits(db(), session, request());
        ADD_FAILURE() << "summed into a barred unit";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), UnitScope::outOfScopeText());
    }
    // The test's own hzfmb row is removed before the comparison, so that a difference can only
    // come from the two refused runs.
    db().execute(u"delete from hzfmb where dwdm='S'"_s);
    EXPECT_EQ(annualworkbench::test::SummaryTableRows(db()), before);
}

}  // namespace
