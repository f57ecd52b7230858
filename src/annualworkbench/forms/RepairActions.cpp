// The validation and repair commands of the workbench's tool menu and of its unit list: each asks
// the operator's answers first (the service code, a code), then runs its one logic call and has the
// window load the shown unit again, or list the units again where codes changed.
#include <QDateTime>

#include "annualworkbench/forms/WorkbenchHost.h"
#include "annualworkbench/logic/AnnualRepairs.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "ui/forms/FormContext.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// Runs a logic call on the window's database and the operator's visible units; true when it returned.
bool RunRepair(WorkbenchHost &host, const std::function<void(const db::Database &, const UnitScope &)> &call)
{
    ui::FormContext &context = host.context();
    return RunInWorkbench(host, [&] { call(context.data->main(), context.session->unitScopeOfVisibleUnits()); });
}

// The service-code prompt: the challenge of this moment, the operator's answer (a cancelled box
// answers with the preset, the challenge itself) and whether it passes (which the address repair
// asks before it runs, as it stops without a word; the validations' logic refuses a wrong code).
struct ServicePrompt {
    ServiceAnswer answer;
    bool accepted = false;
};

ServicePrompt AskServiceCode(WorkbenchHost &host)
{
    const ServiceCodeSettings settings = ServiceCodeSettings::fromSettings();
    ServicePrompt prompt;
    prompt.answer.challenge = ServiceChallenge(QDateTime::currentDateTime(), settings);
    QString typed = prompt.answer.challenge;
    if (!host.context().prompts.askText(host.window(), ServiceCodeCaption(), ServiceCodePrompt(prompt.answer.challenge), typed))
        typed = prompt.answer.challenge;
    prompt.answer.answer = typed;
    prompt.accepted = ServiceCodeAccepted(prompt.answer.challenge, typed, settings);
    return prompt;
}

// A line asked under "提示："; a cancelled box answers with the empty text.
QString AskCode(WorkbenchHost &host, const QString &prompt)
{
    QString typed;
    if (!host.context().prompts.askText(host.window(), u"提示："_s, prompt, typed))
        typed.clear();
    return typed;
}

// 数据验证 and 批量验证: the service code asked, then the validation, which refuses a wrong code
// itself; a finished one is told and the window loads the shown unit again.
void RunValidation(WorkbenchHost &host,
                   const std::function<void(const db::Database &, const UnitScope &, const ServiceAnswer &)> &call)
{
    const ServiceAnswer answer = AskServiceCode(host).answer;
    if (!RunRepair(host, [&](const db::Database &db, const UnitScope &scope) { call(db, scope, answer); }))
        return;
    host.context().prompts.inform(host.window(), u"数据验证完成！"_s);
    host.reload();
}

void Restamp(WorkbenchHost &host)
{
    const ShownUnit unit = host.shownUnit();
    const QString year = host.year();
    RunValidation(host, [&](const db::Database &db, const UnitScope &scope, const ServiceAnswer &answer) {
        RestampUnit(db, scope, {year, unit.a7(), unit.name(), answer});
    });
}

void RestampEveryUnit(WorkbenchHost &host)
{
    const QString year = host.year();
    RunValidation(host, [&](const db::Database &db, const UnitScope &scope, const ServiceAnswer &answer) {
        RestampBalanceSheets(db, scope, year, answer);
    });
}

void RepairAddressesOfYear(WorkbenchHost &host)
{
    const ServicePrompt prompt = AskServiceCode(host);
    if (!prompt.accepted)
        return;   // the address repair stops without a word
    const QString year = host.year();
    if (RunRepair(host, [&](const db::Database &db, const UnitScope &scope) { RepairAddresses(db, scope, year, prompt.answer); }))
        host.reload();
}

void RefreshInCity(WorkbenchHost &host)
{
    if (RunRepair(host, [](const db::Database &db, const UnitScope &scope) { RefreshInCityStatus(db, scope); }))
        host.reload();
}

void ChangeLevelCodeOfUnit(WorkbenchHost &host)
{
    const QString code = AskCode(host, u"请输入单位层次码："_s);
    const LevelCodeChange change{host.shownUnit().code(), code};
    if (!RunRepair(host, [&](const db::Database &db, const UnitScope &scope) { ChangeLevelCode(db, scope, change); }))
        return;
    host.context().prompts.inform(host.window(), u"修改完成！"_s);
    host.requeryUnits();
}

void ChangeParentCodeOfUnit(WorkbenchHost &host)
{
    const QString code = AskCode(host, u"请输入上级单位代码："_s);
    const ParentCodeChange change{host.shownUnit().code(), code, host.year()};
    if (RunRepair(host, [&](const db::Database &db, const UnitScope &scope) { ChangeParentCode(db, scope, change); }))
        host.requeryUnits();
}

bool UnitRecordOpen(const WorkbenchHost &host)
{
    return !host.shownUnit().isEmpty() && !host.shownUnit().code().trimmed().isEmpty();
}

}  // namespace

QList<WorkbenchAction> RepairActions()
{
    const QString tools = u"工具"_s;
    return {
        {u"N1"_s, u"数据验证"_s, tools, Restamp, {}},
        {u"N4"_s, u"批量验证"_s, tools, RestampEveryUnit, {}},
        {u"N15"_s, u"自动修复"_s, u"工具/负债表导出"_s, RepairAddressesOfYear, {}},
        {u"N29"_s, u"更新在城状态"_s, tools, RefreshInCity, {}},
        // the general query's time-out the command once raised is the database layer's own now:
        // nothing is left to change but to say so
        {u"N9"_s, u"代码整理"_s, tools,
         [](WorkbenchHost &host) { host.context().prompts.inform(host.window(), u"厅级代码整理完成！"_s); }, {}},
        {u"N17"_s, u"修改层次码"_s, u"单位列表"_s, ChangeLevelCodeOfUnit, UnitRecordOpen},
        {u"N27"_s, u"修改上级代码"_s, u"单位列表"_s, ChangeParentCodeOfUnit, {}},
    };
}

}  // namespace quorin::annualworkbench
