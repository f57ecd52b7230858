#pragma once
// The registration form's runs over many units: 数据汇总 totals the selected summary unit from its
// children of the year, 数据修复 (after the operator agrees) refills the year's declared totals
// from the balance sheets. The form enables 数据汇总 only while the selected unit is a summary unit.

namespace quorin::rights {

class Tfrm_cqdj;

void ConnectSummaryCommands(Tfrm_cqdj &form);

}  // namespace quorin::rights
