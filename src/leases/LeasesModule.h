#pragma once
// The leases' entry: the lease tables and, as their forms come, the commands that open them.

#include "core/module/Module.h"

namespace quorin::leases {

const Module &leasesModule();

}  // namespace quorin::leases
