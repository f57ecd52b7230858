#pragma once
// Columns the inventory packages need on the card tables.

#include <QString>

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

// The fixed columns. Throws db::DbError.
void AddBasicColumns(const db::Database &main);
// The columns listed by the downloaded upgrade table in the folder. Throws Refusal, db::DbError.
void AddDownloadedColumns(const db::Database &main, const QString &folder);

}  // namespace quorin::dalvent
