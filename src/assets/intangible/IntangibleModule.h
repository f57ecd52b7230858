#pragma once
// The subsystem's entry for intangible assets and construction in progress: construction projects,
// the intangible register with its follow-up items, disposals and account, and the statistics of
// assets not yet accepted into the accounts.

#include "core/module/Module.h"

namespace quorin::intangible {

const Module &intangibleModule();

}  // namespace quorin::intangible
