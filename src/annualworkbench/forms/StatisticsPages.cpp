#include "annualworkbench/forms/WorkbenchHost.h"

namespace quorin::annualworkbench {

QList<WorkbenchPage *> MakeStatisticsPages(WorkbenchHost &host, QWidget *parent)
{
    Q_UNUSED(host);
    Q_UNUSED(parent);
    return {};
}

}  // namespace quorin::annualworkbench
