// The other-asset disposal query on both engines: a kind's disposals with their totals, and the
// undo of a whole and of a partial disposal.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "assets/other/logic/OtherDisposalQuery.h"
#include "core/util/Text.h"

namespace quorin::other::test {

namespace {

class OtherDisposalQuery : public OtherDb {
protected:
    int dispose(OtherAsset kind, int id, int count)
    {
        assets::DisposalInput i;
        i.manner = QStringLiteral("报损");
        i.optiondate = QStringLiteral("2024-05-06");
        const QVariantMap card = *LoadPickedOther(db(), session.unitScopeWithSubunits(db()), kind, id);
        return DisposeOther(db(), session, session.unitScopeWithSubunits(db()), kind, card, count,
                            ProposedOtherAmount(card, count), i);
    }
    QString state(const QString &table, int id) const
    {
        return SqlText(db().scalar(QStringLiteral("select state from %1 where id=?").arg(table), {id}));
    }
};

TEST_F(OtherDisposalQuery, ListsTheKindsDisposalsWithTotalsAndUndoesThem)
{
    const int plot = storeCard(QStringLiteral("earth"), QStringLiteral("T0001"), QStringLiteral("U1"),
                               {{"area", 100.0}, {"total", 5000.0}, {"state", QStringLiteral("8")}});
    const int second = storeCard(QStringLiteral("earth"), QStringLiteral("T0002"), QStringLiteral("U1"), {{"total", 700.0}});
    const int relic = storeCard(QStringLiteral("relic"), QStringLiteral("W0001"), QStringLiteral("U1"),
                                {{"num", 10}, {"price", 50.0}, {"total", 500.0}, {"state", QStringLiteral("8")}});
    const int plotLose = dispose(OtherAsset::Land, plot, 1);
    dispose(OtherAsset::Land, second, 1);
    const int first = dispose(OtherAsset::Relic, relic, 3);
    dispose(OtherAsset::Relic, relic, 2);

    const UnitScope scope = session.unitScopeWithSubunits(db());
    QList<QVariantMap> land = OtherDisposals(db(), scope, OtherAsset::Land);
    ASSERT_EQ(land.size(), 2);
    EXPECT_EQ(OtherDisposalTotalsOf(land, OtherAsset::Land).text(), QStringLiteral(" 总报损数： 2  总报损金额：5700.00元"));
    const QList<QVariantMap> relics = OtherDisposals(db(), scope, OtherAsset::Relic);
    EXPECT_EQ(OtherDisposalTotalsOf(relics, OtherAsset::Relic).text(), QStringLiteral(" 总报损数： 5  总报损金额：250.00元"));
    EXPECT_TRUE(OtherDisposals(db(), scope, OtherAsset::Thing).isEmpty());

    // a whole disposal undone: the idle plot comes back in use
    UndoOtherDisposal(db(), session, OtherAsset::Land, plotLose);
    EXPECT_EQ(state(QStringLiteral("earth"), plot), "0");
    land = OtherDisposals(db(), scope, OtherAsset::Land);
    EXPECT_EQ(OtherDisposalTotalsOf(land, OtherAsset::Land).count, 1);

    // one of two partial disposals undone: its items back, the card keeps its status
    UndoOtherDisposal(db(), session, OtherAsset::Relic, first);
    const QVariantMap card = db().row(QStringLiteral("select * from relic where id=?"), {relic});
    EXPECT_EQ(card.value("num").toInt(), 8);
    EXPECT_DOUBLE_EQ(card.value("total").toDouble(), 400.0);
    EXPECT_EQ(SqlText(card.value("state")), "8");
    EXPECT_EQ(OtherDisposals(db(), scope, OtherAsset::Relic).size(), 1);
}

}  // namespace

}  // namespace quorin::other::test
