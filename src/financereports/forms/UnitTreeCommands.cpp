/*
 * Runs the unit tree's commands on behalf of a form: setting the nature of units, regenerating
 * report sets and summing them level by level. Each command passes its logic call through
 * form.run() and reports back with a bool. Regeneration asks for confirmation and a password
 * first, and may go on to the level summary when it is finished.
 */
#include "financereports/forms/UnitTreeCommands.h"

#include "ui/forms/Form.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

bool RunSetUnitNature(ui::Form &form, const UnitNatureRequest &request)
{
    return form.run([&] { SetUnitNature(form.db(), form.unitScopeOfVisibleUnits(), request); });
}

bool RunSumReportSetsByLevel(ui::Form &form, const QString &reportDate, const ProgressSink &progress)
{
    // The progress display lives in the inner block, so it is gone before the done notice opens.
    bool done = false;
    {
        RunProgressShown shown(&form, progress, u"逐级汇总数据"_s);
        done = form.run([&] {
            SumReportSetsByLevel(form.db(), form.unitScopeOfVisibleUnits(), reportDate,
                                 [&shown](const QString &step) { shown.show(step); });
        });
    }
    if (done)
        form.inform(LevelSummaryDoneText());
    return done;
}

bool AskToRegenerate(ui::Form &form, bool cancelStops, QString &password)
{
    // Cleared first, so text the caller left in the string cannot pass for a typed password.
    password.clear();
    if (!form.confirm(ui::Question::Change, u"要重新生成分析数据吗？"_s))
        return false;
    const ui::FormPrompts &prompts = form.context().prompts;
    // a password: what is typed is not shown
    if (!prompts.askSecret || !prompts.askSecret(&form, u"提示："_s, u"请输入操作权限密码："_s, password)) {
        // A form without a secret prompt is treated like a cancelled box. With cancelStops true
        // the answer is false; with it false the caller goes on with an empty password.
        password.clear();
        return !cancelStops;
    }
    return true;
}

bool RunRegenerateReportSets(ui::Form &form, const QString &clickedUnit, const QString &reportDate,
                             const ProgressSink &progress)
{
    QString typed;
    if (!AskToRegenerate(form, true, typed))
        return false;
    bool done = false;
    RegenerationResult result;
    {
        RunProgressShown shown(&form, progress, u"生成分析数据"_s);
        done = form.run([&] {
            result = RegenerateReportSets(form.db(), form.unitScopeOfVisibleUnits(), {clickedUnit, reportDate, typed},
                                          [&shown](int position, int maximum, const QString &text) {
                                              shown.show(text, position, maximum);
                                          });
        });
    }
    // the units skipped are named; with nothing made there is nothing to sum either
    if (done) {
        if (const QString notice = RegenerationNotice(result, reportDate); !notice.isEmpty())
            form.inform(notice);
        // The run succeeded but produced no report set, saved or unsaved, so false is returned and
        // the summary question is skipped.
        if (result.regenerated.isEmpty() && result.notSaved.isEmpty())
            return false;
    }
    // The result of the summary is not passed on: the return value speaks for the regeneration
    // alone, even if the summary is declined or fails.
    if (done && form.confirm(ui::Question::Change, u"分析数据生成完成！是否自动进行节点汇总？"_s))
        RunSumReportSetsByLevel(form, reportDate, progress);
    return done;
}

}  // namespace quorin::financereports
