#pragma once
// The equipment subsystem's entry: the general, vehicle and dedicated-equipment registers with
// their accessories, department shares and depreciation, queries, disposal, acceptance lists,
// transfer slips, repair records and usage entries.

#include "core/module/Module.h"

namespace quorin::equipment {

const Module &equipmentModule();

}  // namespace quorin::equipment
