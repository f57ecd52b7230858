/*
 * Runs two long commands on the bureau's data, both in the same order: ask first, work inside the
 * form's run() while progress is shown, then tell the outcome. A refused question or a failed run
 * ends the command before any closing message.
 */
#include "financereports/forms/BureauDataCommands.h"

#include "financereports/forms/UnitTreeCommands.h"
#include "financereports/logic/BureauAnalysis.h"
#include "ui/forms/Form.h"

namespace quorin::financereports {

using namespace Qt::StringLiterals;

bool RegenerateFromBureauDataCommand(ui::Form &form, BureauRegeneration request, const ProgressSink &progress)
{
    // The request is taken by value, so the password goes into this copy and the caller's stays as
    // it was.
    if (!AskToRegenerate(form, false, request.password))
        return false;
    BureauRegenerationResult result;
    bool ran = false;
    {
        // The enclosing block ends the progress display before the message boxes below open.
        RunProgressShown shown(&form, progress, u"正在生成分析数据"_s);
        const int total = static_cast<int>(request.units.size());
        shown.show(u"正在生成分析数据0/%1"_s.arg(total), 0, total);
        ran = form.run([&] {
            result = RegenerateFromBureauData(form.db(), form.unitScopeOfVisibleUnits(),
                                              request, [&shown](int done, int total, const QString &) {
                                                  shown.show(u"正在生成分析数据%1/%2"_s.arg(done).arg(total), done,
                                                             total);
                                              });
        });
    }
    if (!ran)
        return false;
    if (!result.failed.isEmpty())
        form.inform(u"以下单位生成失败，未保存：\n"_s + result.failed.join(u"\n"_s));
    // False here may also mean that the operator declined the summary, although the data was
    // generated. The question comes even when some units failed.
    return form.confirm(ui::Question::Change, u"分析数据生成完成！是否自动进行节点汇总？"_s);
}

bool FetchBureauAnalysisCommand(ui::Form &form, const QString &reportDate, const ProgressSink &progress)
{
    if (!form.confirm(ui::Question::Change, FetchBureauAnalysisQuestion()))
        return false;
    bool ran = false;
    {
        RunProgressShown shown(&form, progress, u"提取管理局分析数"_s);
        shown.show(u"正在提取决算分析数据~~~~"_s);
        ran = form.run([&] {
            FetchBureauAnalysis(form.db(), form.unitScopeOfVisibleUnits(), reportDate);
        });
    }
    if (ran)
        form.inform(u"数据生成完成！"_s);
    return ran;
}

}  // namespace quorin::financereports
