#pragma once
// What the other-asset register asks of the database besides the card kit's saves: the number it
// proposes for a new land, bedding-and-clothing or relic card, the live cards each of its tabs
// lists, and the land card's depreciation base with the expected life it gives the card's class.

#include <QDate>
#include <QString>

#include "assets/common/logic/Depreciation.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::other {

// The number proposed for a new card of the table: the highest number of today's year among the
// current unit's cards (every state) read as a whole number plus one; the year and "0001" when the
// unit has none this year. Numbers stay unique over the whole table: the save checks all units.
// A highest number that is not all digits is refused with a message naming it (field code).
QString ProposeOtherNumber(const db::Database &db, const UnitScope &scope, const QString &table,
                           const QDate &today = QDate::currentDate());

// The card list of every tab of the register: the cards of the table within the scope that are
// not disposed of, by number: id, code, name. A card whose state is empty is listed: it is not
// disposed of ('1' is the only state that takes a card off the books), and the register is the
// one place to mend it. The form passes the current unit's scope, or every unit the operator may
// see while no default unit is chosen.
ListQuery OtherCardList(const QString &table, const UnitScope &scope);

// The land depreciation page shows and stores every figure with two decimals.
assets::DepreciationFormats LandDepreciationFormats();

// Saves the land card's depreciation base (the kit's save, two decimals) and, in the same
// transaction, writes the expected life in years as the Fathercode of the card's class in the
// catalogue classname. Returns the kit's notice.
QString SaveLandDepreciation(const db::Database &db, const assets::DepreciationKey &key,
                             const assets::DepreciationBase &base, bool replaceStored, const QString &classCode,
                             assets::LoadedBase *loaded = nullptr);

}  // namespace quorin::other
