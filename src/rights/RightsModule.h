#pragma once
// The property-rights registration's entry: its tables, its commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::rights {

const Module &rightsModule();

}  // namespace quorin::rights
