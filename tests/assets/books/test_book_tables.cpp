// The books tables as the other subsystems find them: by role, with their columns, the categories
// and the final-account row a new database holds, and the book number unique over all units.

#include <gtest/gtest.h>

#include "BooksDb.h"
#include "assets/books/logic/BookCards.h"
#include "assets/books/logic/BookCategories.h"
#include "assets/books/logic/BookTables.h"
#include "assets/common/logic/CardStore.h"
#include "core/db/Schema.h"

namespace quorin::books::test {

namespace {

class BookTablesTest : public BooksDb {};

TEST_F(BookTablesTest, CardAndDisposalTablesAreFoundByRoleAndCarryTheDefinitionsColumns)
{
    QStringList cardTables;
    for (const db::TableDef *t : db::SchemaRegistry::instance().tablesWithRole(db::CardTable))
        cardTables << t->name;
    EXPECT_TRUE(cardTables.contains(QStringLiteral("books")));
    EXPECT_TRUE(cardTables.contains(QStringLiteral("bookslose")));
    EXPECT_EQ(db::SchemaRegistry::instance().find(QStringLiteral("books"))->departmentColumn, QStringLiteral("field4"));
    for (const QString &column : BookCardTable().columnNames()) {
        EXPECT_TRUE(db::SchemaRegistry::instance().knowsColumn(QStringLiteral("books"), column)) << column.toStdString();
        // the property account's copy carries every card column
        EXPECT_TRUE(db::SchemaRegistry::instance().knowsColumn(QStringLiteral("booksls"), column)) << column.toStdString();
    }
    for (const auto &copied : BookCardTable().disposal->copiedColumns)
        EXPECT_TRUE(db::SchemaRegistry::instance().knowsColumn(QStringLiteral("bookslose"), copied.first));
}

TEST_F(BookTablesTest, ANewDatabaseHoldsTheElevenCategoriesAndOneFinalAccountRow)
{
    const QList<QVariantMap> rows = db().rows(QStringLiteral("select code, name, expression from tsqc order by code"));
    ASSERT_EQ(rows.size(), 11);
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.at(i).value(QStringLiteral("code")).toString(), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // every stored name is one of the program's conditions, in the order of the tables' rows
        const auto category = BookCategoryNamed(rows.at(i).value(QStringLiteral("expression")).toString());
        ASSERT_TRUE(category.has_value());
        EXPECT_EQ(category->name, BookCategories().at(i).name);
    }
    EXPECT_EQ(rows.at(3).value(QStringLiteral("name")).toString(), QStringLiteral("其中：原版书"));
    EXPECT_EQ(count(QStringLiteral("tscwzs")), 1);
    // seeding again adds nothing
    SeedCheckCategories(db());
    SeedFinalAccountRow(db());
    EXPECT_EQ(count(QStringLiteral("tsqc")), 11);
    EXPECT_EQ(count(QStringLiteral("tscwzs")), 1);
}

TEST_F(BookTablesTest, BookNumbersAreUniqueWithinAUnit)
{
    storeBook(QStringLiteral("20230001"));
    EXPECT_TRUE(assets::CodeTaken(db(), BookCardTable(), QStringLiteral("U1"), QStringLiteral("20230001")));
    EXPECT_FALSE(assets::CodeTaken(db(), BookCardTable(), QStringLiteral("U2"), QStringLiteral("20230001")));
    // the unique key keeps a second workstation of the unit from storing the number again;
    // another unit numbers its own books
    EXPECT_THROW(storeBook(QStringLiteral("20230001"), QStringLiteral("U1")), db::DbError);
    EXPECT_NO_THROW(storeBook(QStringLiteral("20230001"), QStringLiteral("U2")));
}

}  // namespace

}  // namespace quorin::books::test
