// The stocktaking gains and losses over a unit alone or with every unit below it: the lists of one
// register, their totals and printed list, and the detail table of all five registers.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "CheckTablesDb.h"
#include "core/data/Session.h"
#include "inventory/logic/GainLoss.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

// Seeds one small set of cards and runs the stocktaking reports over it, so the expected figures
// in the tests can be added up by hand from SetUp. The cards differ in status, register and unit:
// status 2 appears among the losses, 3 among the gains and 0 in neither. Most tests first turn a
// unit into the list of units it covers and pass that list, with the session's visible scope, to
// the report. The detail table differs in that it is first run into a scratch result, then read
// from it and ended. Changing a seeded price, status or unit therefore shifts totals in several
// tests at once.
class GainLossTest : public CheckTablesDb {
protected:
    void SetUp() override
    {
        CheckTablesDb::SetUp();
        // The lambda captures nothing, so add has to stay callable without the fixture object.
        // Every card has quantity 1, which makes a quantity total equal to the number of equipment
        // cards.
        const auto equipment = [](const char *no, const char *sign, const char *unit, double price, const char *specify = "") {
            add(u"apparatus"_s, {{"fixtureno", no}, {"classifyno", "3001"}, {"name", "电脑"}, {"specify", specify},
                                 {"units", "台"}, {"num", 1}, {"price", price}, {"sign", sign}, {"dwbm", unit}});
        };
        equipment("E1", "2", "U1", 100, "P4");
        equipment("E2", "2", "U1", 200, "P4");   // the same name and model: a line of its own
        equipment("E3", "3", "U1", 50);
        equipment("E4", "0", "U1", 999);
        equipment("E5", "2", "U2", 10);
        equipment("E6", "2", "U4", 1);            // three levels below U1
        add(u"house"_s, {{"code", "H1"}, {"name", "库房"}, {"buildarea", 30}, {"total", 3000}, {"state", "2"}, {"floor", 1}});
        add(u"clothing"_s, {{"code", "C1"}, {"name", "被子"}, {"num", 5}, {"price", 40}, {"total", 200}, {"state", "3"}});
        add(u"books"_s, {{"code", "B1"}, {"name", "辞典"}, {"num", 2}, {"price", 30}, {"total", 60}, {"state", "2"}});
        // Emptied first so that the U2 row is the only one; the test of covered units counts it
        // again and expects exactly 1.
        db().execute(u"delete from nydw"_s);
        assets::test::InsertRow(db(), u"nydw"_s, {{"name", "U2"}, {"bz", "第二中学"}});
    }

    // Reads the session member on each call, so a test that replaces the session gets the new
    // session's scope here.
    QStringList covered(const QString &unit, bool withSubunits)
    {
        return CoveredUnits(db(), session, session.unitScopeOfVisibleUnits(), unit, withSubunits);
    }
};

TEST_F(GainLossTest, TheBoxCoversTheUnitAndEveryLevelBelowIt)
{
    EXPECT_EQ(covered(u"U1"_s, false), QStringList{u"U1"_s});
    EXPECT_EQ(covered(u"U1"_s, true), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s, u"U4"_s}));
    EXPECT_EQ(covered(u"U3"_s, true), (QStringList{u"U3"_s, u"U4"_s}));
    // No chosen unit covers nothing, even with the units below asked for; it doesn't widen to all
    // units.
    EXPECT_TRUE(covered(QString(), true).isEmpty());
    // the summary units of the summary database are not touched
    EXPECT_EQ(count(u"nydw"_s, u"name='U2' and bz='第二中学'"_s), 1);
}

TEST_F(GainLossTest, AListHoldsTheCardsOfItsStatusAndTotalsThem)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QStringList all = covered(u"U1"_s, true);
    // E3 is a gain and E4 has status 0, so both stay out, while E6 is found only if the covered
    // list reaches down to U4.
    const QList<QVariantMap> losses = GainLossList(scope, GainLossCategory::Equipment, Stocktaking::Loss, all).rows(db());
    QStringList codes;
    for (const QVariantMap &row : losses)
        codes << row.value(u"code"_s).toString();
    EXPECT_EQ(codes, (QStringList{u"E1"_s, u"E2"_s, u"E5"_s, u"E6"_s}));
    // Four cards of quantity 1, and 100 + 200 + 10 + 1 = 311.
    const GainLossTotals totals = GainLossListTotals(db(), scope, GainLossCategory::Equipment, Stocktaking::Loss, all);
    EXPECT_DOUBLE_EQ(totals.num, 4);
    EXPECT_DOUBLE_EQ(totals.total, 311);
    EXPECT_EQ(GainLossList(scope, GainLossCategory::Equipment, Stocktaking::Gain, {u"U1"_s}).rows(db()).size(), 1);
    // a building's quantity is its floor area
    const QList<QVariantMap> houses = GainLossList(scope, GainLossCategory::Buildings, Stocktaking::Loss, {u"U1"_s}).rows(db());
    // An ASSERT, because first() on an empty list is undefined behaviour.
    ASSERT_EQ(houses.size(), 1);
    EXPECT_DOUBLE_EQ(houses.first().value(u"num"_s).toDouble(), 30);
    EXPECT_DOUBLE_EQ(houses.first().value(u"amount"_s).toDouble(), 3000);
}

TEST_F(GainLossTest, ThePrintedListEndsWithItsTotalsAndIsBlankWithoutRows)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QString text =
        GainLossListDocument(db(), scope, GainLossCategory::Equipment, Stocktaking::Loss, {u"U1"_s}).toPlainText();
    // Only U1 is asked for, so E5 and E6 drop out and the totals line reads 2 cards and 100 + 200
    // = 300.00.
    for (const QString &part : {u"有帐无物(盘亏)资产"_s, u"仪器设备类资产"_s, u"打印日期："_s, u"分类号"_s, u"E2"_s,
                                u"合计：   数量:2  合计金额:300.00"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // SetUp adds no furniture, so the heading still prints but the totals line must be missing.
    const QString empty =
        GainLossListDocument(db(), scope, GainLossCategory::Furniture, Stocktaking::Gain, {u"U1"_s}).toPlainText();
    EXPECT_TRUE(empty.contains(u"有物无帐(盘盈)资产"_s));
    EXPECT_FALSE(empty.contains(u"合计："_s));
}

TEST_F(GainLossTest, TheDetailTableHasALinePerCardLossesFirstAndTheTotalsLast)
{
    const ScratchRun run = RunGainLossTable(db(), session, session.unitScopeOfVisibleUnits(), {u"U1"_s}, {});
    QStringList lines;
    // The rows are compared in the order the list returns them, so the order is part of what is
    // tested.
    for (const QVariantMap &row : GainLossTableList(run).rows(db())) {
        QStringList cells{row.value(u"name"_s).toString(), row.value(u"units"_s).toString()};
        // The first pair of fields holds the gains, the second the losses. QString::number keeps
        // six significant digits by default, so a figure from a million up would turn into
        // exponent form.
        for (const char *f : {"pynum", "pytotal", "pknum", "pktotal"})
            cells << QString::number(row.value(QString::fromLatin1(f)).toDouble());
        lines << cells.join(u'|');
    }
    // Name and model are joined, as in 电脑 and P4. Clothing and books show the price, 40 and 30,
    // not the seeded total. The last line adds up gains 1 + 5 = 6 and 50 + 40 = 90, losses 1 + 1 +
    // 30 + 2 = 34 and 100 + 200 + 3000 + 30 = 3330.
    EXPECT_EQ(lines, (QStringList{u"电脑P4|台|0|0|1|100"_s, u"电脑P4|台|0|0|1|200"_s, u"库房|平方米|0|0|30|3000"_s,
                                  u"辞典|册|0|0|2|30"_s, u"电脑|台|1|50|0|0"_s, u"被子|套/件|5|40|0|0"_s,
                                  u"合 计：| |6|90|34|3330"_s}));
    const QString text = GainLossTableDocument(db(), run, u"U1"_s).toPlainText();
    for (const QString &part : {u"固定资产盘盈盘亏明细表"_s, u"填报单位：第一中学"_s, u"单位：元"_s, u"盘亏原因及处理意见"_s,
                                u"仓管员："_s, u"合 计："_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // Ended last, since both the rows and the document above are taken from this run.
    EndScratchRun(db(), run);
}

TEST_F(GainLossTest, ABarredUnitBelowIsLeftOut)
{
    // The session is replaced before any scope is taken from it; a scope fetched earlier would
    // belong to the old session.
    session = assets::test::SeedBarredUnitWorld(db(), session);
    add(u"apparatus"_s, {{"fixtureno", "BAR1"}, {"name", "禁区资产"}, {"num", 1}, {"price", 7}, {"sign", "2"},
                         {"dwbm", assets::test::kBarredUnit}});
    const QStringList all = covered(u"U1"_s, true);
    EXPECT_FALSE(all.contains(assets::test::kBarredUnit));
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // even named, its cards are not listed
    const QStringList named = all + QStringList{assets::test::kBarredUnit};
    for (const QVariantMap &row : GainLossList(scope, GainLossCategory::Equipment, Stocktaking::Loss, named).rows(db()))
        EXPECT_NE(row.value(u"code"_s).toString(), u"BAR1"_s);
    // The barred unit is named here too, so it is the scope that must keep its card out of the
    // table.
    const ScratchRun run = RunGainLossTable(db(), session, scope, named, {});
    EXPECT_FALSE(GainLossTableDocument(db(), run, u"U1"_s).toPlainText().contains(u"禁区"_s));
    EndScratchRun(db(), run);
    // Reached even when a check above fails, because EXPECT carries on; an ASSERT would return
    // before this cleanup.
    assets::test::ClearBarredUnitWorld(db());
}

}  // namespace

}  // namespace quorin::inventory::test
