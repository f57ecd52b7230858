// The furniture paths of the barred-unit table: U1's and BU's furniture cards, and every list,
// load and write of the register.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "FurnitureDb.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "assets/furniture/logic/FurnitureNumbering.h"
#include "assets/furniture/logic/FurnitureRegister.h"

namespace quorin::furniture::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// Reads the card with plain SQL and no unit scope, so the write cases get hold of a card that the
// register's own lists should not offer. SetUp stores one card for each unit, which makes the row
// found definite.
assets::CardValues barredCard(const Database &db, const QString &unit = kBarredUnit)
{
    return assets::CardValues::fromRow(FurnitureCardTable(), db.row(QStringLiteral("select * from fitment where dwbm=?"), {unit}));
}

// Copies each column of the stored card and then overwrites the name, so the edit differs from the
// card in that one text, 禁区桌 becoming 改名.
FurnitureSave barredEdit(const Database &db)
{
    const assets::CardValues card = barredCard(db);
    FurnitureSave save;
    for (const QString &column : FurnitureCardTable().columnNames())
        save.texts.insert(column, card.text(column));
    save.texts.insert(QStringLiteral("name"), QStringLiteral("改名"));
    return save;
}

// A case has a name and either a reading function, which returns the texts it found, or a writing
// one in the next place. The two loads ask by id for a barred card, so unlike the searches they
// have no card of U1 to return.
const std::vector<BarredUnitCase> &furnitureCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"家具卡片搜索", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, FurnitureSearchList(FurnitureSearch::Number, QString(), s));
         }},
        {"家具按保管人搜索", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, CustodianSearchList(QStringLiteral("00001"), QString(), s));
         }},
        {"家具卡片读取", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(LoadFurniture(db, s, barredCard(db).id()));
         }, {}, false},
        {"家具卡片读取(禁区下级单位)", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(LoadFurniture(db, s, barredCard(db, assets::test::kBarredSubunit).id()));
         }, {}, false},
        {"家具最大编号", [](const Database &db, const Session &, const UnitScope &s) {
             // BAR02 is greater as text than A01 and is stored later, so a barred card that was
             // counted would show up as the highest number.
             return QStringList{HighestFurnitureNumber(db, s, false)};
         }},
        {"家具卡片修改", {}, [](const Database &db, const Session &session, const UnitScope &) {
             UpdateFurniture(db, session, barredCard(db), barredEdit(db));
         }},
        {"家具卡片删除", {}, [](const Database &db, const Session &session, const UnitScope &) {
             DeleteFurniture(db, session, barredCard(db));
         }},
    };
    return cases;
}

}  // namespace

// Gives each case the same small world: one card of U1, one of the barred unit and one of its
// subunit.
class BarredUnitOfFurniture : public FurnitureDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        FurnitureDb::SetUp();
        // The session is replaced by the one belonging to the seeded units. This needs the open
        // database, so the base SetUp runs first.
        session = assets::test::SeedBarredUnitWorld(db(), session);
        storeFurniture(QStringLiteral("A01"), QStringLiteral("U1"), {{"name", QStringLiteral("甲桌")}});
        storeFurniture(QStringLiteral("BAR01"), kBarredUnit, {{"name", QStringLiteral("禁区桌")}});
        storeFurniture(QStringLiteral("BAR02"), assets::test::kBarredSubunit, {{"name", QStringLiteral("禁区分校桌")}});
        // Gives the barred card a row in a second table, so changes beyond the card itself can be
        // noticed too.
        db().execute(QStringLiteral("insert into zjbase (classify, drinum, driname, dwbm) values ('家具', 'BAR01', '禁区桌', ?)"),
                     {kBarredUnit});
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

// The tables named are handed to the shared check together with the case.
TEST_P(BarredUnitOfFurniture, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {QStringLiteral("fitment"), QStringLiteral("fitlose"), QStringLiteral("bdk"),
                                       QStringLiteral("zjbase")});
}

// Turns each entry into a test of its own; a new path of the register needs only a new entry in
// furnitureCases.
INSTANTIATE_TEST_SUITE_P(Furniture, BarredUnitOfFurniture, ::testing::ValuesIn(furnitureCases()));

}  // namespace quorin::furniture::test
