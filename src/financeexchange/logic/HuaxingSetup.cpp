#include "financeexchange/logic/HuaxingSetup.h"

#include "core/data/DbSettings.h"
#include "core/data/ForeignTables.h"
#include "financeexchange/logic/HuaxingTables.h"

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
    for (const QString &table : HuaxingOptionalTables())
        if (target.tableExists(table))
            target.execute(u"delete from %1"_s.arg(table));
    // the function lives in the target's PostgreSQL; a SQLite target (the bench's) has none
    if (target.engine() == db::Engine::PostgreSQL) {
        target.execRaw(u"drop function if exists get_bmbm(varchar)"_s);
        target.execRaw(u"create function get_bmbm(b varchar) returns varchar language plpgsql immutable as $$\n"
                       "declare\n"
                       "  n integer := length(b);\n"
                       "  k integer := 0;\n"
                       "begin\n"
                       "  if b is null then return null; end if;\n"
                       "  while k < 6 and k < n and substr(b, n - k, 1) = '0' loop k := k + 1; end loop;\n"
                       "  if n >= 6 then return substr(b, 1, n - k); end if;\n"
                       "  if k = n then return ''; end if;\n"
                       "  return substr(b, 1, 6 - k);\n"
                       "end\n"
                       "$$"_s);
    }
    tx.commit();
}

}  // namespace quorin::financeexchange
