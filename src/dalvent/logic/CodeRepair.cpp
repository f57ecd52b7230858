#include "dalvent/logic/CodeRepair.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

QStringList RepairClassCodes(const db::Database &main, const db::Database &codes, const UnitScope &scope)
{
    Q_UNUSED(main);
    Q_UNUSED(codes);
    Q_UNUSED(scope);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
