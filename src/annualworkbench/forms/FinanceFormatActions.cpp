// The tool menu's 负债表导出: the shown unit's balance sheet of the report year into the finance
// formats. Neither command reports success; a refusal or a failure is told, and nothing changed.
#include "annualworkbench/forms/WorkbenchHost.h"

#include "annualworkbench/logic/FinanceFormat.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "ui/forms/FormContext.h"

namespace quorin::annualworkbench {

// (a named namespace around the file's own helpers: the library is built as one unit)
namespace financeformatactions {
namespace {

void WriteSetsOfShownUnit(WorkbenchHost &host, FinanceFormatRun run)
{
    ui::FormContext &context = host.context();
    RunInWorkbench(host, [&] {
        WriteFinanceFormatSets(context.data->main(), context.session->unitScopeOfVisibleUnits(),
                               {host.shownUnit().code(), host.year(), run});
    });
}

bool UnitShown(const WorkbenchHost &host) { return !host.shownUnit().isEmpty(); }

}  // namespace
}  // namespace financeformatactions

QList<WorkbenchAction> FinanceFormatActions()
{
    using namespace financeformatactions;
    const QString place = QStringLiteral("工具/负债表导出");
    return {
        {QStringLiteral("N10"), QStringLiteral("自动"), place,
         [](WorkbenchHost &host) { WriteSetsOfShownUnit(host, FinanceFormatRun::Automatic); }, UnitShown},
        {QStringLiteral("N12"), QStringLiteral("导至行政"), place,
         [](WorkbenchHost &host) { WriteSetsOfShownUnit(host, FinanceFormatRun::ToAdministrative); }, UnitShown},
    };
}

}  // namespace quorin::annualworkbench
