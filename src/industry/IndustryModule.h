#pragma once
// The entry of the industry and idle-asset statistics: their class lists and result table, and
// the commands that open their forms.

#include "core/module/Module.h"

namespace quorin::industry {

const Module &industryModule();

}  // namespace quorin::industry
