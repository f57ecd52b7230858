#pragma once
// The ledgers, account books and depreciation's entry: their tables, commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::ledgers {

const Module &ledgersModule();

}  // namespace quorin::ledgers
