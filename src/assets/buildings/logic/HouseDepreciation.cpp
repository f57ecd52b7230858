/*
 * Gives the depreciation kit its number formats for building cards and the key a card's base is
 * kept under.
 */
#include "assets/buildings/logic/HouseDepreciation.h"

#include "assets/buildings/logic/HouseCards.h"
#include "core/data/Session.h"

namespace quorin::buildings {

assets::DepreciationFormats HouseDepreciationFormats()
{
    assets::DepreciationFormats f;
    f.residual = 4;
    f.residualRate = 2;
    f.rate = 2;
    f.amount = 4;
    f.stored = 4;
    f.storedMonthly = 4;
    f.monthlyFromDepreciable = true;
    return f;
}

// The code is trimmed here, the name is passed on as given.
assets::DepreciationKey HouseDepreciationKey(const QString &code, const QString &name, const Session &session)
{
    return {HouseKind(), code.trimmed(), name, session.CurUnitCode};
}

}  // namespace quorin::buildings
