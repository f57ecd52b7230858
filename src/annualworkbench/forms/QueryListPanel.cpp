#include "annualworkbench/forms/WorkbenchHost.h"

namespace quorin::annualworkbench {

std::unique_ptr<QueryList> MakeQueryList(WorkbenchHost &host, QWidget *parent)
{
    Q_UNUSED(host);
    Q_UNUSED(parent);
    return nullptr;
}

QList<WorkbenchAction> QueryListActions()
{
    return {};
}

}  // namespace quorin::annualworkbench
