#include "assets/equipment/logic/Depreciation.h"

namespace quorin::equipment {

QString DepreciationKind()
{
    return QStringLiteral("设备");
}

DepreciationKey DepreciationKeyOf(const EquipmentCard &card)
{
    return DepreciationKeyOf(card.fixtureno, card.name, card.dwbm);
}

DepreciationKey DepreciationKeyOf(const QString &number, const QString &name, const QString &unit)
{
    return {DepreciationKind(), number.trimmed(), name, unit};
}

}  // namespace quorin::equipment
