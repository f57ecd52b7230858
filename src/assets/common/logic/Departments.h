#pragma once
// The using departments of a card: the entries of code list "单位" that belong to a unit (their
// dwbm is the unit's code, or empty for a department of every unit), offered as every window shows
// a department (DepartmentText: "10000.办公室"), and the department a typed text names by its first
// five characters.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/Database.h"

namespace quorin::assets {

// Department codes are the first five characters of a department text.
inline constexpr int kDepartmentCodeLength = 5;

// A department of a unit: its code and name.
struct DepartmentEntry {
    QString code;
    QString name;
};

// The departments of the unit and those of no unit, as department texts, by code (the entries with
// an empty name left out). Throws db::DbError.
QStringList DepartmentTexts(const db::Database &db, const QString &unitCode);

// The names of the departments of DepartmentTexts, by code (the choices of a receiving
// department). Throws db::DbError.
QStringList DepartmentNames(const db::Database &db, const QString &unitCode);

// Every department of every unit (the query forms that cover the whole database offer them), as
// department texts, by code (the entries with an empty name left out). Throws db::DbError.
QStringList EveryDepartmentText(const db::Database &db);

// The department text of the entry whose code is the first five characters of the typed text,
// among the departments of the unit (the unit's own entry first); none when the text names no
// department there.
std::optional<QString> FindDepartment(const db::Database &db, const QString &unitCode, const QString &typed);

// The departments of the given codes of the unit replaced by the entries (stamped with the unit's
// code); its other departments and those of other units stay. In the caller's transaction. Throws
// db::DbError.
void ReplaceUnitDepartments(const db::Database &db, const QString &unitCode, const QList<DepartmentEntry> &entries);
// Every named department of the unit removed (the departments of no unit and of other units stay),
// but the one of `keptCode` when given. In the caller's transaction. Throws db::DbError.
void ClearUnitDepartments(const db::Database &db, const QString &unitCode, const QString &keptCode = {});
// The unit's departments and those of no unit, by code (the unit's own entry where both have one).
// Throws db::DbError.
QHash<QString, QString> UnitDepartmentNames(const db::Database &db, const QString &unitCode);

// The like pattern that finds the cards of the department a chosen text names: its code
// (DepartmentCodeOf) as a prefix, escaped; the whole unit's entry ("0000" or "00000") finds every
// card.
QString DepartmentCodePattern(const QString &text);

}  // namespace quorin::assets
