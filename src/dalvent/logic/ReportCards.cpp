#include "dalvent/logic/ReportCards.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

void ConvertReportCards(const db::Database &main, const db::Database &package, const Session &session,
                        const ReportCardOptions &options)
{
    Q_UNUSED(main);
    Q_UNUSED(package);
    Q_UNUSED(session);
    Q_UNUSED(options);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
