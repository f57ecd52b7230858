#pragma once
// The named code lists of table classify, one row per entry (classify: the list's kind, code,
// name). The core knows no list by name: each module seeds the lists it owns and reads them here
// by kind; lists several subsystems read are seeded with the shared schema.

#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin {

enum class CodeListOrder {
    ByCode,    // by code, then name
    ByName,
    AsStored,  // as the engine returns the rows
};

// The names of the list's entries in the order asked, entries without a name left out. Throws
// DbError.
QStringList CodeListNames(const db::Database &db, const QString &kind, CodeListOrder order = CodeListOrder::ByCode);

// The same for a chooser: empty when the list cannot be read, so that the chooser only takes
// typed text instead of failing its form.
QStringList ChooserCodeListNames(const db::Database &db, const QString &kind, CodeListOrder order);

// Gives a list that has no entry yet its standard entries, coded "01", "02", ... in the order
// given (up: the entries' department code, as the list of responsible persons has it; null: none). A list
// that has entries is left as the installation keeps it.
void SeedCodeList(const db::Database &db, const QString &kind, const QStringList &names, const QString &up = {});

}  // namespace quorin
