/*
 * Builds the keys that tie equipment cards to their depreciation base; the card overload delegates
 * to the other, so trimming happens in one place.
 */
#include "assets/equipment/logic/Depreciation.h"

namespace quorin::equipment {

QString DepreciationKind()
{
    return QStringLiteral("设备");
}

DepreciationKey DepreciationKeyOf(const assets::CardValues &card)
{
    return DepreciationKeyOf(card.code(), card.text(QStringLiteral("name")), card.unit());
}

DepreciationKey DepreciationKeyOf(const QString &number, const QString &name, const QString &unit)
{
    return {DepreciationKind(), number.trimmed(), name, unit};
}

}  // namespace quorin::equipment
