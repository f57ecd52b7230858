#include "dalvent/logic/BackupImport.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

void ImportBackupFile(const db::Database &main, const db::Database &summary, const Session &session,
                      const BackupImportRequest &request)
{
    Q_UNUSED(main);
    Q_UNUSED(summary);
    Q_UNUSED(session);
    Q_UNUSED(request);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
