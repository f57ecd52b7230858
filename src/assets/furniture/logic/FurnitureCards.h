#pragma once
// The furniture register as the card kit knows it: the fitment rows, their columns by kind (in the
// order of the register's card page, then its funding window), the change record of a
// modification, the rows that hang on a card (its change records, depreciation base and periods)
// and the disposal record fitlose.

#include "assets/common/logic/CardTable.h"

namespace quorin::furniture {

// bdk.type, zjbase.classify and fqzj.classify of furniture cards.
QString FurnitureKind();

// The number any number of cards of a unit may carry.
QString UnnumberedCode();

const assets::CardTable &FurnitureCardTable();

}  // namespace quorin::furniture
