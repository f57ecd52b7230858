#pragma once
// The summary analyses and sixteen-class tables' entry: their tables, commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::analyses {

const Module &analysesModule();

}  // namespace quorin::analyses
