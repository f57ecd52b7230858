#pragma once
// The depreciation base of a building card: the kit's base (assets/common/logic/Depreciation.h) in
// rows of kind "房屋" of the current unit, shown and stored with four decimals (rates with two),
// the monthly amount taken from the depreciable amount.

#include "assets/common/logic/Depreciation.h"

namespace quorin {
struct Session;
}

namespace quorin::buildings {

assets::DepreciationFormats HouseDepreciationFormats();
// The key of the base of the card of this code and name: the current unit's.
assets::DepreciationKey HouseDepreciationKey(const QString &code, const QString &name, const Session &session);

}  // namespace quorin::buildings
