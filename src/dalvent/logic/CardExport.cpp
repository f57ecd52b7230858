#include "dalvent/logic/CardExport.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

CardExportResult ExportCardsToPackage(const db::Database &main, const db::Database &package, const Session &session,
                                      const CardExportRequest &request)
{
    Q_UNUSED(main);
    Q_UNUSED(package);
    Q_UNUSED(session);
    Q_UNUSED(request);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
