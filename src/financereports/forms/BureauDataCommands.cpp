#include "financereports/forms/BureauDataCommands.h"

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "financereports/logic/BureauAnalysis.h"
#include "ui/forms/BusyCursor.h"
#include "ui/forms/Form.h"
#include "ui/forms/FormContext.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;

// The call inside ui::Form::run when the window is a form, else under the busy cursor with the
// context's prompts (a refusal as a notice, a database failure as an error). True when it returned.
bool RunForWindow(const ui::FormContext &context, QWidget *window, const std::function<void()> &call)
{
    if (auto *form = qobject_cast<ui::Form *>(window))
        return form->run(call);
    try {
        const ui::BusyCursor busy;
        call();
        return true;
    } catch (const Refusal &e) {
        if (context.prompts.inform)
            context.prompts.inform(window, e.message());
    } catch (const db::DbError &e) {
        if (context.prompts.error)
            context.prompts.error(window, e.message());
    }
    return false;
}

}  // namespace

bool RegenerateFromBureauDataCommand(const ui::FormContext &context, QWidget *window, BureauRegeneration request,
                                     const ProgressSink &progress)
{
    if (!context.prompts.confirm(window, ui::Question::Change, u"要重新生成分析数据吗？"_s))
        return false;
    QString typed;
    if (!context.prompts.askText(window, u"提示；"_s, u"请输入操作权限密码："_s, typed))
        typed.clear();
    request.password = typed;
    BureauRegenerationResult result;
    bool ran = false;
    {
        RunProgressShown shown(window, progress, u"正在生成分析数据"_s);
        const int total = static_cast<int>(request.units.size());
        shown.show(u"正在生成分析数据0/%1"_s.arg(total), 0, total);
        ran = RunForWindow(context, window, [&] {
            result = RegenerateFromBureauData(context.data->main(), context.session->unitScopeOfVisibleUnits(),
                                              request, [&shown](int done, int total, const QString &) {
                                                  shown.show(u"正在生成分析数据%1/%2"_s.arg(done).arg(total), done,
                                                             total);
                                              });
        });
    }
    if (!ran)
        return false;
    if (!result.failed.isEmpty())
        context.prompts.inform(window, u"以下单位生成失败，未保存：\n"_s + result.failed.join(u"\n"_s));
    return context.prompts.confirm(window, ui::Question::Change, u"分析数据生成完成！是否自动进行节点汇总？"_s);
}

bool FetchBureauAnalysisCommand(const ui::FormContext &context, QWidget *window, const QString &reportDate,
                                const ProgressSink &progress)
{
    if (!context.prompts.confirm(window, ui::Question::Change, FetchBureauAnalysisQuestion()))
        return false;
    bool ran = false;
    {
        RunProgressShown shown(window, progress, u"提取管理局分析数"_s);
        shown.show(u"正在提取决算分析数据~~~~"_s);
        ran = RunForWindow(context, window, [&] {
            FetchBureauAnalysis(context.data->main(), context.session->unitScopeOfVisibleUnits(), reportDate);
        });
    }
    if (ran)
        context.prompts.inform(window, u"数据生成完成！"_s);
    return ran;
}

}  // namespace quorin::financereports
