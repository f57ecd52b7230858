#pragma once
// The entry of asset use, income, verification and public resources: its tables and the commands
// that open its forms.

#include "core/module/Module.h"

namespace quorin::assetuse {

const Module &assetUseModule();

}  // namespace quorin::assetuse
