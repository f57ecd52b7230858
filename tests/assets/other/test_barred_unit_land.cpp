// The land tab's paths in the barred-unit table: U1's and BU's plots, the tab's list, the loading
// of a card and every write of a loaded card.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "OtherDb.h"
#include "assets/other/logic/LandRegister.h"
#include "assets/other/logic/OtherCards.h"
#include "assets/other/logic/OtherRegister.h"

namespace quorin::other::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// Finds the plot by number without a unit condition, so the read, update and delete cases get BU's
// card even where the scope would hide it.
assets::CardValues barredPlot(const Database &db)
{
    return assets::CardValues::fromRow(LandCardTable(), db.row(QStringLiteral("select * from earth where code='BAR01'")));
}

// Starts from the card's own text for every column, so the update receives a complete form in
// which only total and zd1 are set anew. The value 999 gives it something to change, because a
// card saved as it stands writes no change record.
QHash<QString, QString> typedOver(const assets::CardValues &card)
{
    QHash<QString, QString> texts;
    for (const QString &column : LandCardTable().columnNames())
        texts.insert(column, card.text(column));
    texts.insert(QStringLiteral("total"), QStringLiteral("999"));
    texts.insert(QStringLiteral("zd1"), QStringLiteral("在用"));
    return texts;
}

const std::vector<BarredUnitCase> &landCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"土地列表", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, OtherCardList(QStringLiteral("earth"), s));
         }},
        {"土地读取", [](const Database &db, const Session &, const UnitScope &s) {
             // Asks for BU's plot by its real id. The entry ends in false, as its result cannot
             // hold U1's card.
             return TextsOf(LoadLand(db, s, barredPlot(db).id()));
         }, {}, false},
        {"土地修改", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // Both arguments come from a fresh read of the same row, so the card and the typed
             // texts agree except for the two fields typedOver sets.
             UpdateLand(db, session, barredPlot(db), typedOver(barredPlot(db)));
         }},
        {"土地删除", {}, [](const Database &db, const Session &session, const UnitScope &) {
             DeleteLand(db, session, barredPlot(db));
         }},
    };
    return cases;
}

}  // namespace

class BarredUnitOfLand : public OtherDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        OtherDb::SetUp();
        session = assets::test::SeedBarredUnitWorld(db(), session);
        for (const QString &unit : {QStringLiteral("U1"), kBarredUnit}) {
            // The number and name differ between the units, so a text from BU's plot can be told
            // from U1's in whatever a path returns.
            const bool barred = unit == kBarredUnit;
            storeCard(QStringLiteral("earth"), barred ? QStringLiteral("BAR01") : QStringLiteral("A01"), unit,
                      {{"area", 100.0}, {"name", barred ? QStringLiteral("禁区用地") : QStringLiteral("样品")}});
        }
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfLand, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {QStringLiteral("earth"), QStringLiteral("bdk")});
}

INSTANTIATE_TEST_SUITE_P(Other, BarredUnitOfLand, ::testing::ValuesIn(landCases()));

}  // namespace quorin::other::test
