// The other-asset tables as the other subsystems find them: by role, with the columns of their
// card definitions and disposal record, and each table's numbers unique over all units.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "assets/common/logic/CardStore.h"
#include "assets/other/logic/OtherCards.h"
#include "core/db/Schema.h"

namespace quorin::other::test {

namespace {

class OtherTablesTest : public OtherDb {};

const QList<const assets::CardTable *> &definitions()
{
    static const QList<const assets::CardTable *> all{&LandCardTable(), &ThingCardTable(), &ClothingCardTable(),
                                                      &RelicCardTable()};
    return all;
}

TEST_F(OtherTablesTest, CardAndDisposalTablesAreFoundByRoleAndCarryTheDefinitionsColumns)
{
    const db::SchemaRegistry &schema = db::SchemaRegistry::instance();
    QStringList cardTables;
    for (const db::TableDef *t : schema.tablesWithRole(db::CardTable))
        cardTables << t->name;
    EXPECT_TRUE(cardTables.contains(QStringLiteral("qtlose")));
    for (const assets::CardTable *card : definitions()) {
        SCOPED_TRACE(card->table.toStdString());
        EXPECT_TRUE(cardTables.contains(card->table));
        EXPECT_EQ(schema.find(card->table)->departmentColumn, QStringLiteral("field1"));
        for (const QString &column : card->columnNames())
            EXPECT_TRUE(schema.knowsColumn(card->table, column)) << column.toStdString();
        for (const QString &column : {QStringLiteral("state"), QStringLiteral("optioner"), QStringLiteral("dwname")})
            EXPECT_TRUE(schema.knowsColumn(card->table, column)) << column.toStdString();
        ASSERT_TRUE(card->disposal.has_value());
        EXPECT_EQ(card->disposal->table, QStringLiteral("qtlose"));
        for (const auto &copied : card->disposal->copiedColumns) {
            EXPECT_TRUE(schema.knowsColumn(QStringLiteral("qtlose"), copied.first)) << copied.first.toStdString();
            EXPECT_TRUE(schema.knowsColumn(card->table, copied.second)) << copied.second.toStdString();
        }
        for (const auto &fixed : card->disposal->fixedColumns)
            EXPECT_TRUE(schema.knowsColumn(QStringLiteral("qtlose"), fixed.first)) << fixed.first.toStdString();
    }
    // the four kinds' disposals are told apart by their code
    QStringList kinds;
    for (const assets::CardTable *card : definitions()) {
        for (const auto &fixed : card->disposal->fixedColumns) {
            if (fixed.first == QLatin1String("classify"))
                kinds << fixed.second.toString();
        }
    }
    EXPECT_EQ(kinds, QStringList({QStringLiteral("02"), QStringLiteral("16"), QStringLiteral("15"), QStringLiteral("04")}));
    // land and the batch kinds: only land takes its depreciation rows along to a new number
    EXPECT_EQ(LandCardTable().companionsFor(assets::FollowsCode).size(), 3);
    EXPECT_TRUE(ClothingCardTable().disposal->quantity.has_value());
    EXPECT_TRUE(RelicCardTable().disposal->quantity.has_value());
    EXPECT_FALSE(ThingCardTable().disposal->quantity.has_value());
}

TEST_F(OtherTablesTest, ALandChangeRecordComparesTheFieldsButNotTheOperator)
{
    QStringList compared;
    for (const assets::CardColumn &column : LandCardTable().columns) {
        if (column.recorded())
            compared << column.name;
    }
    EXPECT_EQ(compared.size(), 19);
    EXPECT_FALSE(compared.contains(QStringLiteral("optioner")));
    EXPECT_TRUE(compared.contains(QStringLiteral("total")));
    EXPECT_TRUE(compared.contains(QStringLiteral("zd2")));
}

TEST_F(OtherTablesTest, NumbersAreUniqueWithinAUnitAndOneTable)
{
    for (const assets::CardTable *card : definitions()) {
        SCOPED_TRACE(card->table.toStdString());
        storeCard(card->table, QStringLiteral("20230001"));
        EXPECT_TRUE(assets::CodeTaken(db(), *card, QStringLiteral("U1"), QStringLiteral("20230001")));
        EXPECT_FALSE(assets::CodeTaken(db(), *card, QStringLiteral("U1"), QStringLiteral("20230002")));
        EXPECT_FALSE(assets::CodeTaken(db(), *card, QStringLiteral("U2"), QStringLiteral("20230001")));
        // the unique key keeps a second workstation of the unit from storing the number again;
        // another unit numbers its own cards
        EXPECT_THROW(storeCard(card->table, QStringLiteral("20230001"), QStringLiteral("U1")), db::DbError);
        EXPECT_NO_THROW(storeCard(card->table, QStringLiteral("20230001"), QStringLiteral("U2")));
    }
    // the same number in each of the four tables is no clash
    for (const assets::CardTable *card : definitions())
        EXPECT_EQ(count(card->table, QStringLiteral("code=?"), {QStringLiteral("20230001")}), 2);
}

}  // namespace

}  // namespace quorin::other::test
