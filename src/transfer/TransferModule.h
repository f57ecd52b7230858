#pragma once
// The subsystem's entry for backup, upload and data transfer files: the tables the transfers reach,
// the stamping before upload and the transfer windows.

#include "core/module/Module.h"

namespace quorin::transfer {

const Module &transferModule();

}  // namespace quorin::transfer
