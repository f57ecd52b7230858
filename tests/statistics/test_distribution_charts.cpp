// The sums of the distribution charts on the distribution's world (DistributionWorld.h) with
// funding codes, building uses and rooms added: a table of charts, each with its bars in order.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "DistributionWorld.h"
#include "TransferDb.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "statistics/logic/DistributionCharts.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::statistics::test {

namespace {

using namespace Qt::StringLiterals;

class DistributionCharts : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedDistributionWorld(db());
        SeedChartRows(db());
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        assets::test::ClearBarredUnitWorld(db());
    }

    // The run's bars as "label=value".
    QStringList bars(const Session &s) const
    {
        QStringList texts;
        for (const DistributionBar &b : ChartBars(db(), s, run.id))
            texts << b.name + QLatin1Char('=') + NumberText(RoundTo(b.total, 6));
        return texts;
    }

    ScratchRun run;
};

TEST_F(DistributionCharts, EachChartSumsTheLiveCardsOfItsModeAndMeasure)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const struct {
        const char *name;
        std::function<void(ScratchRun &)> chart;
        QStringList expected;
    } cases[] = {
        // the first character of the code names the source; two codes of one source stay two bars;
        // a card without a code is a bar without a name; no threshold
        {"funding of equipment", [&](ScratchRun &r) { RunFundingChart(db(), session, scope, ChartAssets::Equipment, r); },
         {u"=3000"_s, u"教学=1000"_s, u"教学=100"_s}},
        {"funding of buildings", [&](ScratchRun &r) { RunFundingChart(db(), session, scope, ChartAssets::Buildings, r); },
         {u"财政拨款=900000"_s}},
        {"equipment by unit, value", [&](ScratchRun &r) {
             RunUnitChart(db(), session, scope, ChartAssets::Equipment, ChartMeasure::Value, {}, r);
         }, {u"第一中学=1100"_s, u"第一中学分校=3000"_s}},
        {"equipment by unit, pieces", [&](ScratchRun &r) {
             RunUnitChart(db(), session, scope, ChartAssets::Equipment, ChartMeasure::Quantity, {}, r);
         }, {u"第一中学=3"_s, u"第一中学分校=1"_s}},
        {"furniture by unit, value", [&](ScratchRun &r) {
             RunUnitChart(db(), session, scope, ChartAssets::Furniture, ChartMeasure::Value, {}, r);
         }, {u"第一中学=2500"_s}},
        {"buildings by unit, floor area", [&](ScratchRun &r) {
             RunUnitChart(db(), session, scope, ChartAssets::Buildings, ChartMeasure::Quantity, {}, r);
         }, {u"第一中学=300"_s}},
        // the rooms of the buildings held: a classroom of the building disposed of, or of one no card
        // holds, in no bar
        {"classrooms by unit, usable area", [&](ScratchRun &r) {
             RunUnitChart(db(), session, scope, ChartAssets::Rooms, ChartMeasure::UsableArea, u"教室"_s, r);
         }, QStringList{u"第一中学=50"_s}},
        {"classrooms by unit, floor area", [&](ScratchRun &r) {
             RunUnitChart(db(), session, scope, ChartAssets::Rooms, ChartMeasure::Quantity, u"教室"_s, r);
         }, QStringList{u"第一中学=60"_s}},
        {"rooms of no use chosen", [&](ScratchRun &r) {
             RunUnitChart(db(), session, scope, ChartAssets::Rooms, ChartMeasure::UsableArea, {}, r);
         }, {}},
        {"buildings by use, value", [&](ScratchRun &r) { RunUseChart(db(), session, scope, ChartMeasure::Value, r); },
         {u"教学=900000"_s}},
        {"buildings by use, floor area", [&](ScratchRun &r) { RunUseChart(db(), session, scope, ChartMeasure::Quantity, r); },
         {u"教学=300"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.chart(run);
        EXPECT_EQ(bars(session), c.expected);
    }
    EXPECT_EQ(RoomUseNames(db()), (QStringList{u"教室"_s, u"办公室"_s}));
    EXPECT_EQ(FundingSourceLabel(u"D01"_s), u"211经费"_s);
    EXPECT_EQ(FundingSourceLabel(u"Z9"_s), u"Z9"_s);
}

// The operator's barred unit BU, below U1, is in no bar.
TEST_F(DistributionCharts, TheBarredUnitCountsNowhere)
{
    const Session barred = assets::test::SeedBarredUnitWorld(db(), session);
    db().execute(QStringLiteral("insert into apparatus (fixtureno,name,dwbm,num,price,sign,outlay) values "
                                "('BAR1','禁区设备','BU',1,7777,'0','BAR')"));
    const assets::test::BarredUnitCase chart{
        QStringLiteral("RunUnitChart"),
        [](const db::Database &d, const Session &s, const UnitScope &sc) {
            ScratchRun own;
            RunUnitChart(d, s, sc, ChartAssets::Equipment, ChartMeasure::Value, {}, own);
            QStringList texts;
            for (const DistributionBar &b : ChartBars(d, s, own.id))
                texts << b.name << NumberText(b.total);
            RunFundingChart(d, s, sc, ChartAssets::Equipment, own);
            for (const DistributionBar &b : ChartBars(d, s, own.id))
                texts << b.name << NumberText(b.total);
            DropScratchRun(d, own);
            return texts;
        },
        {}, false};
    assets::test::CheckBarredUnitCase(db(), barred, chart, {QStringLiteral("apparatus"), QStringLiteral("hzfmb")});
}

}  // namespace

}  // namespace quorin::statistics::test
