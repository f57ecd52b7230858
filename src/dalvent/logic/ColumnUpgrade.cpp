#include "dalvent/logic/ColumnUpgrade.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

void AddBasicColumns(const db::Database &main)
{
    Q_UNUSED(main);
    throw Refusal(QStringLiteral("尚未完成"));
}

void AddDownloadedColumns(const db::Database &main, const QString &folder)
{
    Q_UNUSED(main);
    Q_UNUSED(folder);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
