#include "annualworkbench/forms/WorkbenchHost.h"

namespace quorin::annualworkbench {

WorkbenchPage *MakeAnnualTablesPage(WorkbenchHost &host, QWidget *parent)
{
    Q_UNUSED(host);
    Q_UNUSED(parent);
    return nullptr;
}

}  // namespace quorin::annualworkbench
