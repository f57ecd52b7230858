// The runs over a unit tree: the unit nature of a subset, the regeneration of date D behind the
// operation password, and the level-by-level summary, whose parents equal their children's sums
// field by field while the rows of other dates and years stay as they were.
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/UnitTreeRuns.h"

namespace quorin::financereports::test {
namespace {

using assets::test::InsertRow;
using namespace Qt::StringLiterals;

// The own unit U1 (fmb) and three levels below it:
//   U1 > B1 > C1 > L1, L2
//             C2 > L3
//        B2 > L4
// and X1 > X2 outside the own unit's tree (X1's parent is no unit).
struct TreeUnit {
    const char *code;
    const char *parent;
    const char *a12;
};
const TreeUnit kTree[] = {{"B1", "U1", "0201"}, {"B2", "U1", "0201"}, {"C1", "B1", "0201"}, {"C2", "B1", "0101"},
                          {"L1", "C1", "0201"}, {"L2", "C1", "0101"}, {"L3", "C2", "0201"}, {"L4", "B2", "0301"},
                          {"X1", "ZZ", "0201"}, {"X2", "X1", "0201"}};
const QStringList kLeaves{u"L1"_s, u"L2"_s, u"L3"_s, u"L4"_s, u"X2"_s};
const QString kOtherDate = QStringLiteral("2012-12-31");

class UnitTreeRuns : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const char *t : {"fmb", "hzfmb", "n_czb_hzbb", "n_czb_gzbb", "shiydwgyzcqkb"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        InsertRow(db(), QStringLiteral("fmb"), {{"dwdm", "U1"}, {"a7", "U1"}, {"updwdm", "TOP"}, {"a1", "财政局"}});
        for (const TreeUnit &u : kTree)
            InsertRow(db(), QStringLiteral("hzfmb"), {{"dwdm", u.code}, {"a7", u.code}, {"updwdm", u.parent},
                                                      {"a1", QStringLiteral("单位") + QString::fromLatin1(u.code)},
                                                      {"a12", u.a12}});
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }

    // The rows of a table as texts, in a fixed order, for comparing before and after.
    QStringList rowsOf(const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        for (const QVariantMap &row : db().rows(sql, params)) {
            QStringList values;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                if (it.key() != u"id"_s)
                    values << it.key() + u'=' + it.value().toString();
            out << values.join(u';');
        }
        return out;
    }
};

// ---------------------------------------------------------------- the summary

// A leaf's figure n of sheet row (code, pxl): different for every unit, row and column.
double LeafFigure(int unit, int row, int n)
{
    return unit * 1000.25 + row * 10 + n;
}

class LevelSummaryTree : public UnitTreeRuns {
protected:
    void SetUp() override
    {
        UnitTreeRuns::SetUp();
        // the leaves' report sets of D and of another date, in two sheets' rows
        const QList<std::pair<QString, int>> rows{{u"Z1-1"_s, 8}, {u"Z2-1"_s, 9}, {u"Z2-3"_s, 12}};
        for (int u = 0; u < kLeaves.size(); ++u)
            for (int r = 0; r < rows.size(); ++r)
                for (const QString &date : {kReportDate, kOtherDate}) {
                    QVariantMap row{{"dwbm", kLeaves[u]}, {"times", date}, {"biaoshi", rows[r].first}, {"pxl", rows[r].second}};
                    for (int n = 1; n <= 26; ++n)
                        row.insert(u"f%1"_s.arg(n), LeafFigure(u + 1, r, n));
                    InsertRow(db(), QStringLiteral("n_czb_hzbb"), row);
                }
        // stale sums of parents: those of D are replaced, the other date's stay
        for (const char *parent : {"U1", "B1", "C1"})
            for (const QString &date : {kReportDate, kOtherDate})
                InsertRow(db(), QStringLiteral("n_czb_hzbb"),
                          {{"dwbm", parent}, {"times", date}, {"biaoshi", "Z1-1"}, {"pxl", 20}, {"f1", 999.0}});
        // the analysis reports of Y: texts with thousands commas, and one that is no number
        for (int u = 0; u < kLeaves.size(); ++u) {
            QVariantMap analysis{{"dwbm", kLeaves[u]}, {"times", u"2013"_s}, {"biaoshi", kAnalysisReport}, {"pxl", 6}};
            for (int k = 1; k <= 16; ++k)
                analysis.insert(u"a%1"_s.arg(k), u"%1"_s.arg(u + k));
            analysis.insert(u"a1"_s, u"1,000.50"_s);
            analysis.insert(u"a2"_s, u"—"_s);
            InsertRow(db(), QStringLiteral("n_czb_gzbb"), analysis);
            InsertRow(db(), QStringLiteral("n_czb_gzbb"),
                      {{"dwbm", kLeaves[u]}, {"times", u"2013"_s}, {"biaoshi", kComparisonReport}, {"pxl", 7},
                       {"a1", u"%1.25"_s.arg(u)}, {"a4", u"7"_s}, {"a9", u"3"_s}});
            InsertRow(db(), QStringLiteral("n_czb_gzbb"),
                      {{"dwbm", kLeaves[u]}, {"times", u"2012"_s}, {"biaoshi", kAnalysisReport}, {"pxl", 6}, {"a1", u"5"_s}});
            for (const QString &year : {u"2013"_s, u"2012"_s})
                InsertRow(db(), QStringLiteral("shiydwgyzcqkb"),
                          {{"f_id", kLeaves[u] + year}, {"f_dwbm", kLeaves[u]}, {"f_year", year}, {"renybzs", 10 + u},
                           {"zhicze", 1000.5 * (u + 1)}, {"cuzcj", 2.0}});
        }
    }

    double figure(const QString &unit, const QString &code, int pxl, int n, const QString &date = kReportDate)
    {
        return db().scalar(u"select f%1 from n_czb_hzbb where dwbm=? and times=? and biaoshi=? and pxl=?"_s.arg(n),
                           {unit, date, code, pxl})
            .toDouble();
    }
    QString cell(const QString &unit, const QString &kind, int pxl, int k)
    {
        return db().scalar(u"select a%1 from n_czb_gzbb where dwbm=? and times='2013' and biaoshi=? and pxl=?"_s.arg(k),
                           {unit, kind, pxl})
            .toString();
    }
    // What lies outside D and Y: every other row of the three tables.
    QStringList otherPeriods()
    {
        return rowsOf(u"select * from n_czb_hzbb where times<>? order by dwbm, biaoshi, pxl, times"_s, {kReportDate}) +
               rowsOf(u"select * from n_czb_gzbb where times<>'2013' order by dwbm, biaoshi, pxl, times"_s) +
               rowsOf(u"select * from shiydwgyzcqkb where f_year<>'2013' order by f_dwbm, f_year"_s);
    }
};

TEST_F(LevelSummaryTree, EachParentIsItsChildrensSumFieldByField)
{
    const QStringList before = otherPeriods();
    const LevelSummaryResult result = SumReportSetsByLevel(db(), scope(), kReportDate);
    // U1 at level 1, B1 and B2 at 2, C1 and C2 at 3, and X1 at 99
    EXPECT_EQ(result.parents, 6);
    EXPECT_EQ(result.levels, 4);

    const QMap<QString, QStringList> children{{u"C1"_s, {u"L1"_s, u"L2"_s}}, {u"C2"_s, {u"L3"_s}},
                                              {u"B2"_s, {u"L4"_s}},           {u"B1"_s, {u"C1"_s, u"C2"_s}},
                                              {u"U1"_s, {u"B1"_s, u"B2"_s}}, {u"X1"_s, {u"X2"_s}}};
    for (auto it = children.cbegin(); it != children.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        for (const auto &[code, pxl] : {std::pair{u"Z1-1"_s, 8}, std::pair{u"Z2-1"_s, 9}, std::pair{u"Z2-3"_s, 12}})
            for (int n = 1; n <= 26; ++n) {
                double sum = 0;
                for (const QString &child : it.value())
                    sum += figure(child, code, pxl, n);
                EXPECT_DOUBLE_EQ(figure(it.key(), code, pxl, n), sum) << code.toStdString() << " f" << n;
            }
        // nothing but the summed rows: the stale row 20 of D is gone
        EXPECT_EQ(count(u"n_czb_hzbb"_s, u"dwbm=? and times=?"_s, {it.key(), kReportDate}), 3);
    }
    // the own unit over the whole tree, worked by hand: leaves 1..4 (L1..L4) in row 0, f1
    EXPECT_DOUBLE_EQ(figure(u"U1"_s, u"Z1-1"_s, 8, 1), (1 + 2 + 3 + 4) * 1000.25 + 4 * 1);
    EXPECT_EQ(db().scalar(u"select dwname from n_czb_hzbb where dwbm='B1' and times=? and pxl=8"_s, {kReportDate}).toString(),
              u"单位B1"_s);
    EXPECT_EQ(db().scalar(u"select updwdm from n_czb_hzbb where dwbm='B1' and times=? and pxl=8"_s, {kReportDate}).toString(),
              u"U1"_s);
    EXPECT_EQ(otherPeriods(), before);
}

TEST_F(LevelSummaryTree, TheAnalysisReportsAndTheAppendixAreSummedUnderTheYear)
{
    const QStringList before = otherPeriods();
    SumReportSetsByLevel(db(), scope(), kReportDate);
    // U1 over L1..L4: a1 "1,000.50" each; a2 no number; a3 u+3, a5 u+5 for u = 0..3
    EXPECT_EQ(cell(u"U1"_s, kAnalysisReport, 6, 1), u"4002.00"_s);
    EXPECT_EQ(cell(u"U1"_s, kAnalysisReport, 6, 2), u"0.00"_s);
    EXPECT_EQ(cell(u"U1"_s, kAnalysisReport, 6, 3), u"18.00"_s);
    EXPECT_EQ(cell(u"U1"_s, kAnalysisReport, 6, 5), u"26.00"_s);
    EXPECT_EQ(cell(u"U1"_s, kAnalysisReport, 6, 8), QString());
    // the percentages: a5 in percent of a3, a13 of a11
    EXPECT_EQ(cell(u"U1"_s, kAnalysisReport, 6, 6), u"144.44"_s);
    EXPECT_EQ(cell(u"U1"_s, kAnalysisReport, 6, 14), u"%1"_s.arg(QString::number(58.0 * 100 / 50, 'f', 2)));
    EXPECT_EQ(cell(u"C1"_s, kComparisonReport, 7, 1), u"1.50"_s);
    EXPECT_EQ(cell(u"C1"_s, kComparisonReport, 7, 9), u"6.00"_s);
    EXPECT_EQ(cell(u"C1"_s, kComparisonReport, 7, 4), QString());

    const QVariantMap appendix = db().row(u"select * from shiydwgyzcqkb where f_dwbm='B1'"_s);
    EXPECT_EQ(appendix.value(u"f_year"_s).toString(), u"2013"_s);
    EXPECT_EQ(appendix.value(u"billdate"_s).toString(), kReportDate);
    EXPECT_EQ(appendix.value(u"chenglrq"_s).toString(), kReportDate);
    EXPECT_EQ(appendix.value(u"danwmc"_s).toString(), u"单位B1"_s);
    EXPECT_EQ(appendix.value(u"f_id"_s).toString().size(), 32);
    // B1 over L1, L2, L3 (u = 0, 1, 2)
    EXPECT_DOUBLE_EQ(appendix.value(u"renybzs"_s).toDouble(), 33);
    EXPECT_DOUBLE_EQ(appendix.value(u"zhicze"_s).toDouble(), 6003);
    EXPECT_DOUBLE_EQ(appendix.value(u"cuzcj"_s).toDouble(), 6);
    EXPECT_EQ(count(u"shiydwgyzcqkb"_s, u"f_dwbm='U1'"_s), 1);
    EXPECT_EQ(otherPeriods(), before);
}

TEST_F(LevelSummaryTree, ASecondRunReplacesTheFirstsSums)
{
    SumReportSetsByLevel(db(), scope(), kReportDate);
    const QStringList first = rowsOf(u"select biaoshi, pxl, times, dwbm, f1, f26 from n_czb_hzbb order by dwbm, biaoshi, pxl, times"_s);
    SumReportSetsByLevel(db(), scope(), kReportDate);
    EXPECT_EQ(rowsOf(u"select biaoshi, pxl, times, dwbm, f1, f26 from n_czb_hzbb order by dwbm, biaoshi, pxl, times"_s), first);
    EXPECT_EQ(count(u"shiydwgyzcqkb"_s, u"f_year='2013'"_s), 5 + 6);
}

// ---------------------------------------------------------------- the unit nature

TEST_F(UnitTreeRuns, TheNatureReachesTheSubsetAndNoOtherUnit)
{
    struct Case {
        const char *name;
        UnitNatureRequest request;
        QStringList set;
    };
    const Case cases[] = {
        {"全部下级", {u"B1"_s, true, {}, u"205.教育"_s}, {u"B1"_s, u"C1"_s, u"C2"_s, u"L1"_s, u"L2"_s, u"L3"_s}},
        {"选中的单位", {u"B1"_s, false, {u"L1"_s, u"L3"_s, u"X2"_s}, u"101.共产党机关"_s},
         {u"B1"_s, u"L1"_s, u"L3"_s, u"X2"_s}},
        {"仅单击的单位", {u"L4"_s, false, {}, u"301.企业"_s}, {u"L4"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"update hzfmb set hy='000'"_s);
        EXPECT_EQ(SetUnitNature(db(), scope(), c.request), c.set.size());
        QStringList set;
        for (const QVariantMap &row : db().rows(u"select dwdm from hzfmb where hy=? order by dwdm"_s, {c.request.nature}))
            set << row.value(u"dwdm"_s).toString();
        QStringList expected = c.set;
        expected.sort();
        EXPECT_EQ(set, expected);
        EXPECT_EQ(count(u"hzfmb"_s, u"hy='000'"_s), int(std::size(kTree)) - c.set.size());
    }
}

TEST_F(UnitTreeRuns, ANatureThatIsNoKindIsRefused)
{
    for (const QString &nature : {u""_s, u"999.其他"_s, u"教育"_s}) {
        try {
            SetUnitNature(db(), scope(), {u"B1"_s, true, {}, nature});
            ADD_FAILURE() << nature.toStdString();
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"请选择单位性质！"_s);
        }
    }
    EXPECT_EQ(count(u"hzfmb"_s, u"hy<>''"_s), 0);
    EXPECT_EQ(UnitNatureChoices(u"0101"_s).first(), u"101.共产党机关"_s);
    EXPECT_EQ(UnitNatureChoices(u"0201"_s).size(), 8);
    EXPECT_EQ(UnitNatureChoices(u"0301"_s), QStringList{u"301.企业"_s});
}

// ---------------------------------------------------------------- the regeneration

class Regeneration : public UnitTreeRuns {
protected:
    void SetUp() override
    {
        UnitTreeRuns::SetUp();
        SeedFinanceUnit(db());   // A1, an administrative unit with its balance sheet of D, cards ...
        db().execute(u"update hzfmb set updwdm='P' where dwdm='A1'"_s);
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "P"}, {"a7", "P"}, {"updwdm", "U1"}, {"a1", "主管局"}, {"a12", "0101"}});
        // A2 stores 9 rows of its balance sheet, A3 ten but has a unit row of the year
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "A2"}, {"a7", "A2"}, {"updwdm", "P"}, {"a1", "二"}, {"a12", "0101"}});
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "A3"}, {"a7", "A3"}, {"updwdm", "P"}, {"a1", "三"}, {"a12", "0101"}, {"nd", "2013"}});
        // ten rows of A1's balance sheet (it stores six), nine of A2's, ten of A3's
        for (int pxl = 30; pxl < 34; ++pxl)
            StoreTextRow(db(), u"A1"_s, u"行政资产负债表"_s, pxl, {{"a3", "0"}});
        for (const auto &[unit, rows] : {std::pair{u"A2"_s, 9}, std::pair{u"A3"_s, 10}})
            for (int pxl = 1; pxl <= rows; ++pxl)
                StoreTextRow(db(), unit, u"行政资产负债表"_s, pxl, {{"a3", "1"}});
        for (const QString &unit : {u"A1"_s, u"A2"_s, u"A3"_s})
            for (const QString &date : {kReportDate, kOtherDate})
                InsertRow(db(), u"n_czb_hzbb"_s, {{"dwbm", unit}, {"times", date}, {"biaoshi", "Z1-1"}, {"pxl", 40}, {"f1", 1.0}});
    }
};

TEST_F(Regeneration, RegeneratesTheDateOfEachUnitWithBalanceSheetsOnly)
{
    const QStringList otherDate = rowsOf(u"select * from n_czb_hzbb where times<>? order by dwbm"_s, {kReportDate});
    QStringList texts;
    const RegenerationResult result = RegenerateReportSets(
        db(), scope(), {u"P"_s, kReportDate, u"plowsuner"_s},
        [&texts](int, int, const QString &text) { texts << text; });
    EXPECT_EQ(result.regenerated, QStringList{u"A1"_s});
    EXPECT_EQ(result.candidates, 3);   // P, A1, A2: A3 has its unit row of the year
    EXPECT_EQ(texts, QStringList{u"正在生成分析数据1/3"_s});
    // A1's administrative sheets, rows total..last of each, in place of its stale row
    EXPECT_EQ(count(u"n_czb_hzbb"_s, u"dwbm='A1' and times=?"_s, {kReportDate}), 6 * 16);
    EXPECT_EQ(count(u"n_czb_hzbb"_s, u"dwbm='A1' and times=? and pxl=40"_s, {kReportDate}), 0);
    // its value of the fixed-asset sheet's row of 司法行政 (the generation's own test works it)
    EXPECT_GT(db().scalar(u"select f3 from n_czb_hzbb where dwbm='A1' and times=? and biaoshi='Z1-1' and pxl=19"_s,
                          {kReportDate}).toDouble(), 0);
    for (const QString &unit : {u"A2"_s, u"A3"_s})
        EXPECT_EQ(count(u"n_czb_hzbb"_s, u"dwbm=? and times=?"_s, {unit, kReportDate}), 1) << unit.toStdString();
    EXPECT_EQ(rowsOf(u"select * from n_czb_hzbb where times<>? order by dwbm"_s, {kReportDate}), otherDate);
    // the regenerated unit's analysis reports are stored with its set, for the summary to add up
    EXPECT_EQ(LoadAnalysisReports(db(), scope(), u"A1"_s, kReportDate).grids.value(QString::fromLatin1(kAnalysisGrid)).text(5, 9),
              u"1000000.00"_s);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A2' and biaoshi=?"_s, {kAnalysisReport}), 0);
}

TEST_F(Regeneration, AWrongPasswordOrABadNatureChangesNothing)
{
    const QStringList before = rowsOf(u"select * from n_czb_hzbb order by dwbm, times, biaoshi, pxl"_s);
    for (const QString &typed : {u""_s, u"plowsune"_s, u"plowsuner "_s}) {
        try {
            RegenerateReportSets(db(), scope(), {u"P"_s, kReportDate, typed});
            ADD_FAILURE() << typed.toStdString();
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), WrongOperationPasswordText());
        }
    }
    db().execute(u"update hzfmb set hy='9x' where dwdm='A1'"_s);
    try {
        RegenerateReportSets(db(), scope(), {u"P"_s, kReportDate, FinanceOperationPassword()});
        ADD_FAILURE() << "a nature that is no kind code";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"A1"_s)) << r.message().toStdString();
    }
    EXPECT_EQ(rowsOf(u"select * from n_czb_hzbb order by dwbm, times, biaoshi, pxl"_s), before);
}

}  // namespace
}  // namespace quorin::financereports::test
