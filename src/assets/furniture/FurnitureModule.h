#pragma once
// The furniture subsystem's entry: furniture cards with their numbering, change records, prints
// and pictures, disposals and their undo, queries, ledgers and the printed lists and cards.

#include "core/module/Module.h"

namespace quorin::furniture {

const Module &furnitureModule();

}  // namespace quorin::furniture
