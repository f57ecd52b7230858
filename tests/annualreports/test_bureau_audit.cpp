// The audit of the bureau's annual report tables: each rule and the balance-sheet formula on
// units and years built for the case, the flags they leave, and the listing rules' rows.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "BureauAuditRows.h"
#include "annualreports/logic/BureauAudit.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"

namespace quorin::annualreports::test {
namespace {

using namespace Qt::StringLiterals;

// Runs the audit's rules over asset rows in g_gdzcb and balance rows in g_zcfzb and compares what
// they leave behind. Flag rules and formulas write the cw column, "1" for a unit's year that
// fails, and return a list of the failures. Listing rules only select rows and, for some, a sum.
// Each case therefore seeds its tables, runs one rule, and then reads both the table and the
// returned outcome. The last test repeats the runs for an operator who is barred from some units.
class BureauAudit : public BureauDb {};

// The formula with the lines (row typed, checked) and operators to their right.
BalanceFormula Formula(const QString &total, const QList<FormulaLine> &lines, bool opening = true)
{
    // Lines beyond the given list keep their defaults, and the case that passes no lines relies on
    // those being unchecked. The list must not be longer than the formula's own array, of which
    // the preset case walks eleven lines.
    BalanceFormula f;
    f.opening = opening;
    f.totalRow = total;
    for (int k = 0; k < lines.size(); ++k)
        f.lines[k] = lines.at(k);
    return f;
}

// One flag run. The seed writes the rows, run executes the rule against them, and flagged holds
// the unit and year pairs expected both in the table and in the outcome's list, in the same order.
struct FlagCase {
    const char *name;
    std::function<void()> seed;
    std::function<AuditOutcome(const db::Database &, const Session &)> run;
    QString table;        // the table flagged
    QStringList flagged;  // "unit year"
};

QList<FlagCase> FlagCases()
{
    const QString gd = u"g_gdzcb"_s, zc = u"g_zcfzb"_s;
    // Wraps a rule so that it has the same signature as the formula cases. The rule is captured by
    // value because the returned function outlives this call.
    const auto rule = [](AuditRule r) { return [r](const db::Database &db, const Session &s) { return RunFlagRule(db, s, r); }; };
    return {
        {"100.004 + 0 - 0 reads 100.00 as the closing 100 does",
         [] {
             // Row 2 plus row 3 minus row 4 must equal row 5 after rounding to two decimals.
             // 100.004 becomes 100.00 and matches 100, while U2's closing 100.01 is one hundredth
             // off and is flagged.
             InsertAssetRows(u"U1"_s, u"2007"_s, {{2, 100.004}, {3, 0.0}, {4, 0.0}, {5, 100.0}});
             InsertAssetRows(u"U2"_s, u"2007"_s, {{2, 100.004}, {3, 0.0}, {4, 0.0}, {5, 100.01}});
             // every row missing or empty: 0 = 0
             InsertAssetRows(u"U3"_s, u"2007"_s, {{7, 1.0}, {2, std::nullopt}});
         },
         rule(AuditRule::OpeningPlusChanges), gd, {u"U2 2007"_s}},
        {"two years of one unit are checked and flagged apart",
         [] {
             // 50 + 10 - 5 = 55 agrees with row 5, so 2006 passes. 2007 gives 55 against a stored
             // 60 and is flagged without touching the other year.
             InsertAssetRows(u"U1"_s, u"2006"_s, {{2, 50.0}, {3, 10.0}, {4, 5.0}, {5, 55.0}});
             InsertAssetRows(u"U1"_s, u"2007"_s, {{2, 55.0}, {3, 0.0}, {4, 0.0}, {5, 60.0}});
             // a flag of an earlier run is cleared
             InsertAssetRows(u"U2"_s, u"2006"_s, {{2, 1.0}, {5, 1.0}}, u"1"_s);
         },
         rule(AuditRule::OpeningPlusChanges), gd, {u"U1 2007"_s}},
        {"the fixed-asset total is the sum of its six kinds",
         [] {
             // Row 14 is compared with the sum of the six rows after it: 50 and five times 10 make
             // 100 for U1, but 101 for U2, whose last kind is 11.
             InsertAssetRows(u"U1"_s, u"2007"_s,
                             {{14, 100.0}, {15, 50.0}, {20, 10.0}, {21, 10.0}, {28, 10.0}, {29, 10.0}, {30, 10.0}});
             InsertAssetRows(u"U2"_s, u"2007"_s,
                             {{14, 100.0}, {15, 50.0}, {20, 10.0}, {21, 10.0}, {28, 10.0}, {29, 10.0}, {30, 11.0}});
         },
         rule(AuditRule::TotalOfKinds), gd, {u"U2 2007"_s}},
        {"one of the three balance-sheet rows matching is enough, for each total",
         [] {
             // Each unit has 100 as opening and 120 as closing total. The two are looked for
             // separately in rows 9, 36 and 64, so U2's matching closing figure does not make up
             // for its missing opening. U3's 2008 closing zeroes match, but its openings 5, 6 and
             // 7 do not match 0.
             for (const QString &u : {u"U1"_s, u"U2"_s, u"U3"_s})
                 InsertAssetRows(u, u"2007"_s, {{2, 100.0}, {5, 120.0}});
             // opening found in row 36, closing in row 9
             InsertBalanceRows(u"U1"_s, u"2007"_s, {{9, 1.0, 120.0}, {36, 100.0, 0.0}, {64, 3.0, 4.0}});
             // the opening in none of the rows
             InsertBalanceRows(u"U2"_s, u"2007"_s, {{9, 99.0, 120.0}, {36, 98.0, 0.0}, {64, 97.0, 4.0}});
             // passes, and its flag from an earlier formula run goes
             InsertBalanceRows(u"U3"_s, u"2007"_s, {{64, 100.0, 120.0}}, u"1"_s);
             // a year without a fixed-asset table compares 0
             InsertBalanceRows(u"U3"_s, u"2008"_s, {{9, 5.0, 0.0}, {36, 6.0, 0.0}, {64, 7.0, 0.0}});
         },
         rule(AuditRule::SheetTotalsMatch), zc, {u"U2 2007"_s, u"U3 2008"_s}},
        {"a formula with an unchecked line and a \"-\" before the line after it",
         [] {
             // The checked lines give 100 - 30 = 70, which is U1's total row. U2 holds 130, the
             // result of adding instead of subtracting, and must be flagged. The 7 of the
             // unchecked row 2 enters neither result.
             InsertBalanceRows(u"U1"_s, u"2007"_s, {{1, 100.0, 0.0}, {2, 7.0, 0.0}, {3, 30.0, 0.0}, {10, 70.0, 0.0}});
             InsertBalanceRows(u"U2"_s, u"2007"_s, {{1, 100.0, 0.0}, {2, 7.0, 0.0}, {3, 30.0, 0.0}, {10, 130.0, 0.0}});
         },
         [](const db::Database &db, const Session &s) {
             // ComboBox1 stands in front of the unchecked second line and is not read
             return RunBalanceFormula(db, s, Formula(u"10"_s, {{true, u"1"_s, u"-"_s}, {false, u"2"_s, u"-"_s}, {true, u"3"_s, u"+"_s}}));
         },
         zc, {u"U2 2007"_s}},
        {"a preset on the closing amounts",
         [] {
             // 10 + 20 + 30 = 60 matches U1, and U2's 61 does not. The opening amounts are all 0
             // and would agree for both units, so U2 can be flagged only if the closing amounts
             // are compared.
             InsertBalanceRows(u"U1"_s, u"2007"_s, {{15, 0.0, 60.0}, {16, 0.0, 10.0}, {17, 0.0, 20.0}, {18, 0.0, 30.0}});
             InsertBalanceRows(u"U2"_s, u"2007"_s, {{15, 0.0, 61.0}, {16, 0.0, 10.0}, {17, 0.0, 20.0}, {18, 0.0, 30.0}});
         },
         [](const db::Database &db, const Session &s) {
             BalanceFormula f;
             for (FormulaLine &line : f.lines)
                 line = {true, u"99"_s, u"+"_s};
             f.opening = false;
             ApplyPreset(f, FormulaPresets().at(2));   // 行政单位负债合计: 15 = 16 + 17 + 18
             EXPECT_EQ(f.totalRow, u"15"_s);
             for (int k = 0; k < 11; ++k) {
                 EXPECT_EQ(f.lines[k].checked, k < 3) << k;
                 EXPECT_EQ(f.lines[k].row, k < 3 ? QString::number(16 + k) : k < 8 ? QString() : u"99"_s) << k;
             }
             return RunBalanceFormula(db, s, f);
         },
         zc, {u"U2 2007"_s}},
        {"a formula with no line checked flags every year whose total row is not zero",
         [] {
             // Without a checked line the sum is 0, so U1's zero total passes and U2's 5 is
             // flagged.
             InsertBalanceRows(u"U1"_s, u"2007"_s, {{20, 0.0, 0.0}});
             InsertBalanceRows(u"U2"_s, u"2007"_s, {{20, 5.0, 0.0}});
         },
         [](const db::Database &db, const Session &s) { return RunBalanceFormula(db, s, Formula(u"20"_s, {})); }, zc, {u"U2 2007"_s}},
    };
}

TEST_F(BureauAudit, FlagsTheUnitYearsThatDoNotAddUp)
{
    for (const FlagCase &c : FlagCases()) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied whichever one the case flags, as a rule may read the asset rows
        // to judge the balance rows.
        db().execute(u"delete from g_gdzcb"_s);
        db().execute(u"delete from g_zcfzb"_s);
        c.seed();
        const AuditOutcome outcome = c.run(db(), session);
        // The year column has a different name in each table, so the helper has to be told which
        // one to read.
        const QString year = c.table == u"g_gdzcb"_s ? u"gbyear"_s : u"zbyear"_s;
        EXPECT_EQ(FlaggedYears(db(), c.table, year), c.flagged);
        // every other row of the table was cleared
        EXPECT_EQ(count(c.table, u"coalesce(cw,'') not in ('0','1')"_s), 0);
        // The returned list must name the same years as the flags in the table, and in the same
        // order.
        QStringList listed;
        for (const QVariantMap &r : outcome.list.rows(db()))
            listed << r.value(u"单位代码"_s).toString() + u" "_s + r.value(u"年度"_s).toString();
        EXPECT_EQ(listed, c.flagged);
    }
}

TEST_F(BureauAudit, ReportsProgressOverTheUnits)
{
    InsertAssetRows(u"U1"_s, u"2006"_s, {{2, 1.0}});
    InsertAssetRows(u"U1"_s, u"2007"_s, {{2, 1.0}});
    InsertAssetRows(u"U2"_s, u"2007"_s, {{2, 1.0}});
    QList<QPair<int, int>> seen;
    const AuditOutcome outcome =
        RunFlagRule(db(), session, AuditRule::OpeningPlusChanges, [&](int checked, int units) { seen.append({checked, units}); });
    EXPECT_EQ(outcome.units, 2);
    // U1's two years count as one unit, so the total is 2. With so few units the callback runs
    // just at the start and at the end, with no call for the first unit alone.
    EXPECT_EQ(seen, (QList<QPair<int, int>>{{0, 2}, {2, 2}}));
}

TEST_F(BureauAudit, ListingRulesTakeAWholeRowNumberAndTheNameAsTyped)
{
    InsertAssetRows(u"U1"_s, u"2007"_s, {{1, 3.5}, {7, 2.25}});
    InsertAssetRows(u"U2"_s, u"2007"_s, {{1, std::nullopt}, {7, 1.0}});
    // The names differ so that a wildcard would show: if "%" in a typed "50%" matched freely, both
    // 其他50%资产 and 其他500资产 would be found. The missing amounts on either side let the opening and
    // closing rules select different units.
    InsertBalanceRows(u"U1"_s, u"2007"_s, {{12, 4.0, std::nullopt, u"其他50%资产"_s}});
    InsertBalanceRows(u"U2"_s, u"2007"_s, {{12, std::nullopt, 6.0, u"其他500资产"_s}});
    InsertBalanceRows(u"U3"_s, u"2007"_s, {{12, 1.0, 2.0, QString()}});
    // An empty refusal means that the rule must run, otherwise the text is the message expected
    // and units and sum are not looked at.
    struct Case {
        AuditRule rule;
        QString row;
        QString name;
        QString refusal;
        QStringList units;   // listed, in order
        QString sum;         // the sum shown, where the rule sums
    };
    // The asset row, opening and closing rules list units that have the figure, and sum it: row 7
    // gives 2.25 + 1 = 3.25, the openings 4 + 1 = 5, the closings 6 + 2 = 8. A missing amount
    // leaves its unit out. Blanks around a row number are ignored, while a fraction, words or
    // extra SQL text are refused. NameLacks passes over U3, which has no name at all.
    const QList<Case> cases{
        {AuditRule::FirstRowFilled, {}, {}, {}, {u"U1"_s}, {}},
        {AuditRule::AssetRowEmpty, u" 7 "_s, {}, {}, {u"U1"_s, u"U2"_s}, u"3.25"_s},
        {AuditRule::AssetRowEmpty, u"8"_s, {}, {}, {}, {}},
        {AuditRule::OpeningEmpty, u"12"_s, {}, {}, {u"U1"_s, u"U3"_s}, u"5"_s},
        {AuditRule::ClosingEmpty, u"12"_s, {}, {}, {u"U2"_s, u"U3"_s}, u"8"_s},
        {AuditRule::NameEmpty, u"12"_s, {}, {}, {u"U3"_s}, {}},
        // "%" of the typed name is the character itself; an empty name lists every named row
        {AuditRule::NameContains, u"12"_s, u"50%"_s, {}, {u"U1"_s}, {}},
        {AuditRule::NameContains, u"12"_s, {}, {}, {u"U1"_s, u"U2"_s}, {}},
        {AuditRule::NameLacks, u"12"_s, u"50%"_s, {}, {u"U2"_s}, {}},
        {AuditRule::AssetRowEmpty, u"12.5"_s, {}, u"特殊行行号必须为数值!"_s, {}, {}},
        {AuditRule::NameContains, u"第七行"_s, u"x"_s, u"特殊行行号必须为数值!"_s, {}, {}},
        {AuditRule::OpeningEmpty, u"1 or 1=1"_s, {}, u"特殊行行号必须为数值!"_s, {}, {}},
        {AuditRule::ClosingEmpty, u"  "_s, {}, u"不能为空!请重新特殊行行号!"_s, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((u"rule %1, row '%2'"_s.arg(int(c.rule)).arg(c.row)).toStdString());
        try {
            const AuditOutcome outcome = RunListingRule(db(), session, c.rule, c.row, c.name);
            // This fails when a case that should be refused returns normally. In the other
            // direction, an unexpected refusal fails in the handler, where its message meets an
            // empty text.
            EXPECT_TRUE(c.refusal.isEmpty());
            QStringList units;
            for (const QVariantMap &r : outcome.list.rows(db()))
                units << r.value(u"单位代码"_s).toString();
            EXPECT_EQ(units, c.units);
            EXPECT_EQ(outcome.sum, c.sum);
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.refusal);
        }
    }
    // no listing rule touches a flag
    EXPECT_EQ(count(u"g_zcfzb"_s, u"cw='1'"_s) + count(u"g_gdzcb"_s, u"cw='1'"_s), 0);
}

TEST_F(BureauAudit, AFormulaWithABadRowChangesNoFlag)
{
    // The flag is set beforehand, so the count at the end can tell whether a refused run left it
    // in place.
    InsertBalanceRows(u"U1"_s, u"2007"_s, {{1, 5.0, 5.0}}, u"1"_s);
    for (const auto &[formula, field] :
         {std::pair{Formula(u"1"_s, {{true, u"2"_s, u"+"_s}, {true, u"abc"_s, u"+"_s}}), u"h2"_s},
          std::pair{Formula(u"一"_s, {{true, u"2"_s, u"+"_s}}), u"hj1"_s}}) {
        try {
            RunBalanceFormula(db(), session, formula);
            // Reached only if the formula was accepted, which would otherwise let the case pass
            // without a check.
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"特殊行行号必须为数值!"_s);
            // The refusal also carries the field at fault: h2 for the second line, hj1 for the
            // total row.
            EXPECT_EQ(r.field(), field);
        }
    }
    EXPECT_EQ(count(u"g_zcfzb"_s, u"cw='1'"_s), 1);
}

TEST_F(BureauAudit, TheDetailShowsTheStoredFiguresOfTheYear)
{
    InsertAssetRows(u"U1"_s, u"2006"_s, {{2, 1.0}, {3, 1.0}, {4, 1.0}, {5, 1.0}});
    InsertAssetRows(u"U1"_s, u"2007"_s, {{2, 100.004}, {3, std::nullopt}, {4, 0.5}, {5, 100.01}});
    // The first four values are the stored figures, unrounded and with 0 for the missing one. The
    // fifth is calculated: 100.004 + 0 - 0.5 = 99.504, shown as 99.50. The 2006 rows hold
    // different figures, so mixing up the years would show.
    EXPECT_EQ(AuditDetailValues(db(), session, AuditRule::OpeningPlusChanges, u"U1"_s, u"2007"_s),
              (QStringList{u"100.004"_s, u"0"_s, u"0.5"_s, u"100.01"_s, u"99.50"_s}));
    // None of the rows this rule reads exist for the unit, so its seven figures, the total and six
    // kinds, all read 0. A listing rule has no detail and gives an empty list.
    EXPECT_EQ(AuditDetailValues(db(), session, AuditRule::TotalOfKinds, u"U1"_s, u"2007"_s), QStringList(7, u"0"_s));
    EXPECT_TRUE(AuditDetailValues(db(), session, AuditRule::AssetRowEmpty, u"U1"_s, u"2007"_s).isEmpty());
}

TEST_F(BureauAudit, LeavesTheUnitsTheOperatorIsBarredFromAsTheyAre)
{
    // U2 is barred, and U3 with it as it hangs below U2 in the bureau's tree; U1 and U2 fail every
    // flag run, U3 and U4 pass with a flag of an earlier run
    unit(u"U1"_s, {}, u"U1单位"_s, u"1"_s);
    unit(u"U2"_s, {}, u"U2单位"_s, u"1"_s);
    unit(u"U3"_s, u"U2"_s, u"U3单位"_s);
    unit(u"U4"_s, {}, u"U4单位"_s, u"1"_s);
    bar(u"U2"_s);
    // Seeding is repeated before each run because a run rewrites the flags. U1 and U2 fail all
    // three checks: 100 against 101, 100 against 99 in row 9, and row 9 not equal to row 1. U3 and
    // U4 agree everywhere but start with a flag.
    const auto seed = [] {
        db().execute(u"delete from g_gdzcb"_s);
        db().execute(u"delete from g_zcfzb"_s);
        for (const QString &u : {u"U1"_s, u"U2"_s}) {
            InsertAssetRows(u, u"2007"_s, {{2, 100.0}, {5, 101.0}});
            InsertBalanceRows(u, u"2007"_s, {{1, 100.0, 100.0}, {9, 99.0, 99.0}});
        }
        for (const QString &u : {u"U3"_s, u"U4"_s}) {
            InsertAssetRows(u, u"2007"_s, {{2, 100.0}, {5, 100.0}}, u"1"_s);
            InsertBalanceRows(u, u"2007"_s, {{1, 100.0, 100.0}, {9, 100.0, 100.0}}, u"1"_s);
        }
    };
    // The year column is kept beside the table because the two tables name it differently.
    struct Run {
        const char *name;
        QString table;
        QString year;
        std::function<AuditOutcome()> run;
    };
    const QList<Run> runs{
        {"opening + changes", u"g_gdzcb"_s, u"gbyear"_s, [&] { return RunFlagRule(db(), session, AuditRule::OpeningPlusChanges); }},
        {"the sheets' totals", u"g_zcfzb"_s, u"zbyear"_s, [&] { return RunFlagRule(db(), session, AuditRule::SheetTotalsMatch); }},
        {"a formula", u"g_zcfzb"_s, u"zbyear"_s,
         [&] { return RunBalanceFormula(db(), session, Formula(u"9"_s, {{true, u"1"_s, u"+"_s}})); }},
    };
    for (const Run &r : runs) {
        SCOPED_TRACE(r.name);
        seed();
        const AuditOutcome outcome = r.run();
        // Only U1 and U4 are counted, as the two barred units are left out before the check.
        EXPECT_EQ(outcome.units, 2);
        // U2's rows are not flagged, U3's flag stays
        EXPECT_EQ(FlaggedYears(db(), r.table, r.year), (QStringList{u"U1 2007"_s, u"U3 2007"_s}));
        // The table still holds U3's old flag, but the returned list must not show a barred unit,
        // so it names U1 alone.
        QStringList listed;
        for (const QVariantMap &row : outcome.list.rows(db()))
            listed << row.value(u"单位代码"_s).toString();
        EXPECT_EQ(listed, QStringList{u"U1"_s});
    }

    seed();
    // The sums cover only the units the operator may see: 100 + 100 = 200 for asset row 2 and 99 +
    // 100 = 199 for the closing amounts of row 9. Searching names gives no sum.
    for (const auto &[rule, row, sum] : {std::tuple{AuditRule::AssetRowEmpty, u"2"_s, u"200"_s},
                                         std::tuple{AuditRule::ClosingEmpty, u"9"_s, u"199"_s},
                                         std::tuple{AuditRule::NameContains, u"9"_s, QString()}}) {
        SCOPED_TRACE(int(rule));
        const AuditOutcome outcome = RunListingRule(db(), session, rule, row, u"项目"_s);
        QStringList listed;
        for (const QVariantMap &r : outcome.list.rows(db()))
            listed << r.value(u"单位代码"_s).toString();
        EXPECT_EQ(listed, (QStringList{u"U1"_s, u"U4"_s}));
        EXPECT_EQ(outcome.sum, sum);
    }
    // a barred unit's figures read as those of a unit without rows
    EXPECT_EQ(AuditDetailValues(db(), session, AuditRule::OpeningPlusChanges, u"U1"_s, u"2007"_s),
              (QStringList{u"100"_s, u"0"_s, u"0"_s, u"101"_s, u"100.00"_s}));
    // U3 has 100 stored in rows 2 and 5, yet nothing of it comes through: the parts read 0, the
    // closing figure is blank and the calculated one is 0.00.
    EXPECT_EQ(AuditDetailValues(db(), session, AuditRule::OpeningPlusChanges, u"U3"_s, u"2007"_s),
              (QStringList{u"0"_s, u"0"_s, u"0"_s, QString(), u"0.00"_s}));
}

}  // namespace
}  // namespace quorin::annualreports::test
