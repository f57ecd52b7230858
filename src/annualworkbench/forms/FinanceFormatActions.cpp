#include "annualworkbench/forms/WorkbenchHost.h"

namespace quorin::annualworkbench {

QList<WorkbenchAction> FinanceFormatActions()
{
    return {};
}

}  // namespace quorin::annualworkbench
