#pragma once
// The books subsystem's tables: the cards (books), their disposals (bookslose), the result tables
// of the increase/decrease table (booksjj) and of the inventory-check table (booksqc), the
// categories of the check (tsqc), the final-account amounts (tscwzs), and the scratch tables of
// the property account (booksls, with the columns of books, and tempts, the printed columns of a
// ledger), with their roles, seeds and the start-up steps an older database needs.

#include <QList>
#include <QString>

namespace quorin::db {
class Database;
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::books {

// Declares the tables above, the card kit's shared tables (again is harmless) and the seeds of
// tsqc and tscwzs.
void DeclareBookTables(db::SchemaRegistry &schema);

// One category of the inventory check as a new database holds it in tsqc: its code ('01' to
// '11'), its name and the name of its card condition (BookCategories.h).
struct CheckCategorySeed {
    QString code;
    QString name;
    QString expression;
};
QList<CheckCategorySeed> CheckCategorySeeds();

// Gives tsqc its eleven categories when it has none, and tscwzs its single row when it has none.
void SeedCheckCategories(const db::Database &db);
void SeedFinalAccountRow(const db::Database &db);

}  // namespace quorin::books
