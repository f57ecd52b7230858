#pragma once
// The buildings subsystem's entry: building and outdoor-structure cards with their depreciation
// base and pictures, rooms, expansions, condition records, and the printed cards.

#include "core/module/Module.h"

namespace quorin::buildings {

const Module &buildingsModule();

// The name of the command that opens the condition records (no menu item runs it, so its caption
// is its name).
QString ConditionRecordsCommand();

}  // namespace quorin::buildings
