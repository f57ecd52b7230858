// The distribution of the cards in use over units (DistributionWorld.h): a row per unit of the
// unit library with the kinds it holds itself, the total row, the laid-out table, and the barred
// unit, which has no row and counts nowhere.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "DistributionWorld.h"
#include "TransferDb.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "statistics/logic/ResultTables.h"
#include "statistics/logic/UnitDistribution.h"

namespace quorin::statistics::test {

namespace {

using namespace Qt::StringLiterals;

class UnitDistribution : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedDistributionWorld(db());
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        assets::test::ClearBarredUnitWorld(db());
    }

    // Each row as "xh name figures...", the figures in column order.
    QStringList rowTexts(const ScratchRun &r) const
    {
        QStringList texts;
        for (const QVariantMap &row : DistributionList(r).rows(db())) {
            QStringList cells;
            for (const QString &f : DistributionFields())
                cells << (f == QStringLiteral("name") ? row.value(f).toString() : NumberText(RoundTo(row.value(f).toDouble(), 6)));
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }

    ScratchRun run;
};

TEST_F(UnitDistribution, ARowPerUnitOfWhatItHoldsItselfAndTheTotalRow)
{
    RunUnitDistribution(db(), session, session.unitScopeOfVisibleUnits(), HoldingsDistribution(), run);
    // equipment: A1 and its 600 accessory (A2 and the 400 accessory under base, A3 disposed, A4 not
    // accepted, the adjustment already in A1's price); furniture by its price, not its unit price;
    // buildings: the area of the card, the value of card and expansion; U12's cards on its own row
    // only, land, clothing, relics and animals on the row of the unit holding them
    EXPECT_EQ(rowTexts(run), (QStringList{
                                 u"1|第一中学|2|1600|10|2000|300|950000|0|0|0|0|1|150|0|0|2|5000|958750"_s,
                                 u"2|第一中学分校|1|3000|0|0|0|0|100|3000|0|0|0|0|0|0|0|0|6000"_s,
                                 u"3|第二中学|0|0|0|0|0|0|0|0|1000|80000|0|0|20|400|0|0|80400"_s,
                                 u"4| 合 计|3|4600|10|2000|300|950000|100|3000|1000|80000|1|150|20|400|2|5000|1045150"_s,
                             }));

    // figures are stored to the fen; the total row sums what the units hold, rounded once
    db().execute(QStringLiteral("update things set total=0.004 where code='T1'"));
    db().execute(QStringLiteral("insert into things (code,name,dwbm,num,total,state) values ('T2','柳树','U2',1,0.004,'0')"));
    RunUnitDistribution(db(), session, session.unitScopeOfVisibleUnits(), HoldingsDistribution(), run);
    const QList<QVariantMap> rows = DistributionList(run).rows(db());
    EXPECT_DOUBLE_EQ(rows.at(0).value(QStringLiteral("sxje")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(rows.at(3).value(QStringLiteral("sxje")).toDouble(), 0.01);

    // without a base row nothing is under a threshold
    db().execute(QStringLiteral("delete from base"));
    RunUnitDistribution(db(), session, session.unitScopeOfVisibleUnits(), HoldingsDistribution(), run);
    EXPECT_TRUE(rowTexts(run).first().startsWith(u"1|第一中学|3|2100|11|2500|"_s)) << rowTexts(run).first().toStdString();
}

TEST_F(UnitDistribution, AnEmptyUnitLibraryGivesTheTotalRowAlone)
{
    db().execute(QStringLiteral("delete from hzfmb"));
    RunUnitDistribution(db(), session, session.unitScopeOfVisibleUnits(), HoldingsDistribution(), run);
    EXPECT_EQ(rowTexts(run), QStringList{u"1| 合 计|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"_s});
}

TEST_F(UnitDistribution, ThePrintedTable)
{
    RunUnitDistribution(db(), session, session.unitScopeOfVisibleUnits(), HoldingsDistribution(), run);
    const report::LaidOutDocument doc =
        DistributionDocument(db(), run, session.CurUnitCode, u"资产按部门分布情况表"_s, u"（按使用部门汇总）"_s);
    EXPECT_EQ(doc.pageSizeMm, QSizeF(420, 297));
    const QString text = doc.toPlainText();
    for (const char *expected : {"资产按部门分布情况表", "（按使用部门汇总）", "单位：第一中学", "序号", "部门", "设备数量", "房屋建筑面积",
                                 "牲畜数量", "文物金额", "合计金额", "第一中学分校", "合 计", "1,045,150.00", "第.1.页", "打印时间："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The operator's barred unit BU, below U1, has no row, and its cards are in no row or total.
TEST_F(UnitDistribution, TheBarredUnitCountsNowhere)
{
    const Session barred = assets::test::SeedBarredUnitWorld(db(), session);
    db().execute(QStringLiteral("insert into apparatus (fixtureno,name,dwbm,num,price,sign) values ('BAR1','禁区设备','BU',1,7777,'0')"));
    db().execute(QStringLiteral("insert into relic (code,name,dwbm,num,total,state) values ('BAR2','禁区文物','BU',1,8888,'0')"));
    const assets::test::BarredUnitCase distribution{
        QStringLiteral("RunUnitDistribution"),
        [](const db::Database &d, const Session &s, const UnitScope &sc) {
            ScratchRun own;
            RunUnitDistribution(d, s, sc, HoldingsDistribution(), own);
            const QStringList texts = assets::test::TextsOf(d, DistributionList(own))
                + assets::test::TextsOf(DistributionDocument(d, own, s.CurUnitCode, u"资产按部门分布情况表"_s));
            DropScratchRun(d, own);
            return texts;
        },
        {}};
    assets::test::CheckBarredUnitCase(db(), barred, distribution, {QStringLiteral("apparatus"), QStringLiteral("relic"), QStringLiteral("hzfmb")});
    RunUnitDistribution(db(), barred, barred.unitScopeOfVisibleUnits(), HoldingsDistribution(), run);
    EXPECT_EQ(rowTexts(run).last(), u"4| 合 计|3|4600|10|2000|300|950000|100|3000|1000|80000|1|150|20|400|2|5000|1045150"_s);
}

}  // namespace

}  // namespace quorin::statistics::test
