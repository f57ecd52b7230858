#pragma once
// The report-set viewer's runs over every unit's stored sets, for its toolbar buttons: each asks
// its questions first, then calls its one logic function inside the form's run() (a refusal shown
// as a notice, a database failure as an error).
//
//   "审 核"           RunAuditReportSets
//   "重新计算"        RunRecomputeBalanceSheets
//   "提取管理局报表"  RunConvertOldStaffingTables
//
// They work on the stored sets of the report date the viewer shows; the two runs over the units
// show their progress (RunProgressShown.h).

#include <QString>

#include "financereports/forms/RunProgressShown.h"

namespace quorin::ui {
class Form;
}

namespace quorin::financereports {

// Tidies the stored sets and checks those of the date; then asks about each check that found
// something, in their order: the first the operator answers "是" puts its statement on the
// clipboard and ends the audit. Nothing is said when no check finds anything. True when the audit
// ran.
bool RunAuditReportSets(ui::Form &form, const QString &reportDate);

// Recomputes and stores again the balance sheet of every unit that stores one of its kind for the
// date; nothing is asked and nothing said at the end. True when the run ended well.
bool RunRecomputeBalanceSheets(ui::Form &form, const QString &reportDate, const ProgressSink &progress = {});

// Asks "确定要提取管理局年报负债表吗？系统将先清除现有负债表数据" (default "否"), then converts every old
// staffing table of the date. True when the conversion ran and ended well.
bool RunConvertOldStaffingTables(ui::Form &form, const QString &reportDate, const ProgressSink &progress = {});

}  // namespace quorin::financereports
