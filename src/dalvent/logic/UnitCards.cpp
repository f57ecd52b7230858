/*
 * Empties the current unit's asset registers and its department list with one delete per table,
 * each narrowed by the scope's condition for that unit. No transaction is opened here, so the
 * caller's must span all the deletes.
 */
#include "dalvent/logic/UnitCards.h"

#include "core/data/AssetKinds.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

const QStringList &PackageCardKinds()
{
    static const QStringList kinds = {u"equipment"_s, u"furniture"_s, u"books"_s,  u"buildings"_s,
                                      u"land"_s,      u"clothing"_s,  u"things"_s, u"relics"_s};
    return kinds;
}

void ClearUnitCards(const db::Database &db, const UnitScope &scope, const QStringList &keptDepartments)
{
    scope.requireCurrent();
    for (const QString &key : PackageCardKinds()) {
        const AssetKind &k = KindOf(key);
        const SqlCondition unit = scope.currentCondition(k.unitColumn);
        // The 1=1 gives the unit's fragment a condition to extend.
        db.execute(u"delete from %1 where 1=1%2"_s.arg(k.table, unit.text), unit.params);
    }
    const SqlCondition unit = scope.currentCondition();
    QVariantList params{u"单位"_s};
    QString kept;
    for (const QString &code : keptDepartments) {
        kept += u" and code <> ?"_s;
        params << code;
    }
    // Values are bound in the order of the placeholders: the list name, the kept codes, then the
    // unit. Two kept codes add " and code <> ?" twice; with none, all the unit's departments go.
    db.execute(u"delete from classify where classify = ?%1%2"_s.arg(kept, unit.text), params + unit.params);
}

}  // namespace quorin::dalvent
