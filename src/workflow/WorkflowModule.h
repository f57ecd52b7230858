#pragma once
// The approval workflows' entry: their tables, their commands and the forms they open.

#include "core/module/Module.h"

namespace quorin::workflow {

const Module &workflowModule();

}  // namespace quorin::workflow
