// Two workstations edit the same equipment card: a save or a deletion of a card that another
// workstation changed since it was loaded writes nothing, and the change log holds each operator's
// own changes only.

#include "EquipmentDb.h"
#include "Refusals.h"
#include "assets/common/logic/LoadedRows.h"
#include "assets/equipment/logic/CardStore.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentDb;
using quorin::test::RefusalOf;

namespace {

using CardOnTwoWorkstations = EquipmentDb;

const QString kChanged = assets::msg::changedByOther();

// The stored card, as a workstation loads it on its own connection.
assets::CardValues loadedOn(const db::Database &db, int id)
{
    return *LoadEquipmentCard(db, id);
}

QStringList changeMemos(const db::Database &db)
{
    QStringList memos;
    for (const QVariantMap &row : db.rows(QStringLiteral("select memo from bdk order by id")))
        memos << row.value(QStringLiteral("memo")).toString();
    return memos;
}

}  // namespace

// B changes the maker ACME -> BETA; A, whose card was loaded before, changes the model only. A's
// save is refused: the maker stays BETA and no record claims that A put ACME back. Loaded afresh,
// A's change goes through and its record holds the model alone.
TEST_F(CardOnTwoWorkstations, AStaleModificationIsRefusedAndRecordsNothing)
{
    const int id = storeCard(QStringLiteral("L0001"), QStringLiteral("U1"));
    db().execute(QStringLiteral("update apparatus set factory='ACME', specs='S1' where id=?"), {id});
    const assets::CardValues onA = loadedOn(db(), id);

    assets::CardValues byB = loadedOn(otherWorkstation(), id);
    byB.set(QStringLiteral("factory"), QStringLiteral("BETA"));
    UpdateCard(otherWorkstation(), otherSession(), loadedOn(otherWorkstation(), id), byB, DedicatedChangeTable());

    assets::CardValues byA = onA;
    byA.set(QStringLiteral("specs"), QStringLiteral("S2"));
    const Refusal refused = RefusalOf([&] { UpdateCard(db(), session, onA, byA, DedicatedChangeTable()); });
    EXPECT_EQ(refused.message(), kChanged);
    EXPECT_EQ(storedCard(QStringLiteral("L0001")).value("factory").toString(), QStringLiteral("BETA"));
    EXPECT_EQ(storedCard(QStringLiteral("L0001")).value("specs").toString(), QStringLiteral("S1"));
    ASSERT_EQ(changeMemos(db()).size(), 1);
    EXPECT_TRUE(changeMemos(db()).first().contains(QStringLiteral("原厂家：ACME 新厂家：BETA")));
    EXPECT_TRUE(changeMemos(db()).first().endsWith(QStringLiteral("操作员:李四")));

    const assets::CardValues fresh = loadedOn(db(), id);
    byA = fresh;
    byA.set(QStringLiteral("specs"), QStringLiteral("S2"));
    const QString memo = UpdateCard(db(), session, fresh, byA, DedicatedChangeTable());
    EXPECT_TRUE(memo.contains(QStringLiteral("1.原规格：S1 新规格：S2\r\n操作员:张三"))) << memo;
    EXPECT_FALSE(memo.contains(QStringLiteral("厂家"))) << memo;
    EXPECT_EQ(storedCard(QStringLiteral("L0001")).value("factory").toString(), QStringLiteral("BETA"));
    EXPECT_EQ(storedCard(QStringLiteral("L0001")).value("specs").toString(), QStringLiteral("S2"));
}

// A deletion of a card loaded before another workstation changed or deleted it takes nothing away:
// neither the card nor its depreciation rows.
TEST_F(CardOnTwoWorkstations, AStaleDeletionIsRefused)
{
    const struct {
        const char *label;
        std::function<void(const db::Database &other, int id)> meanwhile;
        QString message;
        int cardsLeft;
    } cases[] = {
        {"changed", [](const db::Database &other, int id) {
             other.execute(QStringLiteral("update apparatus set dutyman='王五' where id=?"), {id});
         }, kChanged, 1},
        {"deleted", [](const db::Database &other, int id) {
             other.execute(QStringLiteral("delete from apparatus where id=?"), {id});
         }, msg::cardGone(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        db().execute(QStringLiteral("delete from apparatus"));
        db().execute(QStringLiteral("delete from zjbase"));
        const int id = storeCard(QStringLiteral("L0002"), QStringLiteral("U1"));
        db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, source) values ('设备', 'L0002', 'U1', 1000)"));
        const assets::CardValues onA = loadedOn(db(), id);

        c.meanwhile(otherWorkstation(), id);
        EXPECT_EQ(RefusalOf([&] { DeleteCard(db(), session, onA); }).message(), c.message);
        EXPECT_EQ(count(QStringLiteral("apparatus")), c.cardsLeft);
        EXPECT_EQ(count(QStringLiteral("zjbase")), 1);
    }
    // loaded as it is stored, the card goes
    const assets::CardValues fresh = loadedOn(db(), storeCard(QStringLiteral("L0003"), QStringLiteral("U1")));
    DeleteCard(db(), session, fresh);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("fixtureno='L0003'")), 0);
}

// The general register stores the base with the card. A card save that writes over a base another
// workstation changed since it was loaded writes neither; a save that keeps the stored base (the
// operator's "否") does not write over it and goes through.
TEST_F(CardOnTwoWorkstations, ACardSaveOverAStaleBaseIsRefused)
{
    const int id = storeCard(QStringLiteral("L0004"), QStringLiteral("U1"));
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, source, zjns, zjstate) "
                                "values ('设备', 'L0004', 'U1', 1000, 5, '在提')"));
    const assets::CardValues onA = loadedOn(db(), id);
    const assets::LoadedBase baseOnA{DepreciationKeyOf(onA), assets::LoadDepreciationBase(db(), DepreciationKeyOf(onA))};

    otherWorkstation().execute(QStringLiteral("update zjbase set zjns=8 where drinum='L0004'"));

    DepreciationBase typedBase = *baseOnA.base;
    typedBase.source = 1500;
    CardUpdate update{onA, onA, DedicatedChangeTable(), SaveOptions{true}, BaseWithCards{typedBase, true, baseOnA}};
    update.typed.set(QStringLiteral("price"), 1500);
    EXPECT_EQ(RefusalOf([&] { UpdateCard(db(), session, update); }).message(), kChanged);
    EXPECT_DOUBLE_EQ(storedCard(QStringLiteral("L0004")).value("price").toDouble(), 1000);
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("zjns=8 and source=1000")), 1);

    update.depreciation->replaceStored = false;
    UpdateCard(db(), session, update);
    EXPECT_DOUBLE_EQ(storedCard(QStringLiteral("L0004")).value("price").toDouble(), 1500);
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("zjns=8 and source=1000")), 1);
}

// Rows other programs wrote (NULL texts, a whole-number price, a date with its time) load and save
// without being taken for another operator's change.
TEST_F(CardOnTwoWorkstations, RowsWrittenByOtherProgramsAreNoChange)
{
    const int id = storeCard(QStringLiteral("L0005"), QStringLiteral("U1"));
    db().execute(QStringLiteral("update apparatus set factory=NULL, voucher='', price=1000, buydate='2022-05-01 00:00:00' "
                                "where id=?"),
                 {id});
    const assets::CardValues onA = loadedOn(db(), id);
    assets::CardValues typed = onA;
    typed.set(QStringLiteral("abstract"), QStringLiteral("更正"));
    EXPECT_NO_THROW(UpdateCard(db(), session, onA, typed, DedicatedChangeTable()));
    EXPECT_EQ(storedCard(QStringLiteral("L0005")).value("abstract").toString(), QStringLiteral("更正"));
}
