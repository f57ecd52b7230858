/*
 * Decides whether a document number lies in a unit scope, as an SQL condition for lists and as
 * checks for single documents. All three look up dwbm in ry_zdd and treat a number without a row
 * there as not yet saved.
 */
#include "leases/logic/LeaseDocumentScope.h"

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

SqlCondition LeaseDocumentCondition(const UnitScope &scope, const QString &djhColumn)
{
    // Needed because the "not exists" branch below would let an empty scope reach unsaved
    // documents.
    if (scope.isEmpty())
        return {u" and 1=0"_s, {}};
    const SqlCondition units = scope.condition(u"dwbm"_s);
    // %1 is filled in twice but %2 once, so the unit parameters are bound a single time.
    return {u" and (%1 in (select djh from ry_zdd where 1=1%2) or not exists (select 1 from ry_zdd d where d.djh=%1))"_s
                .arg(djhColumn, units.text),
            units.params};
}

bool ReachesLeaseDocument(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    const QList<QVariantMap> documents = db.rows(u"select dwbm from ry_zdd where djh=?"_s, {djh});
    if (documents.isEmpty())
        return !scope.isEmpty();
    // One row outside the scope is enough to refuse the number.
    for (const QVariantMap &document : documents)
        if (!scope.contains(SqlText(document.value(u"dwbm"_s))))
            return false;
    return true;
}

void RequireLeaseDocument(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    const QList<QVariantMap> documents = db.rows(u"select dwbm from ry_zdd where djh=?"_s, {djh});
    if (documents.isEmpty())
        scope.requireCurrent();
    for (const QVariantMap &document : documents)
        scope.require(SqlText(document.value(u"dwbm"_s)));
}

}  // namespace quorin::leases
