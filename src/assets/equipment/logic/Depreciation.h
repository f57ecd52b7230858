#pragma once
// The depreciation base of an equipment card: the kit's base (assets::DepreciationBase) in rows of
// kind "设备", found by the card's trimmed number and its unit.

#include "assets/common/logic/Depreciation.h"
#include "assets/equipment/logic/EquipmentRegister.h"

namespace quorin::equipment {

using assets::DepreciationBase;
using assets::DepreciationKey;

// zjbase.classify (and fqzj's) of the equipment cards.
QString DepreciationKind();
// The key of a card's base: its trimmed number, its name and its unit.
DepreciationKey DepreciationKeyOf(const assets::CardValues &card);
// The key of a number and name of a unit.
DepreciationKey DepreciationKeyOf(const QString &number, const QString &name, const QString &unit);

}  // namespace quorin::equipment
