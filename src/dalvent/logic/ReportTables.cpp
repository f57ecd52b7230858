#include "dalvent/logic/ReportTables.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

void ConvertReportTables(const db::Database &main, const db::Database &package)
{
    Q_UNUSED(main);
    Q_UNUSED(package);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
