#include "financeexchange/logic/JiuqiExport.h"

#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

Catalogue LoadCatalogue(const db::Database &)
{
    throw Refusal(u"not built"_s);
}

int NumberUnitCodes(const db::Database &, const UnitScope &, const QString &)
{
    throw Refusal(u"not built"_s);
}

QByteArray JiuqiUnitLine(const JiuqiUnitRow &)
{
    throw Refusal(u"not built"_s);
}

JiuqiExportResult ExportJiuqi(const db::Database &, const Catalogue &, const UnitScope &, const JiuqiExportRequest &)
{
    throw Refusal(u"not built"_s);
}

}  // namespace quorin::financeexchange
