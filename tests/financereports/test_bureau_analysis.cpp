// The bureau's annual analysis taken over for the report year 2013 on fixture rows: U1 with a
// report set of 2013-12-31 and a bureau analysis showing assets, U2 whose bureau line 6 shows 0.5
// (no analysis report, its second values carried), U3 whose shows nothing above 0.1; the reports
// of other periods untouched.
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "core/data/Refusal.h"
#include "financereports/logic/BureauAnalysis.h"

namespace quorin::financereports::test {
namespace {

using assets::test::InsertRow;
using namespace Qt::StringLiterals;

class BureauAnalysis : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const char *table : {"hzfmb", "n_czb_gzbb", "n_czb_hzbb"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        for (const char *unit : {"U1", "U2", "U3"})
            InsertRow(db(), u"hzfmb"_s, {{"dwdm", unit}, {"a7", unit}, {"a1", unit}, {"xx_1", "001"}});
        // U1's report set of the year: the administrative and institution subtotals, the staff's
        const auto set = [this](const char *sheet, int row, const QVariantMap &figures) {
            QVariantMap r = figures;
            r.insert(u"dwbm"_s, u"U1"_s);
            r.insert(u"biaoshi"_s, QString::fromLatin1(sheet));
            r.insert(u"times"_s, u"2013-12-31"_s);
            r.insert(u"pxl"_s, row);
            InsertRow(db(), u"n_czb_hzbb"_s, r);
        };
        // (the asset sheet's columns: 资产总额, 流动资产, 固定资产, 房屋, 车辆, 大型设备, the other
        // fixed assets, 对外投资 ...)
        set("Z1-1", 7, {{"f1", 900}, {"f2", 480}, {"f3", 400}, {"f4", 100}, {"f5", 53}, {"f6", 275}, {"f8", 20}});
        set("Z1-2", 8, {{"f1", 12}, {"f4", 10}, {"f5", 6}, {"f6", 1}, {"f7", 3}, {"f8", 2}});
        set("Z2-1", 7, {{"f1", 700}});

        bureau("U1", 6, {{"a1", "100"}, {"a2", "5"}, {"a3", "6"}, {"a4", "7"}, {"a5", "8"}, {"a6", "9"}, {"a7", "70.00"},
                         {"a9", "200"}, {"a10", "0"}, {"a11", "21"}, {"a12", "22"}, {"a13", "23"}, {"a14", "24"},
                         {"a15", "150.00"}, {"a19", "0"}});
        bureau("U1", 7, {{"a1", "1"}, {"a7", "11.00"}, {"a15", "12.00"}});
        bureau("U1", 16, {{"a1", "1"}, {"a7", "16.00"}, {"a15", "160.00"}});
        bureau("U1", 17, {{"a1", "x17"}});
        bureau("U2", 6, {{"a2", "0.5"}, {"a10", "0"}, {"a7", "1.00"}});
        bureau("U3", 6, {{"a2", "0"}, {"a10", "0"}, {"a19", "0.05"}, {"a7", "3.00"}});

        stored("U1", u"分析报告"_s, u"2013"_s, 5, "old");
        stored("U2", u"分析报告"_s, u"2013"_s, 5, "old");
        stored("U2", u"分析报告"_s, u"2013-12-31"_s, 5, "kept");
        stored("U1", u"决算对比报告"_s, u"2013-12-31"_s, 10, "old");
        stored("U1", u"决算对比报告"_s, u"2012"_s, 10, "kept");
    }
    void bureau(const char *unit, int pxl, const QVariantMap &cells)
    {
        QVariantMap r = cells;
        r.insert(u"dwbm"_s, QString::fromLatin1(unit));
        r.insert(u"dwname"_s, u"名称"_s + QString::fromLatin1(unit));
        r.insert(u"biaoshi"_s, u"资产汇总分析报告"_s);
        r.insert(u"times"_s, u"2013"_s);
        r.insert(u"pxl"_s, pxl);
        InsertRow(db(), u"n_czb_gzbb"_s, r);
    }
    void stored(const char *unit, const QString &kind, const QString &times, int pxl, const char *a2)
    {
        InsertRow(db(), u"n_czb_gzbb"_s, {{"dwbm", unit}, {"biaoshi", kind}, {"times", times}, {"pxl", pxl}, {"a2", a2}});
    }
    int count(const QString &where) const
    {
        return db().scalar(u"select count(*) from n_czb_gzbb where "_s + where).toInt();
    }
    QVariantMap row(const char *unit, const QString &kind, int pxl) const
    {
        return db().row(u"select * from n_czb_gzbb where dwbm=? and biaoshi=? and times='2013' and pxl=?"_s,
                        {QString::fromLatin1(unit), kind, pxl});
    }
};

TEST_F(BureauAnalysis, RebuildsTheYearsAnalysisReportsFromTheBureausFigures)
{
    const FetchedBureauAnalysis fetched = FetchBureauAnalysis(db(), session.unitScopeOfVisibleUnits(), u"2013-12-31"_s);
    EXPECT_EQ(fetched.analysisReports, 1);
    // U1's lines up to 16 under one identifier; U2's report of the year gone, the one under D kept
    EXPECT_EQ(count(u"biaoshi='分析报告' and times='2013' and dwbm='U1'"_s), 3);
    EXPECT_EQ(count(u"biaoshi='分析报告' and times='2013' and dwbm<>'U1'"_s), 0);
    EXPECT_EQ(count(u"biaoshi='分析报告' and times='2013-12-31' and dwbm='U2' and a2='kept'"_s), 1);
    EXPECT_EQ(db().scalar(u"select count(distinct vrk_guid) from n_czb_gzbb where biaoshi='分析报告' and times='2013'"_s).toInt(), 1);
    const QVariantMap line = row("U1", u"分析报告"_s, 6);
    const char *expected[] = {"100", "0", "100", "5", "6", "7", "8", "9", "200", "0", "200", "0", "21", "22", "23", "24"};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(line.value(u"a%1"_s.arg(k + 1)).toString(), QString::fromLatin1(expected[k])) << "a" << k + 1;
    EXPECT_EQ(line.value(u"dwname"_s).toString(), u"名称U1"_s);
}

// First values from U1's report set (administrative subtotal, institution subtotal; the other
// assets the rest of the assets: 700 of the institution's 700 on line 18), second values from the
// bureau where its line 6 shows more than 0.1 (U1, U2; line 18's administrative value 0), the
// differences; U1's comparison of 2012 untouched, its one under D replaced.
TEST_F(BureauAnalysis, RebuildsTheYearsComparisonsWithTheBureausSecondValues)
{
    const FetchedBureauAnalysis fetched = FetchBureauAnalysis(db(), session.unitScopeOfVisibleUnits(), u"2013-12-31"_s);
    EXPECT_EQ(fetched.comparisonReports, 3);
    for (const char *unit : {"U1", "U2", "U3"})
        EXPECT_EQ(count(u"biaoshi='决算对比报告' and times='2013' and dwbm='%1'"_s.arg(QString::fromLatin1(unit))), 15) << unit;
    EXPECT_EQ(db().scalar(u"select count(distinct vrk_guid) from n_czb_gzbb where biaoshi='决算对比报告' and times='2013'"_s).toInt(), 3);
    EXPECT_EQ(count(u"biaoshi='决算对比报告' and times='2013-12-31'"_s), 0);
    EXPECT_EQ(count(u"biaoshi='决算对比报告' and times='2012' and a2='kept'"_s), 1);

    const struct {
        const char *unit;
        int pxl;
        const char *a1, *a2, *a3, *a7, *a8, *a9;
    } cases[] = {
        {"U1", 5, "3.00", "", "3.00", "0.00", "", "0.00"},
        {"U1", 10, "900.00", "70.00", "830.00", "700.00", "150.00", "550.00"},
        {"U1", 11, "480.00", "11.00", "469.00", "0.00", "12.00", "-12.00"},
        {"U1", 12, "400.00", "", "400.00", "0.00", "", "0.00"},
        {"U1", 13, "100.00", "", "100.00", "0.00", "", "0.00"},
        {"U1", 17, "0.00", "", "0.00", "0.00", "", "0.00"},
        {"U1", 18, "", "0", "0.00", "700.00", "160.00", "540.00"},
        {"U2", 10, "0.00", "1.00", "-1.00", "0.00", "", "0.00"},
        {"U3", 10, "0.00", "", "0.00", "0.00", "", "0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " line " + std::to_string(c.pxl));
        const QVariantMap line = row(c.unit, u"决算对比报告"_s, c.pxl);
        const std::pair<const char *, const char *> cells[] = {{"a1", c.a1}, {"a2", c.a2}, {"a3", c.a3},
                                                               {"a7", c.a7}, {"a8", c.a8}, {"a9", c.a9}};
        for (const auto &[column, text] : cells)
            EXPECT_EQ(line.value(QString::fromLatin1(column)).toString(), QString::fromLatin1(text)) << column;
    }
}

TEST_F(BureauAnalysis, RefusesADateWithoutAYear)
{
    EXPECT_THROW(FetchBureauAnalysis(db(), session.unitScopeOfVisibleUnits(), u"13"_s), Refusal);
    EXPECT_EQ(count(u"biaoshi='分析报告' and times='2013'"_s), 2);
}

}  // namespace
}  // namespace quorin::financereports::test
