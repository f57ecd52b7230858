// The idle-asset statistics on one small world (IdleCards.h): the eleven-class table of a clicked
// unit and the units below it as of a cut-off date, and the distribution over the units, whose
// codes 001 and 0010 share a beginning.

#include <gtest/gtest.h>

#include "IdleCards.h"
#include "RunAtOnce.h"
#include "Refusals.h"
#include "assets/intangible/logic/UnacceptedStatistics.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "industry/logic/IdleAssets.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::industry::test {

namespace {

class IdleAssets : public IdleWorld {
protected:
    UnitScope visible() const { return session.unitScopeOfVisibleUnits(); }
    ScratchRun run;
};

// "quantity/amount" of each row, the figures at six decimals.
QStringList figuresOf(const QList<QVariantMap> &rows, const QString &quantity, const QString &amount)
{
    QStringList figures;
    for (const QVariantMap &row : rows)
        figures << NumberText(RoundTo(row.value(quantity).toDouble(), 6)) + QLatin1Char('/')
                       + NumberText(RoundTo(row.value(amount).toDouble(), 6));
    return figures;
}

TEST_F(IdleAssets, ElevenClassTableOfTheClickedUnitAndTheUnitsBelowIt)
{
    const struct {
        const char *clicked;
        const char *asOf;
        QStringList units;     // what the click chooses
        QStringList figures;   // classes 01 to 11, then 其他: quantity (or area)/amount
        double total;
    } cases[] = {
        // 001 alone: 0010 is a unit of its own, not below 001; idle land in its row; the idle building
        // in the buildings row, not the building in use nor the construction projects; the
        // accessories add their 600 and 100 to their classes' amounts only; equipment and accessories
        // below the threshold count; the card of 2021 and the cards in use do not
        {"001", "2020-12-31", {"001"},
         {"100.5/8000", "200/40000", "2/1600", "0/0", "1/200", "0/0", "0/0", "0/0", "0/0", "11/5200", "10/410", "1/600"},
         56010},
        {"001", "2021-01-01", {"001"},
         {"100.5/8000", "200/40000", "3/2500", "0/0", "1/200", "0/0", "0/0", "0/0", "0/0", "11/5200", "10/410", "1/600"},
         56910},
        // the own unit: itself and both units below it
        {"U1", "2020-12-31", {"U1", "001", "0010"},
         {"120.5/10000", "280/56000", "2/1600", "4/1700", "1/200", "0/0", "0/0", "0/0", "0/0", "13/5300", "11/610", "1/600"},
         76010},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.clicked) + " " + c.asOf);
        const QStringList units = intangible::ChooseUnits(db(), session, visible(), QString::fromLatin1(c.clicked)).codes;
        EXPECT_EQ(units, c.units);
        const double total = intangible::RunElevenClassTable(db(), session, visible(), units, QString::fromLatin1(c.asOf), run,
                                                             IdleElevenClassTable());
        const QList<QVariantMap> rows = intangible::ElevenClassList(run).rows(db());
        EXPECT_EQ(figuresOf(rows, QStringLiteral("price"), QStringLiteral("total")), c.figures);
        ASSERT_EQ(rows.size(), 12);
        EXPECT_EQ(rows.first().value(QStringLiteral("classify")).toString(), QStringLiteral("01"));
        EXPECT_EQ(rows.last().value(QStringLiteral("name")).toString(), QStringLiteral("其他"));
        // the row of no class has a key of its own: the total row's empty one stays the total's
        EXPECT_EQ(rows.last().value(QStringLiteral("classify")).toString(), QStringLiteral("其他"));
        EXPECT_DOUBLE_EQ(total, c.total);
    }
    // nothing chosen yet
    EXPECT_EQ(quorin::test::RefusalOf([&] {
                  intangible::RunElevenClassTable(db(), session, visible(), {}, QStringLiteral("2020-12-31"), run,
                                                  IdleElevenClassTable());
              }).message(),
              QStringLiteral("请先选择单位"));

    // the printed table names the idle assets and prints the total under it
    const QStringList units = intangible::ChooseUnits(db(), session, visible(), QStringLiteral("001")).codes;
    const double total = intangible::RunElevenClassTable(db(), session, visible(), units, QStringLiteral("2020-12-31"), run,
                                                         IdleElevenClassTable());
    const QString text =
        intangible::ElevenClassDocument(db(), run, QStringLiteral("001"), total, IdleElevenClassTable().title).toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("闲置资产十一类统计表"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("未验收"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("56010"))) << text.toStdString();
}

TEST_F(IdleAssets, DistributionCountsEachUnitsOwnCardsByItsWholeCode)
{
    statistics::RunUnitDistribution(db(), session, visible(), IdleDistribution(), run);
    const QList<QVariantMap> rows = statistics::DistributionList(run).rows(db());
    const QStringList pairs{QStringLiteral("yq"), QStringLiteral("jj"), QStringLiteral("fw"), QStringLiteral("ts"),
                            QStringLiteral("td"), QStringLiteral("sx"), QStringLiteral("bf"), QStringLiteral("ww")};
    const struct {
        const char16_t *name;
        QStringList figures;   // equipment, furniture, buildings, books, land, animals and plants, clothing, relics
        double hj;
    } cases[] = {
        // equipment: 2 + the card of 2021 + the one of no class (the one under 500 left out), the
        // accessory's 600 in the amount only (the one under 500 left out); furniture under 100 left
        // out; the idle building, not the one in use nor the construction projects; land, animals
        // and plants, clothing and relics on their own unit's row
        {u"一分队", {"4/3100", "3/300", "200/40000", "10/200", "100.5/8000", "2/20", "4/40", "1/5000"}, 56660},
        // 0010's cards on its own row alone, equipment at the threshold itself counted
        {u"二分队", {"4/1700", "1/200", "80/16000", "0/0", "20/2000", "0/0", "0/0", "2/100"}, 20000},
        {u"第一中学", {"0/0", "0/0", "0/0", "0/0", "0/0", "0/0", "0/0", "0/0"}, 0},
    };
    ASSERT_EQ(rows.size(), 3);   // no total row
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QVariantMap &row = rows.at(i);
        EXPECT_EQ(row.value(QStringLiteral("name")).toString(), QString::fromUtf16(cases[i].name));
        QStringList figures;
        for (const QString &p : pairs)
            figures << figuresOf({row}, p + QStringLiteral("sl"), p + QStringLiteral("je")).first();
        EXPECT_EQ(figures, cases[i].figures);
        EXPECT_DOUBLE_EQ(row.value(QStringLiteral("hj")).toDouble(), cases[i].hj);
    }
}

TEST_F(IdleAssets, TwoWorkstationsRunningEitherStatisticAtOnceKeepTheirOwnRuns)
{
    const QStringList units = intangible::ChooseUnits(db(), session, visible(), QStringLiteral("U1")).codes;
    const QStringList table{"120.5/10000", "280/56000", "2/1600", "4/1700", "1/200", "0/0", "0/0",
                            "0/0",         "0/0",       "13/5300", "11/610", "1/600"};
    RunAtOnce(
        database(), session, otherSession(),
        [&](const db::Database &own, const Session &s, ScratchRun &r) {
            intangible::RunElevenClassTable(own, s, s.unitScopeOfVisibleUnits(), units, QStringLiteral("2020-12-31"), r,
                                            IdleElevenClassTable());
        },
        [&](const ScratchRun &r) {
            return figuresOf(intangible::ElevenClassList(r).rows(db()), QStringLiteral("price"), QStringLiteral("total"));
        },
        table, table);
    const QStringList distribution{"4/3100", "4/1700", "0/0"};   // equipment of each unit
    RunAtOnce(
        database(), session, otherSession(),
        [&](const db::Database &own, const Session &s, ScratchRun &r) {
            statistics::RunUnitDistribution(own, s, s.unitScopeOfVisibleUnits(), IdleDistribution(), r);
        },
        [&](const ScratchRun &r) {
            return figuresOf(statistics::DistributionList(r).rows(db()), QStringLiteral("yqsl"), QStringLiteral("yqje"));
        },
        distribution, distribution);
}

}  // namespace

}  // namespace quorin::industry::test
