#include "core/data/Thresholds.h"

#include "core/db/Database.h"

namespace quorin {

Thresholds ReadThresholds(const db::Database &db)
{
    const QVariantMap row = db.row(QStringLiteral("select base, base1 from base"));
    return {row.value(QStringLiteral("base")).toDouble(), row.value(QStringLiteral("base1")).toDouble()};
}

}  // namespace quorin
