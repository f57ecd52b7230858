#include "dalvent/logic/BackupRecords.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

BackupRecords ReadBackupRecords(const QByteArray &bytes, ReadBudget &budget)
{
    Q_UNUSED(bytes);
    Q_UNUSED(budget);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
