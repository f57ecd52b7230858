#include "dalvent/logic/CardPackage.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

void ClearPackageRemarks(const db::Database &package)
{
    Q_UNUSED(package);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
