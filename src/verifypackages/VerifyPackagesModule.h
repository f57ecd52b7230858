#pragma once
// The entry of the asset-verification packages: the commands that open the text exchange and the
// budget-unit FoxPro interface. It declares no table of its own.

#include "core/module/Module.h"

namespace quorin::verifypackages {

const Module &verifyPackagesModule();

}  // namespace quorin::verifypackages
