// Other-asset disposals on both engines: a plot and an animal whole, part of a relic card and the
// rest, an idle card that keeps its status, a plot's adjustment, the refusals, and their undo.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "assets/other/logic/OtherCards.h"
#include "assets/other/logic/OtherDisposal.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::other::test {

namespace {

// Disposes of stored cards and reads the tables back to see what each step wrote. A card is picked
// from its table, DisposeOther writes a qtlose row and lowers or closes the card, and the id of
// that row is what an undo needs to reverse it. Plots and animals go whole, while relics go by
// count and amount. A land adjustment takes another path: it writes to bdk and changes the card,
// but leaves qtlose alone. In the card tables status 0 is live, 8 idle and 1 disposed.
class OtherDisposal : public OtherDb {
protected:
    // Each typed field gets a recognisable value, so a test can tell a typed column from one
    // copied off the card, such as a plot's voucher.
    static assets::DisposalInput input(const QString &manner = QStringLiteral("报损"))
    {
        assets::DisposalInput i;
        i.manner = manner;
        i.optiondate = QStringLiteral("2024-05-06");
        i.voucher = QStringLiteral("凭-1");
        i.invoice = QStringLiteral("票-1");
        i.account = QStringLiteral("第二中学");
        i.fileno = QStringLiteral("批-7");
        i.abstract = QStringLiteral("损坏");
        return i;
    }

    // Reads the card anew, so a second disposal sees the quantity the first one left. The id has
    // to be found in the unit's scope, as the result is dereferenced at once.
    QVariantMap picked(OtherAsset kind, int id) const { return *LoadPickedOther(db(), session.unitScope(), kind, id); }

    // A null amount means that the proposed one is taken. The check is for null, so an empty but
    // non-null text would go through as typed. The result is the id of the qtlose row, which undo
    // takes.
    int dispose(OtherAsset kind, int id, int count = 1, const QString &amount = {}, const QString &manner = QStringLiteral("报损"))
    {
        const QVariantMap card = picked(kind, id);
        return DisposeOther(db(), session, session.unitScope(), kind, card, count,
                            amount.isNull() ? ProposedOtherAmount(card, count) : amount, input(manner));
    }

    // Takes the id of the disposal, not of the card; the kind only serves to name the card table
    // that gets its figures back.
    void undo(OtherAsset kind, int loseId) { assets::UndoDisposal(db(), session.unitScope(), CardTableOf(kind), loseId); }

    // The table name is put into the SQL text because a table cannot be a bound parameter; the id
    // is bound.
    QVariantMap row(const QString &table, int id) const
    {
        return db().row(QStringLiteral("select * from %1 where id=?").arg(table), {id});
    }

    // An empty result means that nothing was refused, so comparing it with a message also fails
    // when the call goes through. Exceptions other than Refusal pass on to the test.
    QString refusalOf(const std::function<void()> &call) const
    {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message();
        }
        return {};
    }

    // Ten items at 50 make 500, so a proposed value is easy to check: three items give 150.
    int relics(const QString &state = QStringLiteral("0"))
    {
        return storeCard(QStringLiteral("relic"), QStringLiteral("W0001"), QStringLiteral("U1"),
                         {{"num", 10}, {"price", 50.0}, {"total", 500.0}, {"state", state}});
    }
};

// Follows an idle plot through its sale and the undo. The status goes from 8 to 1 and comes back
// as 0, so undoing a whole disposal does not bring the idle status back.
TEST_F(OtherDisposal, PlotGoesWholeWithItsCertificateAndComesBackLive)
{
    const int plot = storeCard(QStringLiteral("earth"), QStringLiteral("T0001"), QStringLiteral("U1"),
                               {{"area", 100.0}, {"total", 5000.0}, {"earthcard", QStringLiteral("证-9")},
                                {"address", QStringLiteral("东街1号")}, {"state", QStringLiteral("8")}});
    // Matches the prefix T as well but belongs to U2, so the lookup must still find just one plot.
    storeCard(QStringLiteral("earth"), QStringLiteral("T0002"), QStringLiteral("U2"));
    const QString base = QStringLiteral("select zjstate from zjbase where drinum='T0001' and classify=?");
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, source, zjstate) values (?, 'T0001', 'U1', 5000, '在提')"),
                 {LandKind()});
    // the lookup lists the current unit's undisposed plots, idle ones too
    ASSERT_EQ(OtherDisposalCandidates(db(), session.unitScope(), OtherAsset::Land, QStringLiteral("T")).size(), 1);

    // No amount is given, so the card's whole 5000 is proposed.
    const int loseId = dispose(OtherAsset::Land, plot, 1, {}, QStringLiteral("出售"));
    const QVariantMap lose = row(QStringLiteral("qtlose"), loseId);
    EXPECT_EQ(SqlText(lose.value("classify")), "02");
    EXPECT_EQ(lose.value("num").toInt(), 1);
    EXPECT_DOUBLE_EQ(lose.value("area").toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(lose.value("total").toDouble(), 5000.0);
    // The certificate on the card takes the place of the typed voucher 凭-1, and the typed invoice
    // and account are not stored for a plot.
    EXPECT_EQ(SqlText(lose.value("voucher")), QStringLiteral("证-9"));
    EXPECT_EQ(SqlText(lose.value("address")), QStringLiteral("东街1号"));
    EXPECT_EQ(SqlText(lose.value("invoice")), "");
    EXPECT_EQ(SqlText(lose.value("account")), "");
    EXPECT_EQ(SqlText(lose.value("state")), QStringLiteral("出售"));
    EXPECT_EQ(SqlText(lose.value("fileno")), QStringLiteral("批-7"));
    EXPECT_EQ(SqlText(lose.value("optioner")), SqlText(session.CurUserName));
    EXPECT_EQ(SqlText(lose.value("dwbm")), "U1");
    EXPECT_EQ(SqlText(row(QStringLiteral("earth"), plot).value("state")), "1");
    // The depreciation state reads 报损 although the manner was 出售: it does not repeat the manner of
    // the disposal.
    EXPECT_EQ(SqlText(db().scalar(base, {LandKind()})), QStringLiteral("报损"));   // its depreciation stops
    EXPECT_TRUE(OtherDisposalCandidates(db(), session.unitScope(), OtherAsset::Land, QStringLiteral("T")).isEmpty());

    // a whole disposal undone makes the plot live, its depreciation going on
    undo(OtherAsset::Land, loseId);
    // The undo deletes the disposal row; it does not just mark it.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from qtlose")).toInt(), 0);
    EXPECT_EQ(SqlText(row(QStringLiteral("earth"), plot).value("state")), "0");
    EXPECT_EQ(SqlText(db().scalar(base, {LandKind()})), QStringLiteral("在提"));
}

// The count is left at 1 while the card holds three animals: the whole card goes, with 3 as the
// quantity and 900 as the value.
TEST_F(OtherDisposal, AnimalGoesWholeWithTheTypedColumns)
{
    const int animal = storeCard(QStringLiteral("things"), QStringLiteral("Y0001"), QStringLiteral("U1"), {{"num", 3}, {"total", 900.0}});
    const QVariantMap lose = row(QStringLiteral("qtlose"), dispose(OtherAsset::Thing, animal));
    EXPECT_EQ(SqlText(lose.value("classify")), "16");
    EXPECT_EQ(lose.value("num").toInt(), 3);
    EXPECT_DOUBLE_EQ(lose.value("total").toDouble(), 900.0);
    EXPECT_DOUBLE_EQ(lose.value("area").toDouble(), 0.0);
    EXPECT_EQ(SqlText(lose.value("voucher")), QStringLiteral("凭-1"));
    EXPECT_EQ(SqlText(lose.value("invoice")), QStringLiteral("票-1"));
    EXPECT_EQ(SqlText(lose.value("account")), QStringLiteral("第二中学"));
    EXPECT_EQ(SqlText(row(QStringLiteral("things"), animal).value("state")), "1");
}

// Quantity and value of the card run 10/500, 7/350, 5/270 and 0/20, then 3/170 after the undo. The
// order matters, since each step starts from what the one before left.
TEST_F(OtherDisposal, RelicsGoInPartsAndComeBackOneDisposalAtATime)
{
    const int card = relics();
    const int first = dispose(OtherAsset::Relic, card, 3);
    QVariantMap lose = row(QStringLiteral("qtlose"), first);
    EXPECT_EQ(SqlText(lose.value("classify")), "04");
    EXPECT_EQ(lose.value("num").toInt(), 3);
    EXPECT_DOUBLE_EQ(lose.value("total").toDouble(), 150.0);
    QVariantMap stored = row(QStringLiteral("relic"), card);
    EXPECT_EQ(stored.value("num").toInt(), 7);
    EXPECT_DOUBLE_EQ(stored.value("total").toDouble(), 350.0);
    // Seven items are left, so the card stays live.
    EXPECT_EQ(SqlText(stored.value("state")), "0");

    // an overwritten value, then too many, then the rest
    const int second = dispose(OtherAsset::Relic, card, 2, QStringLiteral("80"));
    // The typed 80 is stored in place of the proposed 2 x 50 = 100, which leaves 5 items and 270
    // on the card.
    EXPECT_DOUBLE_EQ(row(QStringLiteral("qtlose"), second).value("total").toDouble(), 80.0);
    // The limit is what is left now, five items, not the ten the card began with.
    EXPECT_EQ(refusalOf([&] { dispose(OtherAsset::Relic, card, 6); }), QStringLiteral("报损数量不能大于现存数量"));
    EXPECT_EQ(refusalOf([&] { dispose(OtherAsset::Relic, card, 1, QStringLiteral("abc")); }), QStringLiteral("金额输入有误!"));
    // Takes the last five at the proposed 5 x 50 = 250. The quantity reaches 0 and closes the
    // card, while 20 of its value stays behind because the second disposal took 80 and not 100.
    const int last = dispose(OtherAsset::Relic, card, 5);
    stored = row(QStringLiteral("relic"), card);
    EXPECT_EQ(stored.value("num").toInt(), 0);
    EXPECT_EQ(SqlText(stored.value("state")), "1");

    // the first undone: its quantity and value back, the card live again, the others stay
    undo(OtherAsset::Relic, first);
    stored = row(QStringLiteral("relic"), card);
    EXPECT_EQ(stored.value("num").toInt(), 3);
    // The 20 left on the card plus the 150 of the first disposal.
    EXPECT_DOUBLE_EQ(stored.value("total").toDouble(), 170.0);
    EXPECT_EQ(SqlText(stored.value("state")), "0");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from qtlose where id in (?,?)"), {second, last}).toInt(), 2);
}

// The card never reaches status 1 here, so the undo has no status to change and the 8 survives,
// unlike after a whole disposal.
TEST_F(OtherDisposal, IdleCardPartlyDisposedAndRestoredStaysIdle)
{
    const int card = relics(QStringLiteral("8"));
    // another unit's card of the same number is left alone
    const int other = storeCard(QStringLiteral("clothing"), QStringLiteral("W0001"), QStringLiteral("U2"), {{"num", 10}});
    const int loseId = dispose(OtherAsset::Relic, card, 3);
    EXPECT_EQ(SqlText(row(QStringLiteral("relic"), card).value("state")), "8");
    undo(OtherAsset::Relic, loseId);
    const QVariantMap stored = row(QStringLiteral("relic"), card);
    EXPECT_EQ(stored.value("num").toInt(), 10);
    EXPECT_EQ(SqlText(stored.value("state")), "8");
    EXPECT_EQ(row(QStringLiteral("clothing"), other).value("num").toInt(), 10);
}

// The first two calls pass an empty card, as when no record was picked, and the wording differs
// between land and clothing. The third has a manner outside the four that are allowed.
TEST_F(OtherDisposal, RefusalsWriteNothing)
{
    const int card = relics();
    EXPECT_EQ(refusalOf([&] { DisposeOther(db(), session, session.unitScope(), OtherAsset::Land, {}, 1, {}, input()); }),
              QStringLiteral("请先定位要处置的记录！"));
    EXPECT_EQ(refusalOf([&] { DisposeOther(db(), session, session.unitScope(), OtherAsset::Clothing, {}, 1, {}, input()); }),
              QStringLiteral("请先定位处置的记录！"));
    // Card, count and amount are good here, so the manner alone causes the refusal.
    EXPECT_EQ(refusalOf([&] { dispose(OtherAsset::Relic, card, 1, {}, QStringLiteral("其他")); }),
              QStringLiteral("请选择处置方式：报损、报废、调拨或出售！"));
    // Both tables are checked, as a refusal must leave neither a disposal row nor a reduced card.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from qtlose")).toInt(), 0);
    EXPECT_EQ(row(QStringLiteral("relic"), card).value("num").toInt(), 10);
}

// An idle plot stays idle when it is adjusted, and bdk keeps the old value, the new one and the
// difference.
TEST_F(OtherDisposal, PlotAdjustmentRecordsTheChangeAndKeepsTheCardLive)
{
    const int plot = storeCard(QStringLiteral("earth"), QStringLiteral("T0001"), QStringLiteral("U1"),
                               {{"area", 100.0}, {"total", 5000.0}, {"state", QStringLiteral("8")}});
    // Loaded once and used for both tries; it is still current for the second, because the refused
    // one wrote nothing.
    const QVariantMap card = picked(OtherAsset::Land, plot);
    // Area and amount are given as typed text. The area is a valid number, so the refusal comes
    // from the amount abc.
    LandAdjustment a{QStringLiteral("120"), QStringLiteral("abc"), QStringLiteral("2024-05-06"), QStringLiteral("重新测量")};
    EXPECT_EQ(refusalOf([&] { AdjustLand(db(), session, session.unitScope(), card, a); }), QStringLiteral("金额输入有误!"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from bdk")).toInt(), 0);

    a.amountText = QStringLiteral("6000");
    EXPECT_EQ(AdjustLand(db(), session, session.unitScope(), card, a), QStringLiteral("完成调整"));
    const QVariantMap bdk = db().row(QStringLiteral("select * from bdk"));
    EXPECT_EQ(SqlText(bdk.value("type")), QStringLiteral("土地"));
    EXPECT_EQ(SqlText(bdk.value("classify")), QStringLiteral("调整"));
    EXPECT_EQ(SqlText(bdk.value("code")), "T0001");
    // The old date is the card's own registration date, not the day of the adjustment.
    EXPECT_EQ(SqlText(bdk.value("olddate")), "2023-03-01");
    EXPECT_DOUBLE_EQ(bdk.value("oldtotal").toDouble(), 5000.0);
    EXPECT_DOUBLE_EQ(bdk.value("newtotal").toDouble(), 6000.0);
    // Differences are new minus old: 6000 - 5000 = 1000 for the value and 120 - 100 = 20 for the
    // area.
    EXPECT_DOUBLE_EQ(bdk.value("total").toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(bdk.value("buildarea").toDouble(), 20.0);
    EXPECT_EQ(SqlText(bdk.value("memo")), QStringLiteral("重新测量"));
    const QVariantMap stored = row(QStringLiteral("earth"), plot);
    EXPECT_DOUBLE_EQ(stored.value("area").toDouble(), 120.0);
    EXPECT_DOUBLE_EQ(stored.value("total").toDouble(), 6000.0);
    EXPECT_EQ(SqlText(stored.value("state")), "8");
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from qtlose")).toInt(), 0);
}

}  // namespace

}  // namespace quorin::other::test
