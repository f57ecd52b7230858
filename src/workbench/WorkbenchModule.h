#pragma once
// The quick-report workbench's entry: its tables, commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::workbench {

const Module &workbenchModule();

}  // namespace quorin::workbench
