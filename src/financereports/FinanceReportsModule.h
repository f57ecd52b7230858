#pragma once
// The finance report sets' entry: their commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::financereports {

const Module &financereportsModule();

}  // namespace quorin::financereports
