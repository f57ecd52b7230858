// The other-asset register's paths in the barred-unit table: U1's and BU's cards of the four
// kinds, and every list, load, number proposal and write of the register's tabs, the land tab's too.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "OtherDb.h"
#include "assets/other/logic/LandRegister.h"
#include "assets/other/logic/OtherCards.h"
#include "assets/other/logic/OtherItems.h"
#include "assets/other/logic/OtherRegister.h"

namespace quorin::other::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// The table name comes from the kind's card table, so one helper serves clothing, relics and
// things. The row is found by number alone, without a unit condition, so the cases can hold BU's
// card whatever the scope hides.
assets::CardValues barredItem(const Database &db, ItemKind kind)
{
    const assets::CardTable &table = ItemCardTable(kind);
    return assets::CardValues::fromRow(table, db.row(QStringLiteral("select * from %1 where code='BAR01'").arg(table.table)));
}

// Typed fields for a relic of 2 pieces at 5 each, with no total given. The number is left to the
// caller: the add case passes R0101, which no card stored in SetUp carries, and the update case
// passes BAR01, the number the barred card already has.
ItemSave relicTyped(const QString &number)
{
    return {ItemKind::Relic,
            {{"code", number}, {"name", QStringLiteral("样品")}, {"num", QStringLiteral("2")}, {"price", QStringLiteral("5")},
             {"account", QStringLiteral("在用")}}};
}

assets::CardValues barredPlot(const Database &db)
{
    return assets::CardValues::fromRow(LandCardTable(), db.row(QStringLiteral("select * from earth where code='BAR01'")));
}

// The plot's fields as the land tab shows them, its value changed.
QHash<QString, QString> plotRetyped(const assets::CardValues &plot)
{
    // Every column is filled from the card first, and the two inserts after the loop then replace
    // total and zd1. Reversing that order would put the card's old texts back.
    QHash<QString, QString> texts;
    for (const QString &column : LandCardTable().columnNames())
        texts.insert(column, plot.text(column));
    texts.insert(QStringLiteral("total"), QStringLiteral("999"));
    texts.insert(QStringLiteral("zd1"), QStringLiteral("在用"));
    return texts;
}

// Reads fill the second place of an entry and writes the third. The loads aimed at BU's card and
// the number proposal end in false, since none of them returns U1's card rows.
const std::vector<BarredUnitCase> &registerCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"其他资产登记列表", [](const Database &db, const Session &, const UnitScope &s) {
             assets::test::ListedTexts texts;
             // The lists of all four tables are joined into one result, so a text of BU in any of
             // them fails the case.
             for (const char *table : {"earth", "things", "clothing", "relic"})
                 texts << TextsOf(db, OtherCardList(QString::fromLatin1(table), s));
             return texts;
         }},
        {"其他资产登记读取", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(LoadItem(db, s, ItemKind::Clothing, barredItem(db, ItemKind::Clothing).id()));
         }, {}, false},
        {"其他资产登记编号", [](const Database &db, const Session &, const UnitScope &s) {
             // The proposal is a single number, not a card, and is wrapped as a list of one to fit
             // the listing function's result.
             return assets::test::ListedTexts{ProposeOtherNumber(db, s, QStringLiteral("relic"))};
         }, {}, false},
        // numbers are the unit's own: BU's number is free in U1, and the write leaves BU's card be
        {"其他资产登记新增", {}, [](const Database &db, const Session &session, const UnitScope &) {
             AddItems(db, session, relicTyped(QStringLiteral("R0101")));
         }},
        {"其他资产登记修改", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // Keeps BU's number and changes the rest: the name, the quantity from 10 to 2 and the
             // price from 30 to 5. The update thus has real differences to write and no
             // renumbering is involved.
             UpdateItem(db, session, barredItem(db, ItemKind::Relic), relicTyped(QStringLiteral("BAR01")));
         }},
        {"其他资产登记删除", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // Passes the card already read from the table, so the deletion is asked for directly
             // and does not depend on a list having offered it.
             DeleteItem(db, session, ItemKind::Thing, barredItem(db, ItemKind::Thing));
         }},
        {"土地读取", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(LoadLand(db, s, barredPlot(db).id()));
         }, {}, false},
        {"土地修改", {}, [](const Database &db, const Session &session, const UnitScope &) {
             UpdateLand(db, session, barredPlot(db), plotRetyped(barredPlot(db)));
         }},
        {"土地删除", {}, [](const Database &db, const Session &session, const UnitScope &) {
             DeleteLand(db, session, barredPlot(db));
         }},
    };
    return cases;
}

}  // namespace

class BarredUnitOfOtherRegister : public OtherDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        OtherDb::SetUp();
        session = assets::test::SeedBarredUnitWorld(db(), session);
        // Both units get a card in each of the four tables, with number and name telling them
        // apart, so every case finds a barred card to aim at and a U1 card beside it.
        for (const QString &unit : {QStringLiteral("U1"), kBarredUnit}) {
            const QString number = unit == kBarredUnit ? QStringLiteral("BAR01") : QStringLiteral("A01");
            const QString name = unit == kBarredUnit ? QStringLiteral("禁区") : QStringLiteral("样品");
            storeCard(QStringLiteral("earth"), number, unit, {{"name", name}, {"area", 100.0}});
            storeCard(QStringLiteral("things"), number, unit, {{"name", name}, {"num", 1}});
            // Clothing and relics take the same fields. The amounts agree with each other, 10
            // pieces at 30 making 300, and kc_num and kc_total repeat the full quantity and total.
            for (const char *table : {"clothing", "relic"})
                storeCard(QString::fromLatin1(table), number, unit,
                          {{"name", name}, {"num", 10}, {"price", 30.0}, {"total", 300.0}, {"kc_num", 10}, {"kc_total", 300.0}});
        }
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfOtherRegister, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    // The four card tables are those SetUp fills. The list adds bdk, so a change record written
    // for BU would count as well as a changed card.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {QStringLiteral("earth"), QStringLiteral("things"), QStringLiteral("clothing"),
                                       QStringLiteral("relic"), QStringLiteral("bdk")});
}

INSTANTIATE_TEST_SUITE_P(Other, BarredUnitOfOtherRegister, ::testing::ValuesIn(registerCases()));

}  // namespace quorin::other::test
