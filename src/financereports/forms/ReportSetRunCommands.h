#pragma once
// The report-set viewer's runs over every unit's stored sets, for its toolbar buttons: each asks
// its questions first, then calls its one logic function inside the form's run() (a refusal shown
// as a notice, a database failure as an error).
//
//   "审 核"           RunAuditReportSets
//
// They work on the stored sets of the report date the viewer shows.

#include <QString>

namespace quorin::ui {
class Form;
}

namespace quorin::financereports {

// Tidies the stored sets and checks those of the date; then asks about each check that found
// something, in their order: the first the operator answers "是" puts its statement on the
// clipboard and ends the audit. Nothing is said when no check finds anything. True when the audit
// ran.
bool RunAuditReportSets(ui::Form &form, const QString &reportDate);

}  // namespace quorin::financereports
