// The prior year's figures from another account set, on a small set beside the test database (a
// SQLite file, or a schema of its own on PostgreSQL) holding the year before the report year and
// 2009: the finance set's two sheets, the bureau's balance sheet with a line summed of three and
// missing lines, the reporting units counted ten levels down, the source's answers, and sets that
// are refused without a cell changed.
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "PriorYearSet.h"
#include "core/data/Refusal.h"
#include "financereports/logic/PriorYearFigures.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;

const QString kPriorReportDate = u"2015-12-31"_s;   // the figures of 2014

class PriorYearFigures : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        set = std::make_unique<PriorYearSet>(db());
        set->seed();
        // what the grid held before: every cell the command may write, and one it may not
        for (int r = 5; r <= 16; ++r)
            for (int c : {3, 11, 12})
                grids[QString::fromLatin1(kAnalysisGrid)].texts.insert(QPoint(c, r), u"x"_s);
    }
    void TearDown() override
    {
        set.reset();
        FinanceReportsDb::TearDown();
    }
    PriorYearRequest request(PriorYearSource source) const
    {
        return {set->config(), u"2014年套帐"_s, u"P1"_s, kPriorReportDate, source, {}};
    }
    QStringList column(int c, int first, int last) const
    {
        QStringList texts;
        for (int r = first; r <= last; ++r)
            texts << grids.value(QString::fromLatin1(kAnalysisGrid)).text(c, r);
        return texts;
    }

    std::unique_ptr<PriorYearSet> set;
    ReportGrids grids;
};

TEST_F(PriorYearFigures, TheAnswerChoosesTheFinanceSetOnlyForOne)
{
    const QList<std::pair<QString, PriorYearSource>> cases = {
        {u"1"_s, PriorYearSource::FinanceSet},          {u" 1 "_s, PriorYearSource::FinanceSet},
        {u"2"_s, PriorYearSource::BureauBalanceSheet},  {u""_s, PriorYearSource::BureauBalanceSheet},
        {u"3"_s, PriorYearSource::BureauBalanceSheet},  {kPriorYearSourceDefault, PriorYearSource::BureauBalanceSheet},
    };
    for (const auto &[answer, source] : cases)
        EXPECT_EQ(PriorYearSourceOfAnswer(answer), source) << answer.toStdString();
}

// Each line from the column of the sheet that closes it as the analysis
// defines the lines: the asset sheet's total row (Z1-1, Z2-1) and the land of the fixed-asset
// sheet's (Z1-3, Z2-3); the other fixed assets and the other assets are the rests of the lines
// fetched (row 13: 3.5 − 0.25 − 4.5 − 5.5 − 6.5; row 15: 1.5 − 2.5 − 3.5 − 8.5).
TEST_F(PriorYearFigures, TheFinanceSetFillsBothBaseColumnsFromTheYearBeforeAndCountsTenLevelsDown)
{
    FetchPriorYearFigures(db(), request(PriorYearSource::FinanceSet), grids);
    // the administrative half ends on row 15: row 16 untouched
    EXPECT_EQ(column(3, 6, 16), (QStringList{u"1.50"_s, u"2.50"_s, u"3.50"_s, u"0.25"_s, u"4.50"_s, u"5.50"_s, u"6.50"_s,
                                             u"-13.25"_s, u"8.50"_s, u"-13.00"_s, u"x"_s}));
    EXPECT_EQ(column(12, 6, 16), (QStringList{u"101.50"_s, u"102.50"_s, u"103.50"_s, u"0.75"_s, u"104.50"_s, u"105.50"_s,
                                              u"106.50"_s, u"-213.75"_s, u"108.50"_s, u"110.50"_s, u"-323.50"_s}));
    // reporting units at or below P1: administrative P1, P2; institutions P3 and C1..C10 (C11 is
    // eleven levels down, P4 does not report, Q1 is elsewhere)
    EXPECT_EQ(column(3, 5, 5), QStringList{u"2"_s});
    EXPECT_EQ(column(12, 5, 5), QStringList{u"11"_s});
    // column 11 is neither written nor read
    EXPECT_EQ(column(11, 5, 16), QStringList(12, u"x"_s));
}

TEST_F(PriorYearFigures, AUnitWithoutTheSheetsRowGetsEmptyCellsAndItsCounts)
{
    set->other().execute(u"delete from n_czb_hzbb where biaoshi='Z1-1' and times='2014-12-31'"_s);
    FetchPriorYearFigures(db(), request(PriorYearSource::FinanceSet), grids);
    EXPECT_EQ(column(3, 6, 15), QStringList(10, QString()));
    EXPECT_EQ(column(12, 6, 6), QStringList{u"101.50"_s});
    EXPECT_EQ(column(3, 5, 5), QStringList{u"2"_s});
}

TEST_F(PriorYearFigures, TheBureauBalanceSheetGivesItsLinesInTenThousandYuan)
{
    FetchPriorYearFigures(db(), request(PriorYearSource::BureauBalanceSheet), grids);
    // row 6 line 1 (the first row of it), row 7 lines 2 + 3 + 7, row 8 line 9 missing, row 14
    // line 5 missing, row 15 the other assets, the rest of them; rows 9..13 and 16 untouched
    EXPECT_EQ(column(3, 6, 16), (QStringList{u"123.45"_s, u"6.00"_s, u"0.00"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s, u"x"_s,
                                             u"0.00"_s, u"117.45"_s, u"x"_s}));
    // row 6 line 38 + group 3 line 75; row 7 39 + 76; row 15 48 + the third amount of line 87 of
    // group 2; row 16 the other assets, the rest 15 − 2 − 0 − 0 − 7
    EXPECT_EQ(column(12, 6, 8), (QStringList{u"15.00"_s, u"2.00"_s, u"0.00"_s}));
    EXPECT_EQ(column(12, 14, 16), (QStringList{u"0.00"_s, u"7.00"_s, u"6.00"_s}));
    // the year's reporting units: administrative P1 and P2; others P3 and P5 (P6 does not report,
    // P7 is of 2013)
    EXPECT_EQ(column(3, 5, 5), QStringList{u"2"_s});
    EXPECT_EQ(column(12, 5, 5), QStringList{u"2"_s});
    EXPECT_EQ(column(11, 5, 16), QStringList(12, u"x"_s));
}

TEST_F(PriorYearFigures, TheReportDateChoosesTheYear)
{
    PriorYearRequest r = request(PriorYearSource::FinanceSet);
    r.reportDate = u"2010-12-31"_s;
    FetchPriorYearFigures(db(), r, grids);
    EXPECT_EQ(column(3, 6, 6), QStringList{u"9001.50"_s});
    EXPECT_EQ(column(12, 15, 15), QStringList{u"9010.50"_s});
}

TEST_F(PriorYearFigures, SetsThatCannotBeReadAreRefusedWithNoCellChanged)
{
    struct Case {
        const char *what;
        QStringList statements;
        PriorYearSource source;
        std::function<void(PriorYearRequest &)> change;
        QString says;
    };
    const QList<Case> cases = {
        {"no balance sheet", {u"drop table n_zcfzb"_s}, PriorYearSource::BureauBalanceSheet, {},
         u"该套帐中无2014年管理局年报数据！"_s},
        {"a view for the finance set",
         {u"drop table n_czb_hzbb"_s, u"create view n_czb_hzbb as select * from n_zcfzb"_s}, PriorYearSource::FinanceSet, {},
         u"不是本程序的年报数据库"_s},
        {"more rows than the budget", {}, PriorYearSource::FinanceSet,
         [](PriorYearRequest &r) { r.limits.elements = 3; }, u"超出可读取的范围"_s},
        {"no unit chosen", {}, PriorYearSource::FinanceSet, [](PriorYearRequest &r) { r.unit.clear(); },
         u"请先选择单位！"_s},
    };
    const ReportGrids before = grids;
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        set = std::make_unique<PriorYearSet>(db());
        set->seed();
        for (const QString &sql : k.statements)
            set->other().execRaw(sql);
        PriorYearRequest r = request(k.source);
        if (k.change)
            k.change(r);
        QString message;
        try {
            FetchPriorYearFigures(db(), r, grids);
        } catch (const Refusal &e) {
            message = e.message();
        }
        EXPECT_TRUE(message.contains(k.says)) << message.toStdString();
        EXPECT_EQ(grids.value(QString::fromLatin1(kAnalysisGrid)).texts, before.value(QString::fromLatin1(kAnalysisGrid)).texts);
    }
}

}  // namespace
}  // namespace quorin::financereports::test
