#pragma once
// The using departments of a card: the entries of code list "单位" that belong to a unit (their
// dwbm is the unit's code, or empty for a department of every unit), offered as code, a separator
// and name, and the department a typed text names by its first five characters.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/db/Database.h"

namespace quorin::assets {

// Department codes are the first five characters of a department text.
inline constexpr int kDepartmentCodeLength = 5;

// The departments of the unit and those of no unit, as code + separator + name, by code (the
// entries with an empty name left out). Throws db::DbError.
QStringList DepartmentTexts(const db::Database &db, const QString &unitCode, const QString &separator);

// The names of the departments of DepartmentTexts, by code (the choices of a receiving
// department). Throws db::DbError.
QStringList DepartmentNames(const db::Database &db, const QString &unitCode);

// Every department of every unit (the query forms that cover the whole database offer them), as
// code + separator + name, by code (the entries with an empty name left out). Throws db::DbError.
QStringList EveryDepartmentText(const db::Database &db, const QString &separator);

// The department text (code + separator + name) of the entry whose code is the first five
// characters of the typed text, among the departments of the unit (the unit's own entry first);
// none when the text names no department there.
std::optional<QString> FindDepartment(const db::Database &db, const QString &unitCode, const QString &typed,
                                      const QString &separator);

// The like pattern that finds the cards of the department a chosen text names: its code (the text
// before the first ".") as a prefix, escaped; the whole unit's entry ("0000" or "00000") finds every
// card.
QString DepartmentCodePattern(const QString &text);

}  // namespace quorin::assets
