#include "dalvent/logic/PackageCards.h"

#include "core/data/Refusal.h"

namespace quorin::dalvent {

assets::ExchangeCard PackageCardOf(const QVariantMap &row, const QString &kind, Target target)
{
    Q_UNUSED(row);
    Q_UNUSED(kind);
    Q_UNUSED(target);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::dalvent
