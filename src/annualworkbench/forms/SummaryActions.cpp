#include "annualworkbench/forms/WorkbenchHost.h"

namespace quorin::annualworkbench {

QList<WorkbenchAction> SummaryActions()
{
    return {};
}

}  // namespace quorin::annualworkbench
