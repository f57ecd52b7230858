#pragma once
// The annual report tables' entry: their tables, commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::annualreports {

const Module &annualreportsModule();

}  // namespace quorin::annualreports
