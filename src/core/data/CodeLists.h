#pragma once
// The named code lists of table classify, one row per entry (classify: the list's kind, code,
// name). The core knows no list by name: each module seeds the lists it owns and reads them by
// kind; lists several subsystems read are seeded with the shared schema.

#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin {

// The names of the list's entries by code (then name), entries without a name left out. Throws
// DbError.
QStringList CodeListNames(const db::Database &db, const QString &kind);

// Gives a list that has no entry yet its standard entries, coded "01", "02", ... in the order
// given (up: the entries' department code, as the list of responsible persons has it; null:
// none). A list that has entries is left as the installation keeps it.
void SeedCodeList(const db::Database &db, const QString &kind, const QStringList &names, const QString &up = {});

}  // namespace quorin
