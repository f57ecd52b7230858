#pragma once
// The entry of the finance data-exchange centre and the Jiuqi export client: the scratch table of
// a finance run's units, and the two commands.

#include "core/module/Module.h"

namespace quorin::financeexchange {

const Module &financeExchangeModule();

}  // namespace quorin::financeexchange
