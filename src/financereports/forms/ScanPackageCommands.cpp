/*
 * Sends the report year's scans as a package file and takes such a package in. Both commands
 * follow one path: ask for the file, run the logic call through AttemptCommand() while a progress
 * notice shows, then tell the result. A cancelled dialog or a failed attempt returns false at
 * once, before any message of success. The dialogs share one kind, so they remember the same
 * folder.
 */
#include "financereports/forms/ScanPackageCommands.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include "core/data/DataModule.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "financereports/forms/RunProgressShown.h"
#include "financereports/logic/ScanPackages.h"
#include "office/OfficeError.h"
#include "ui/commands/Prompt.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/CommandAttempt.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;

// The folder the package dialogs remember.
const QString kPackageKind = u"zpic"_s;

}  // namespace

bool SendScanPackage(const ui::FormContext &context, QWidget *parent)
{
    const db::Database &db = context.data->main();
    const QString year = ScanPackageYear();
    QString proposed;
    // The name is worked out before the dialog opens, so a refusal here comes before the operator
    // has chosen anything.
    if (!ui::AttemptCommand(context, parent, [&] { proposed = ProposedScanPackageName(db, year, QDate::currentDate()); }))
        return false;

    ui::FileDialogRequest request;
    request.kind = kPackageKind;
    request.filters = u"备份扫描件 (*.Zpic)"_s;
    request.suggestedName = proposed;
    request.defaultSuffix = u"Zpic"_s;
    request.confirmOverwrite = false;   // the question below is the command's own
    const QString path = ui::AskSaveFileName(parent, request);
    if (path.isEmpty())
        return false;
    // replacing a package drops the one there: "否" is the answer Enter gives
    if (QFileInfo::exists(path) && !context.prompts.confirm(parent, ui::Question::Remove, u"文件已存在，是否覆盖原有文件？"_s))
        return false;

    // `written` is declared outside the block because the block's end closes the progress notice,
    // and the messages that need the result come after that.
    ScanPackageWritten written;
    {
        const QString task = u"正在上报权属证明信息。。。 "_s;
        RunProgressShown shown(parent, {}, task);
        ScanPackageRequest package{year, QDir::cleanPath(ProgramDir()), path, ScanPackagePassword()};
        package.progress = [&shown, &task](int done, int total) {
            // Whole percent, rounded down: 3 of 8 gives 300 / 8 = 37, shown as "37%". A total of 0
            // shows 100% and avoids a division by zero.
            shown.show(task + u"%1%"_s.arg(total ? done * 100 / total : 100));
        };
        if (!ui::AttemptCommand(context, parent, [&] { written = WriteScanPackage(db, context.session->unitScopeOfVisibleUnits(), package); }))
            return false;
    }
    for (const QString &lost : written.lost)
        context.prompts.inform(parent, lost);
    context.prompts.inform(parent, ScanPackageSentText());
    return true;
}

bool ReceiveScanPackageCommand(const ui::FormContext &context, QWidget *parent)
{
    ui::FileDialogRequest request;
    request.kind = kPackageKind;
    request.filters = u"扫描件数据 (*.zpic *.Zpic *.ZPIC)"_s;
    const QString path = ui::AskOpenFileName(parent, request);
    if (path.isEmpty())
        return false;
    {
        RunProgressShown shown(parent, {}, u"正在接收权属证明信息。。。 "_s);
        if (!ui::AttemptCommand(context, parent, [&] {
                ReceiveScanPackage(path, QDir::cleanPath(ProgramDir()), ScanPackageYear(), ScanPackagePassword());
            }))
            return false;
    }
    context.prompts.inform(parent, ScanPackageReceivedText());
    return true;
}

}  // namespace quorin::financereports
