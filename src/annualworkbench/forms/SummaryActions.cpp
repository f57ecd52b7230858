/*
 * Supplies the toolbar command that recomputes the shown summary unit from the units below it. The
 * command builds a request from the host's shown unit and year, runs the summing under a progress
 * notice, and then has the host load its pages again.
 */
#include "annualworkbench/forms/WorkbenchHost.h"

#include "annualworkbench/logic/SubordinateSummary.h"
#include "core/data/DataModule.h"
#include "core/db/Database.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/FormContext.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// 汇总: the shown summary unit's rows of the year become the sums of its direct children in the
// year's unit list; the window then shows them.
void SumShownUnit(WorkbenchHost &host, bool operatingAssets)
{
    const ShownUnit unit = host.shownUnit();
    ui::FormContext &context = host.context();
    QWidget *window = host.window();
    SubordinateSummaryRequest request{unit.code(), unit.name(), unit.parentCode(), host.year()};
    request.ownUnitRefreshed = true;
    request.childrenOfYear = true;
    request.operatingAssets = operatingAssets;
    const bool summed = RunInWorkbench(host, [&] {
        ui::TjfmNotice notice(u"正在汇总〖%1〗的下级单位数据"_s.arg(unit.name()), window);
        SumSubordinateUnits(context.data->main(), *context.session, request,
                            [&notice](const QString &text) { notice.step(text); });
    });
    // A failed run ends here without the closing message or a reload, so the pages keep the
    // figures they show.
    if (!summed)
        return;
    context.prompts.inform(window, summarymsg::done());
    host.reload();
}

}  // namespace

QList<WorkbenchAction> SummaryActions(bool operatingAssets)
{
    WorkbenchAction sum;
    sum.objectName = u"ToolButton1"_s;
    sum.caption = u"     汇 总      "_s;
    sum.place = u"工具栏"_s;
    sum.run = [operatingAssets](WorkbenchHost &host) { SumShownUnit(host, operatingAssets); };
    // Asked when the window sets the button's state and again by runAction before the command
    // runs, so a reporting unit can't be summed.
    sum.enabled = [](const WorkbenchHost &host) { return host.shownUnit().isSummary(); };
    return {sum};
}

}  // namespace quorin::annualworkbench
