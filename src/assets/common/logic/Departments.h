#pragma once
// The department a card names: department texts begin with the five-character code of a "单位"
// entry of classify ("00000" the unit itself), whatever separator and name follow.

#include <QString>
#include <optional>

#include "core/db/Database.h"

namespace quorin::assets {

// The department text as a card stores it: code + separator + name of the "单位" entry whose code is
// the first five characters of the text and which belongs to the unit (its dwbm is the unit's code,
// else empty). None when there is no such entry. Throws db::DbError.
std::optional<QString> FindDepartment(const db::Database &db, const QString &unitCode, const QString &departmentText,
                                      const QString &separator);

}  // namespace quorin::assets
