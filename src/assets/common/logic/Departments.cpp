#include "assets/common/logic/Departments.h"

#include "core/data/SqlCondition.h"

namespace quorin::assets {

namespace {

// Department codes are the first five characters of a department text.
constexpr int kDepartmentCodeChars = 5;

}  // namespace

std::optional<QString> FindDepartment(const db::Database &db, const QString &unitCode, const QString &departmentText,
                                      const QString &separator)
{
    const QString code = departmentText.trimmed().left(kDepartmentCodeChars);
    if (code.isEmpty())
        return std::nullopt;
    // A department of the unit first, then one that belongs to no unit.
    const QVariantMap row = db.row(QStringLiteral("select code, name from classify where classify='单位' and code=? "
                                                  "and (dwbm=? or dwbm='' or dwbm is null) order by isnull(dwbm,'') desc"),
                                   {code, SqlText(unitCode)});
    if (row.isEmpty())
        return std::nullopt;
    return row.value(QStringLiteral("code")).toString() + separator + row.value(QStringLiteral("name")).toString();
}

}  // namespace quorin::assets
