// The asset analysis against a comparison account set, on the two small sets of ComparisonSetWorld:
// the unit comparison, each figure scheme's rows against figures worked by hand, the unit filter,
// the result filter, and comparison sets that cannot be read.

#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "Bounded.h"
#include "ComparisonSetWorld.h"
#include "annualworkbench/logic/AssetAnalysis.h"
#include "core/data/Refusal.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// Keeps two account sets side by side: the current one in the test database and the comparison set
// owned by world. A request takes its connection from the world that exists at that moment, so it
// has to be built again whenever the world is replaced.
class AssetAnalysisTest : public quorin::annualworkbench::test::AnnualWorkbenchDb {
protected:
    // The world is constructed from db(), so the base class has to open the database first.
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        world = std::make_unique<quorin::annualworkbench::test::ComparisonSetWorld>(db());
        world->seed();
    }
    void TearDown() override
    {
        // Taken down in the reverse order, while the database the world was built on still exists.
        world.reset();
        AnnualWorkbenchDb::TearDown();
    }
    // Compares 2015 with 2014 for all units; a test that wants fewer units or tighter limits
    // changes the returned copy.
    AnalysisRequest request(AnalysisScheme scheme) const
    {
        AnalysisRequest r;
        r.comparison = world->config();
        r.comparisonName = u"2014年套帐"_s;
        r.year = u"2015"_s;
        r.comparisonYear = u"2014"_s;
        r.scheme = scheme;
        r.allUnits = true;
        return r;
    }
    // Asks the session for the scope on each run, so rights loaded between two runs take effect in
    // the second.
    AnalysisReport run(const AnalysisRequest &r) const { return RunAssetAnalysis(db(), session.unitScopeOfVisibleUnits(), r); }

    std::unique_ptr<quorin::annualworkbench::test::ComparisonSetWorld> world;
};

// Columns 1 to 9 of a row, as texts.
QStringList AnalysisTexts(const QVariantList &row)
{
    QStringList out;
    for (int c = 1; c <= 9; ++c)
        out << row.value(c).toString();
    return out;
}

TEST_F(AssetAnalysisTest, TheUnitComparisonMatchesReportingUnitsBySerialAndCountsEveryRow)
{
    const AnalysisReport report = run(request(AnalysisScheme::Units));
    ASSERT_EQ(report.rows.size(), 3);
    // the short serials 01 and 02 and the summary unit 001 are left out
    EXPECT_EQ(AnalysisTexts(report.rows[0]), (QStringList{u"0、单位信息表"_s, u"001001"_s, u"A1"_s, u"相同单位"_s, u"甲校"_s,
                                                  u"甲校旧"_s, QString(), u"0"_s, QString()}));
    // The difference column tells the sides apart: 0 for a unit in both sets, 1 for one in the
    // current set alone and -1 for one in the comparison set alone. The name of the side that
    // lacks the unit stays empty.
    EXPECT_EQ(AnalysisTexts(report.rows[1]), (QStringList{u"0、单位信息表"_s, u"001002"_s, u"B1"_s, u"当年库多报单位"_s, u"乙校"_s,
                                                  QString(), QString(), u"1"_s, QString()}));
    EXPECT_EQ(AnalysisTexts(report.rows[2]), (QStringList{u"0、单位信息表"_s, u"001003"_s, u"C0"_s, u"对比库多报单位"_s, QString(),
                                                  u"丙校2014"_s, QString(), u"-1"_s, QString()}));
    EXPECT_EQ(report.rows[2][0].toInt(), 3);
    // The total takes in the units of both sets, each matched pair once: one in both, one extra
    // and one missing make 3.
    EXPECT_EQ(report.countsText, u"合计单位数：3  多报单位数：1少报单位数：1"_s);
    EXPECT_EQ(report.captions[5], u"单位名称[当年库]"_s);
    // The hidden columns are the two that this scheme leaves empty in the rows above.
    EXPECT_EQ(report.hiddenColumns, (QList<int>{7, 9}));
}

TEST_F(AssetAnalysisTest, TheOperatorsBarredUnitsStayOutOfBothSets)
{
    // Clears the operator's earlier rights, so B1 and C0 are the only units barred when the
    // session reads them again.
    db().execute(u"delete from userright where code=?"_s, {session.CurUserID});
    for (const char *unit : {"B1", "C0"})
        db().execute(u"insert into userright (code, userright, office) values (?, ?, 'F')"_s,
                     {session.CurUserID, QString::fromLatin1(unit)});
    session.loadBarredUnits(db());
    const AnalysisReport units = run(request(AnalysisScheme::Units));
    const AnalysisReport sheets = run(request(AnalysisScheme::ClosingAgainstClosing));
    // Cleans up before the first check, because a failing ASSERT_EQ leaves the test at once and
    // would skip a deletion placed at the end.
    db().execute(u"delete from userright where code=?"_s, {session.CurUserID});

    ASSERT_EQ(units.rows.size(), 1);
    // Column 3 means different things: here it holds the unit's own code, while in the figure
    // schemes it holds the serial, as in the loop below.
    EXPECT_EQ(units.rows[0][3].toString(), u"A1"_s);
    EXPECT_EQ(units.countsText, u"合计单位数：1  多报单位数：0少报单位数：0"_s);
    for (const QVariantList &row : sheets.rows)
        EXPECT_EQ(row[3].toString(), u"001001"_s);   // 丙校's sheet is C0's
    // Of the four lines of this scheme the three of 001001 remain; the line of 001003 is gone
    // although that unit is found in the comparison set alone, so the bar works on that side too.
    EXPECT_EQ(sheets.rows.size(), 3);
}

TEST_F(AssetAnalysisTest, EachFigureSchemeSetsItsColumnsSideBySidePerUnitAndLine)
{
    // 上年数, 本年数, 差额, 增长比率 of: 甲校 流动资产, 甲校 流动负债, 丙校 流动资产 (only there), 甲校 土地
    struct Case {
        AnalysisScheme scheme;
        QList<QStringList> figures;
    };
    // The growth is the difference over last year's figure in percent: 10 over 90 gives 11.11. The
    // scheme's name puts the current year first: OpeningAgainstClosing sets this year's opening
    // 100 against last year's closing 90. The fixed asset line has one total per year and so reads
    // 400 and 500 under each scheme.
    const QList<Case> cases = {
        {AnalysisScheme::OpeningAgainstClosing,
         {{u"90"_s, u"100"_s, u"10"_s, u"11.11"_s}, {u"40"_s, u"40"_s, u"0"_s, u"0.00"_s},
          {u"20"_s, u"0"_s, u"-20"_s, u"-100.00"_s}, {u"400"_s, u"500"_s, u"100"_s, u"25.00"_s}}},
        {AnalysisScheme::ClosingAgainstClosing,
         {{u"90"_s, u"150"_s, u"60"_s, u"66.67"_s}, {u"40"_s, u"60"_s, u"20"_s, u"50.00"_s},
          {u"20"_s, u"0"_s, u"-20"_s, u"-100.00"_s}, {u"400"_s, u"500"_s, u"100"_s, u"25.00"_s}}},
        {AnalysisScheme::OpeningAgainstOpening,
         {{u"80"_s, u"100"_s, u"20"_s, u"25.00"_s}, {u"50"_s, u"40"_s, u"-10"_s, u"-20.00"_s},
          {u"5"_s, u"0"_s, u"-5"_s, u"-100.00"_s}, {u"400"_s, u"500"_s, u"100"_s, u"25.00"_s}}},
    };
    // 项目类型, 序号, 单位编码, 单位名称, 项目名称: the same in every scheme; the unit only in the
    // comparison set is named as its year 2014 names it, its sheet kind by its own type (none: 企业)
    const QList<QStringList> lines = {
        {u"1、资产负债表--行政类"_s, u"1"_s, u"001001"_s, u"甲校"_s, u"流动资产"_s},
        {u"1、资产负债表--行政类"_s, u"30"_s, u"001001"_s, u"甲校"_s, u"流动负债"_s},
        {u"3、资产负债表--企业类"_s, u"1"_s, u"001003"_s, u"丙校2014"_s, u"流动资产"_s},
        {u"4、固定资产表"_s, u"1"_s, u"001001"_s, u"甲校"_s, u"土地"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.scheme));
        const AnalysisReport report = run(request(c.scheme));
        // Has to stop the test on a wrong count, as the loop reads the report's rows by index.
        ASSERT_EQ(report.rows.size(), lines.size());
        for (int r = 0; r < lines.size(); ++r) {
            EXPECT_EQ(report.rows[r][0].toInt(), r + 1);
            // Five fixed texts and the scheme's four figures make up the nine columns that
            // AnalysisTexts() returns.
            EXPECT_EQ(AnalysisTexts(report.rows[r]), lines[r] + c.figures[r]) << r;
        }
        EXPECT_TRUE(report.countsText.isEmpty());
        EXPECT_EQ(report.captions.mid(1, 9), (QStringList{u"项目类型"_s, u"序号"_s, u"单位编码"_s, u"单位名称"_s, u"项目名称"_s,
                                                          u"上年数"_s, u"本年数"_s, u"差额"_s, u"增长比率"_s}));
    }
}

TEST_F(AssetAnalysisTest, TheDetailSchemeComparesEachListsTotalsPerUnit)
{
    const AnalysisReport report = run(request(AnalysisScheme::DetailTotals));
    // Each list gives one line per measure. With nothing in the last year there is no base to
    // divide by, and the growth is shown as 0.00: the lettings go from 0 to 1 with a difference of
    // 1. Where there is a base the usual rule holds, 800 over 700 giving 114.29.
    const QList<QStringList> expected = {
        {u"5、房屋明细表"_s, u"1"_s, u"001001"_s, u"甲校"_s, u"数量"_s, u"1"_s, u"2"_s, u"1"_s, u"100.00"_s},
        {u"5、房屋明细表"_s, u"2"_s, u"001001"_s, u"甲校"_s, u"建筑面积"_s, u"80"_s, u"150"_s, u"70"_s, u"87.50"_s},
        {u"5、房屋明细表"_s, u"3"_s, u"001001"_s, u"甲校"_s, u"价值"_s, u"700"_s, u"1500"_s, u"800"_s, u"114.29"_s},
        {u"8、出租出借表"_s, u"1"_s, u"001001"_s, u"甲校"_s, u"出租条数"_s, u"0"_s, u"1"_s, u"1"_s, u"0.00"_s},
        {u"8、出租出借表"_s, u"2"_s, u"001001"_s, u"甲校"_s, u"年合同价值"_s, u"0"_s, u"12"_s, u"12"_s, u"0.00"_s},
        {u"8、出租出借表"_s, u"3"_s, u"001001"_s, u"甲校"_s, u"年收益"_s, u"0"_s, u"10"_s, u"10"_s, u"0.00"_s},
        {u"8、出租出借表"_s, u"4"_s, u"001001"_s, u"甲校"_s, u"当年未收益"_s, u"0"_s, u"2"_s, u"2"_s, u"0.00"_s},
    };
    ASSERT_EQ(report.rows.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(AnalysisTexts(report.rows[r]), expected[r]) << r;
}

TEST_F(AssetAnalysisTest, WithoutAllUnitsOnlyTheUnitsOfTheShownUnitsSerialAreCompared)
{
    AnalysisRequest r = request(AnalysisScheme::ClosingAgainstClosing);
    r.allUnits = false;
    r.unitSerial = u"001001"_s;
    QStringList units;
    for (const QVariantList &row : run(r).rows)
        units << row[3].toString();
    EXPECT_EQ(units, (QStringList{u"001001"_s, u"001001"_s, u"001001"_s}));

    // the serial is a pattern's start as typed, never a pattern of its own
    r.unitSerial = u"00_"_s;
    // In a LIKE pattern the underscore stands for any one character, so 00_ would find 001001 if
    // it were passed on as it is; the empty result shows that it is taken literally.
    EXPECT_TRUE(run(r).rows.isEmpty());
}

TEST_F(AssetAnalysisTest, TheFilterKeepsTheRowsMeetingEveryChoiceSet)
{
    // The differences of the four rows are 10, 0, -20 and 100, and the kept lists below follow
    // from these.
    const QList<QVariantList> rows = run(request(AnalysisScheme::OpeningAgainstClosing)).rows;
    struct Case {
        AnalysisFilter filter;
        QList<int> kept;
    };
    // A field that still shows its caption, such as 序号 or 备注, counts as not chosen, just as 全部
    // does. Serial and remark keep their captions here, so no case filters by them.
    const auto f = [](const QString &kind, const QString &item, const QString &difference, bool currentZero = false) {
        AnalysisFilter filter;
        filter.kind = kind;
        filter.item = item;
        filter.serial = u"序号"_s;
        filter.remark = u"备注"_s;
        filter.difference = difference;
        filter.currentZero = currentZero;
        return filter;
    };
    // The numbers kept are positions in rows, counted from 0, and not the running numbers of
    // column 0. Choices add up: the kind of 1、 finds rows 0 and 1, and >0 then drops row 1 with
    // its difference of 0.
    const QList<Case> cases = {
        {f(u"项目类型"_s, u"全部"_s, u"差额比对"_s), {0, 1, 2, 3}},   // nothing chosen
        {f(u"4、固定资产表"_s, u"项目名称"_s, u"差额比对"_s), {3}},
        {f(u"全部"_s, u"流动资产"_s, u"差额比对"_s), {0, 2}},
        {f(u"全部"_s, u"全部"_s, u"0"_s), {1}},
        {f(u"全部"_s, u"全部"_s, u"<0 || >0"_s), {0, 2, 3}},
        {f(u"全部"_s, u"全部"_s, u"<0"_s), {2}},
        {f(u"1、资产负债表--行政类"_s, u"全部"_s, u">0"_s), {0}},
        {f(u"全部"_s, u"全部"_s, u"差额比对"_s, true), {2}},   // 本年数=0
        {f(u"2、资产负债表--事业类"_s, u"全部"_s, u"差额比对"_s), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FilterAnalysisRows(rows, c.filter), c.kept) << c.filter.kind.toStdString() << " " << c.filter.item.toStdString()
                                                              << " " << c.filter.difference.toStdString();
}

TEST_F(AssetAnalysisTest, ASetThatCannotBeOpenedIsRefusedWithItsName)
{
    AnalysisRequest missing = request(AnalysisScheme::Units);
    // On SQLite the set is a file, so a longer path leads to nothing; on a server it is the name
    // of a database.
    if (db().engine() == db::Engine::SQLite)
        missing.comparison.database += u".gone"_s;
    else
        missing.comparison.database = u"quorin_no_such_set"_s;
    try {
        run(missing);
        // Reached only if the run returns without a refusal, which would otherwise let the test
        // pass unnoticed.
        FAIL() << "a missing set was read";
    } catch (const Refusal &e) {
        EXPECT_TRUE(e.message().contains(u"2014年套帐"_s)) << e.message().toStdString();
    }
}

// Sets built to cost or to run code of their own: a unit list that is a view over a cross join, a
// text past the budget, more rows than the budget, and on a server a column of a type of the set's
// own and a table under row security; each is refused naming the set, a file's within 100 MB and 2 s.
TEST_F(AssetAnalysisTest, HostileSetsAreRefusedWithinBounds)
{
    struct Case {
        const char *what;
        QStringList statements;
        // Left empty where the request's normal limits are to apply.
        std::function<void(ReadLimits &)> limit;
        QString says;
        // Set for statements that SQLite does not have, such as create domain; those cases are
        // passed over on that engine.
        bool serverOnly = false;
    };
    // Five copies of the table without a join condition give the fifth power of its rows: 10 rows
    // would become 100000. The columns carry the names of a unit list, so their names alone do not
    // give the view away.
    const QString join = u"select a.comid as dwdm, a.comid as a1, a.yl2, a.yl2 as a12, a.yl2 as a9, a.yl2 as tblx, "
                         "a.sb_year as nd from n_zcfzb a, n_zcfzb b, n_zcfzb c, n_zcfzb d, n_zcfzb e"_s;
    const QList<Case> cases = {
        {"a unit list of a cross join",
         {u"drop table hzfmb_nb"_s, u"create view hzfmb_nb as "_s + join},
         {},
         u"不是本程序的年报数据库"_s},
        {"a name past the text budget",
         {u"update hzfmb_nb set a1 = '"_s + QString(150, u'x') + u"'"_s},   // within the column's width
         [](ReadLimits &l) { l.textBytes = 256; },
         u"超出可读取的范围"_s},
        {"more units than the budget", {}, [](ReadLimits &l) { l.elements = 2; }, u"超出可读取的范围"_s},
        {"a column of a domain of the set's own",
         {u"create domain own_text as text"_s, u"alter table hzfmb_nb alter column tblx type own_text"_s},
         {},
         u"不是本程序的年报数据库"_s,
         true},
        {"a unit list under row security",
         {u"alter table hzfmb_nb enable row level security"_s},
         {},
         u"不是本程序的年报数据库"_s,
         true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        if (k.serverOnly && db().engine() == db::Engine::SQLite)
            continue;
        // A new set for each case, since the statements drop or alter its tables and the next case
        // must not inherit that.
        world = std::make_unique<quorin::annualworkbench::test::ComparisonSetWorld>(db());
        world->seed();
        for (const QString &sql : k.statements)
            world->other().execRaw(sql);
        // Built after the world was replaced, so that it points to the new set.
        AnalysisRequest r = request(AnalysisScheme::Units);
        // Calling an empty std::function would throw, and most cases have no limit of their own.
        if (k.limit)
            k.limit(r.limits);
        // Stays empty if the run is not refused, and then both checks below fail, so no separate
        // failure is needed.
        QString message;
        try {
            run(r);
        } catch (const Refusal &e) {
            message = e.message();
        }
        EXPECT_TRUE(message.contains(k.says)) << message.toStdString();
        EXPECT_TRUE(message.contains(u"2014年套帐"_s)) << message.toStdString();
        // the child process's bounds are those of a file; a server's work is bounded by its time-out
        if (db().engine() != db::Engine::SQLite)
            continue;
        // The same request runs a second time, now in a child process whose time and memory are
        // measured. The refusal is caught inside it and turned into a return code, which is how
        // the outcome gets back to this test.
        const quorin::test::BoundedRun bounded = quorin::test::runBounded([&] {
            try {
                run(r);
            } catch (const Refusal &) {
                return quorin::test::kBoundedRefused;
            }
            return quorin::test::kBoundedRead;
        });
        EXPECT_TRUE(bounded.refused()) << bounded.describe();
        EXPECT_TRUE(bounded.withinBounds()) << bounded.describe();
    }
}

}  // namespace
