#include "dalvent/logic/SampleSheet.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

void WriteSampleSheet(const db::Database &main, const Session &session, const QString &path)
{
    Q_UNUSED(main);
    Q_UNUSED(session);
    Q_UNUSED(path);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
