#pragma once
// The asset class statistics' entry: the result tables the class statistics write and the
// distribution chart they open.

#include "core/module/Module.h"

namespace quorin::statistics {

const Module &statisticsModule();

}  // namespace quorin::statistics
