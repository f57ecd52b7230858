#include "financeexchange/logic/FinanceUnits.h"

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

void DeclareFinanceRunTable(db::SchemaRegistry &schema, const QString &owner)
{
    DeclareScratchTable(schema, kFinanceRunTable, u"lsh:v50, dwdm:v50, hzbz:v20"_s, owner);
}

ScratchRun StartFinanceRun(const db::Database &, const Session &, const QStringList &, const ScratchRun &)
{
    throw Refusal(u"not built"_s);
}

QList<FinanceUnit> RunUnits(const db::Database &, const ScratchRun &)
{
    throw Refusal(u"not built"_s);
}

QHash<QString, UnitFacts> LoadUnitFacts(const db::Database &, const ScratchRun &)
{
    throw Refusal(u"not built"_s);
}

SqlCondition ReportingUnitsOf(const ScratchRun &, const QString &)
{
    throw Refusal(u"not built"_s);
}

SqlCondition RunUnitsOf(const ScratchRun &, const QString &)
{
    throw Refusal(u"not built"_s);
}

}  // namespace quorin::financeexchange
