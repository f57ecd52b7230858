/*
 * Runs the audit, the recomputation and the staffing conversion over the units the operator may
 * see. Each logic call goes through the form's run(), whose result ends the command early on
 * failure. The two long runs report through a RunProgressShown that lives until the function
 * returns, so the panel or notice goes away however the run ends.
 */
#include "financereports/forms/ReportSetRunCommands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "financereports/logic/ReportSetAudit.h"
#include "financereports/logic/ReportSetRuns.h"
#include "ui/forms/Form.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

bool RunAuditReportSets(ui::Form &form, const QString &reportDate)
{
    AuditResult result;
    if (!form.run([&] { result = AuditReportSets(form.db(), form.unitScopeOfVisibleUnits(), reportDate); }))
        return false;
    // The questions come after run() has finished, from the result kept outside its lambda. A "否"
    // moves on to the next finding.
    for (const AuditFinding &finding : result.findings) {
        if (form.confirm(ui::Question::Change, finding.check.question)) {
            QGuiApplication::clipboard()->setText(finding.statement);
            break;
        }
    }
    return true;
}

namespace {

// "<task> n/m" as a run over the units goes.
UnitRunProgress ShownReportSetRunProgress(RunProgressShown &shown, const QString &task)
{
    // The callback holds `shown` by reference, so it must not outlive the caller's local. With
    // task "重新计算", done 3 and total 120 the text is "重新计算 3/120".
    return [&shown, task](int done, int total, const QString &) {
        shown.show(u"%1 %2/%3"_s.arg(task).arg(done).arg(total), done, total);
    };
}

}  // namespace

bool RunRecomputeBalanceSheets(ui::Form &form, const QString &reportDate, const ProgressSink &progress)
{
    const QString task = u"重新计算"_s;
    RunProgressShown shown(&form, progress, task);
    return form.run([&] {
        RecomputeBalanceSheets(form.db(), form.unitScopeOfVisibleUnits(), reportDate, ShownReportSetRunProgress(shown, task));
    });
}

bool RunConvertOldStaffingTables(ui::Form &form, const QString &reportDate, const ProgressSink &progress)
{
    if (!form.confirm(ui::Question::Remove, ConvertStaffingQuestion()))
        return false;
    const QString task = u"提取管理局报表"_s;
    RunProgressShown shown(&form, progress, task);
    return form.run([&] {
        ConvertOldStaffingTables(form.db(), form.unitScopeOfVisibleUnits(), reportDate, ShownReportSetRunProgress(shown, task));
    });
}

}  // namespace quorin::financereports
