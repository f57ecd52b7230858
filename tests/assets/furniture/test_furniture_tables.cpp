// The furniture tables as the other subsystems find them: by role, with their columns, the key of
// a disposal row apart from the card's id it keeps, and the unique card number within a unit.

#include <gtest/gtest.h>

#include "FurnitureDb.h"
#include "assets/common/logic/CardStore.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "core/db/Schema.h"

namespace quorin::furniture::test {

namespace {

class FurnitureTablesTest : public FurnitureDb {};

TEST_F(FurnitureTablesTest, CardAndDisposalTablesAreFoundByRole)
{
    QStringList cardTables;
    for (const db::TableDef *t : db::SchemaRegistry::instance().tablesWithRole(db::CardTable))
        cardTables << t->name;
    EXPECT_TRUE(cardTables.contains(QStringLiteral("fitment")));
    EXPECT_TRUE(cardTables.contains(QStringLiteral("fitlose")));
    EXPECT_EQ(db::SchemaRegistry::instance().find(QStringLiteral("fitment"))->departmentColumn, QStringLiteral("field1"));
    // the scratch table carries every card column
    for (const QString &column : FurnitureCardTable().columnNames())
        EXPECT_TRUE(db::SchemaRegistry::instance().knowsColumn(QStringLiteral("tempfitment"), column)) << column.toStdString();
}

TEST_F(FurnitureTablesTest, DisposalRowsHaveTheirOwnKeyBesideTheCardsId)
{
    const int card = storeFurniture(QStringLiteral("20230001"));
    for (int i = 0; i < 2; ++i)
        insertRow(QStringLiteral("fitlose"), {{"id", card}, {"fitmentno", QStringLiteral("20230001")}, {"num", 1}, {"dwbm", "U1"}});
    const QList<QVariantMap> rows = db().rows(QStringLiteral("select loseid, id from fitlose order by loseid"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).value(QStringLiteral("id")).toInt(), card);
    EXPECT_EQ(rows.at(1).value(QStringLiteral("id")).toInt(), card);
    EXPECT_NE(rows.at(0).value(QStringLiteral("loseid")), rows.at(1).value(QStringLiteral("loseid")));
}

TEST_F(FurnitureTablesTest, NumbersAreUniqueWithinAUnitExceptTheUnnumbered)
{
    storeFurniture(QStringLiteral("20230001"));
    EXPECT_TRUE(assets::CodeTaken(db(), FurnitureCardTable(), QStringLiteral("U1"), QStringLiteral("20230001")));
    EXPECT_FALSE(assets::CodeTaken(db(), FurnitureCardTable(), QStringLiteral("U2"), QStringLiteral("20230001")));
    storeFurniture(UnnumberedCode());
    storeFurniture(UnnumberedCode());
    EXPECT_FALSE(assets::CodeTaken(db(), FurnitureCardTable(), QStringLiteral("U1"), UnnumberedCode()));
    // the unique key keeps a second workstation from storing a live number twice
    EXPECT_THROW(storeFurniture(QStringLiteral("20230001")), db::DbError);
}

}  // namespace

}  // namespace quorin::furniture::test
