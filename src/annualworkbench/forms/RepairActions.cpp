#include "annualworkbench/forms/WorkbenchHost.h"

namespace quorin::annualworkbench {

QList<WorkbenchAction> RepairActions()
{
    return {};
}

}  // namespace quorin::annualworkbench
