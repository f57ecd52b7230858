#pragma once
// The other-assets subsystem's entry: land, animals and plants, bedding and clothing, relics and
// exhibits, each a card register, with their common disposal record.

#include "core/module/Module.h"

namespace quorin::other {

const Module &otherModule();

}  // namespace quorin::other
