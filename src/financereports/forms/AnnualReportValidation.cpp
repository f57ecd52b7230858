// The annual-report data validation of Tfrm_zcfzbcc (its menu item 年报数据验证, and 全 部 核 对 on
// the page of that name): the faulty units under a heading per kind of fault, listed in adv_gznbsh.
#include "financereports/forms/Tfrm_zcfzbcc.h"

namespace quorin::financereports {

void Tfrm_zcfzbcc::validateAnnualReport()
{
    // filled in with the validation's logic
}

}  // namespace quorin::financereports
