#pragma once
// The asset inventory check and special comparisons' entry: their tables, commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::inventory {

const Module &inventoryModule();

}  // namespace quorin::inventory
