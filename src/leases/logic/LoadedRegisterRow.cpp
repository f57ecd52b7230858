/*
 * Guards a change or deletion by turning a form's id text into a row key, once the stored row has
 * passed the unit check and the comparison with what the form loaded.
 */
#include "leases/logic/LoadedRegisterRow.h"

#include "core/data/LoadedRows.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/data/Refusal.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

qint64 RequireLoadedRegisterRow(const db::Database &db, const UnitScope &scope, const QString &table,
                                const QString &id, const QVariantMap &loaded, const QString &noRowText,
                                UnstampedRows unstamped)
{
    bool ok = false;
    const qint64 key = id.trimmed().toLongLong(&ok);
    if (!ok || loaded.isEmpty())
        throw Refusal(noRowText);
    // The table name is joined into the statement, so it must be program text; only the key is
    // bound.
    const QVariantMap stored = db.row(u"select dwbm from "_s + table + u" where id=?"_s, {key});
    // No row under a valid key means it went after the form loaded it.
    if (stored.isEmpty())
        throw Refusal(ChangedByOtherText());
    const QString unit = stored.value(u"dwbm"_s).toString();
    if (unstamped == UnstampedRows::Allowed)
        scope.requireWithUnstamped(unit);
    else
        scope.require(unit);
    RequireRowAsLoaded(db, table, u"id=?"_s, {key}, loaded);
    return key;
}

}  // namespace quorin::leases
