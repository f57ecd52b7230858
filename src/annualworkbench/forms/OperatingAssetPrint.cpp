// The printed set of the operating-asset window, reached from 报表操作's "确  定". Until the set's
// pages are laid out the button says so and prints nothing.
#include "annualworkbench/forms/Tfrm_jyxbbhz.h"

#include "ui/forms/FormContext.h"

namespace quorin::annualworkbench {

void PrintOperatingAssetSet(WorkbenchHost &host)
{
    host.context().prompts.inform(host.window(), QStringLiteral("经营性资产清查报表暂不能打印。"));
}

}  // namespace quorin::annualworkbench
