#pragma once
// The names of a code list (rows of classify of one kind, with a name), as the query and ledger
// forms offer them in their choosers.

#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin::assets {

// The non-empty names of the code list, by code and name. Throws db::DbError.
QStringList CodeListNames(const db::Database &db, const QString &listName);

}  // namespace quorin::assets
