#pragma once
// The entry of the network edition and online exchange: the commands of the network uploads and
// download (maintenance menu, reached by name), the card upload status, the direct report and the
// supervision platform (the data transfer group). It declares no table of its own.

#include "core/module/Module.h"

namespace quorin::networkexchange {

const Module &networkExchangeModule();

}  // namespace quorin::networkexchange
