#pragma once
// The administration subsystem's entry: operators and rights, the own unit, code lists and
// catalogues, data initialisation.

#include "core/module/Module.h"

namespace quorin::admin {

const Module &adminModule();

}  // namespace quorin::admin
