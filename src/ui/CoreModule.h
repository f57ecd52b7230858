#pragma once
// The core's module: the shared schema (code lists, catalogues, the card tables every subsystem
// reads, upgrades and seeds) and the commands of the program itself (exit, account sets).

#include "core/module/Module.h"

namespace quorin::ui {

const Module &coreModule();

}  // namespace quorin::ui
