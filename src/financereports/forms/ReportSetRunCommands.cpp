#include "financereports/forms/ReportSetRunCommands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "financereports/logic/ReportSetAudit.h"
#include "ui/forms/Form.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

bool RunAuditReportSets(ui::Form &form, const QString &reportDate)
{
    AuditResult result;
    if (!form.run([&] { result = AuditReportSets(form.db(), form.unitScopeOfVisibleUnits(), reportDate); }))
        return false;
    for (const AuditFinding &finding : result.findings) {
        if (form.confirm(ui::Question::Change, finding.check.question)) {
            QGuiApplication::clipboard()->setText(finding.statement);
            break;
        }
    }
    return true;
}

}  // namespace quorin::financereports
