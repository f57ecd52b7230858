#pragma once
// The quick reports, statistics and detail accounts' entry: their tables, commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::quickreports {

const Module &quickreportsModule();

}  // namespace quorin::quickreports
