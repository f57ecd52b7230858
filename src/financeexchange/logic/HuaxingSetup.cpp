/*
 * Opens the target and checks its tables before handing it out, and empties it for a new
 * conversion in one transaction.
 */
#include "financeexchange/logic/HuaxingSetup.h"

#include "core/data/DbSettings.h"
#include "core/data/ForeignTables.h"
#include "financeexchange/logic/HuaxingTables.h"
#include "financeexchange/logic/HuaxingValues.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

db::Database ConnectHuaxing(const HuaxingSettings &settings, const QString &typedPassword)
{
    db::Database target = db::Database::open(HuaxingConnectionOf(settings, typedPassword));
    CheckForeignTables(target, HuaxingRequiredTables(), RoleLabel(QString::fromLatin1(kRoleHuaxing)));
    return target;
}

void InitialiseHuaxing(const db::Database &target)
{
    db::Transaction tx(target, db::TransactionStart::Writing);
    for (const QString &table : HuaxingClearedTables())
        target.execute(u"delete from %1"_s.arg(table));
    // Existence is asked first because in PostgreSQL a failed delete would abort the whole
    // transaction, undoing the clearing above.
    for (const QString &table : HuaxingOptionalTables())
        if (target.tableExists(table))
            target.execute(u"delete from %1"_s.arg(table));
    // the function lives in the target's PostgreSQL; a SQLite target (the bench's) has none
    if (target.engine() == db::Engine::PostgreSQL) {
        target.execRaw(u"drop function if exists get_bmbm(varchar)"_s);
        target.execRaw(GetBmbmFunctionSql());
    }
    // PostgreSQL rolls back function changes too, so a failure before this point also keeps the
    // earlier get_bmbm.
    tx.commit();
}

}  // namespace quorin::financeexchange
