#pragma once
// The annual-report workbench's entry: its tables, commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::annualworkbench {

const Module &annualworkbenchModule();

}  // namespace quorin::annualworkbench
