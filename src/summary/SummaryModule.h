#pragma once
// The multi-unit summary database's entry: its tables, its commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::summary {

const Module &summaryModule();

}  // namespace quorin::summary
