#pragma once
// The named code lists of table classify, one row per entry (classify: the list's kind, code,
// name). The core knows no list by name: each module seeds the lists it owns and reads them by
// kind; lists several subsystems read are seeded with the shared schema.

#include <QHash>
#include <QList>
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

// A department of a unit (list "单位", field name "office"): its code and name.
struct DepartmentEntry {
    QString code;
    QString name;
};

// The unit's departments of the given codes replaced by the entries (stamped with the unit's
// code); its other departments and those of other units stay. In the caller's transaction. Throws
// DbError.
void ReplaceUnitDepartments(const db::Database &db, const QString &unit, const QList<DepartmentEntry> &entries);
// Every named department of the unit removed (the departments of no unit and of other units stay),
// but the one of `keptCode` when given. Throws DbError.
void ClearUnitDepartments(const db::Database &db, const QString &unit, const QString &keptCode = {});
// The unit's departments and those of no unit, by code (the unit's own entry where both have one).
// Throws DbError.
QHash<QString, QString> UnitDepartmentNames(const db::Database &db, const QString &unit);

}  // namespace quorin
