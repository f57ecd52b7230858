/*
 * Carries out the offline side of the disposal declarations: taking in a declaration file, writing
 * a result file, and checking declared cards. Each step that reads or writes data runs in
 * AttemptCommand, and a failure there ends the command. The two file functions return true only
 * after the closing message, so false covers both a cancelled dialog and a failed step.
 */
#include "workflow/forms/DeclarationCommands.h"

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "ui/commands/Prompt.h"
#include "ui/common/FileDialog.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/CommandAttempt.h"
#include "workflow/logic/DeclarationFiles.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// The folder the declaration file dialogs remember.
const QString kDeclarationFileKind = u"declarationdata"_s;
const QString kReceiveTask = u"接收离线处置申报"_s;

}  // namespace

// Works in two stages with the question between them: the file is read and looked up first, and
// nothing is written until the operator has agreed to replace a document already held.
bool ReceiveDeclarationFile(const ui::FormContext &context, QWidget *parent)
{
    ui::FileDialogRequest request;
    request.kind = kDeclarationFileKind;
    request.filters = u"*.data (*.data)"_s;
    const QString path = ui::AskOpenFileName(parent, request);
    if (path.isEmpty())
        return false;
    const db::Database &db = context.data->main();
    // Declared outside the block because both stages need them: the first fills in the file and
    // the answer, the second writes.
    DeclarationImport import;
    bool held = false;
    {
        // a file of many lines takes a while: the notice tells what goes on
        ui::TjfmNotice notice(kReceiveTask, parent);
        // The notice has a block of its own, so it is destroyed before the replace question
        // appears.
        notice.step(u"读取文件…"_s);
        if (!ui::AttemptCommand(context, parent, [&] {
                import.file = ReadDeclarationFile(path);
                // The lookup needs the number from the file, so it has to follow the reading. If
                // either fails, the import is not reached.
                held = DeclarationHeld(db, context.session->unitScopeOfVisibleUnits(), import.file.number);
            }))
            return false;
    }
    // replacing drops the document held: "否" is the answer Enter gives
    if (held && !context.prompts.confirm(parent, ui::Question::Remove, u"该单据已经存在，是否替换该单据"_s))
        return false;
    import.replace = held;
    {
        // With held true, this point is reached only after consent, which is why replace could
        // simply be set from held.
        ui::TjfmNotice notice(kReceiveTask, parent);
        notice.step(u"写入申报数据…"_s);
        if (!ui::AttemptCommand(context, parent, [&] { ImportDeclarationFile(db, *context.session, import); },
                   DeclarationFileFailedText()))
            return false;
    }
    context.prompts.inform(parent, u"接收完成"_s);
    return true;
}

// Writes the result for one declaration to a file the operator chooses. Name and content are taken
// under the same unit scope.
bool SendResultFile(const ui::FormContext &context, QWidget *parent, const QString &number,
                     const QString &declarationDate)
{
    const db::Database &db = context.data->main();
    const UnitScope scope = context.session->unitScopeOfVisibleUnits();
    ui::FileDialogRequest request;
    request.kind = kDeclarationFileKind;
    request.filters = u"*.data (*.data)"_s;
    request.defaultSuffix = u"data"_s;
    // The suggested name is worked out from the database, so this can fail before the dialog
    // opens; in that case no path is asked for.
    if (!ui::AttemptCommand(context, parent, [&] { request.suggestedName = ResultFileSuggestedName(db, scope, number, declarationDate); }))
        return false;
    const QString path = ui::AskSaveFileName(parent, request);
    if (path.isEmpty())
        return false;
    if (!ui::AttemptCommand(context, parent, [&] { WriteResultFile(db, scope, number, path); }))
        return false;
    context.prompts.inform(parent, u"下发完毕"_s);
    return true;
}

void ShowCardCheck(const ui::FormContext &context, QWidget *parent, const QString &unitCode,
                   const QList<DeclaredAsset> &assets)
{
    CardCheckResult result;
    bool checked = false;
    {
        // The block ends the notice before the result message is shown.
        ui::TjfmNotice notice(u"卡片检测"_s, parent);
        notice.step(u"核对卡片…"_s);
        checked = ui::AttemptCommand(context, parent, [&] {
            result = CheckDeclaredCards(context.data->main(), context.session->unitScopeOfVisibleUnits(), unitCode, assets);
        });
    }
    // After a failed check the result is still the empty default, so it must not be reported as a
    // finding.
    if (checked)
        context.prompts.inform(parent, CardCheckText(result));
}

void RegisterDeclarationFileCommands(ui::CommandRegistry &commands)
{
    ui::Command receive;
    receive.name = u"接收离线处置申报"_s;
    receive.caption = receive.name;
    receive.group = u"审批管理"_s;
    receive.menu = u"资产基础管理 / 固定资产管理 / 资产报废"_s;
    // The action is given only a parent widget, so it fetches the program's context when it runs
    // and not at registration. The returned bool is dropped, as the operator has already been told
    // the outcome.
    receive.action = [](QWidget *parent) { ReceiveDeclarationFile(ui::FormContext::program(), parent); };
    commands.add(receive);
}

}  // namespace quorin::workflow
