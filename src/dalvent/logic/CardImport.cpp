#include "dalvent/logic/CardImport.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

void ImportPackageCards(const db::Database &main, const db::Database &package, const Session &session,
                        const CardImportRequest &request)
{
    Q_UNUSED(main);
    Q_UNUSED(package);
    Q_UNUSED(session);
    Q_UNUSED(request);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
