#include "transfer/TransferModule.h"

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "transfer/forms/Frm_bbjs.h"
#include "transfer/forms/Frm_copy.h"
#include "transfer/forms/Frm_sgdr.h"
#include "transfer/forms/Frm_upload.h"
#include "transfer/forms/Frm_zcbf.h"
#include "transfer/logic/ReportTables.h"
#include "transfer/logic/TransferTables.h"
#include "transfer/logic/UploadConsole.h"
#include "transfer/logic/UploadStamp.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/BusyCursor.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

const QString kTransferGroup = u"数据传送"_s;
// The upload console, opened in the mode its argument "mode" names.
const QString kConsoleCommand = u"TfmMain"_s;

// A console command: the console in the mode of the command's name.
ui::FormFactory ConsoleIn(const QString &mode)
{
    return [mode](QWidget *parent) -> QDialog * {
        ui::FormContext context = ui::FormContext::program();
        if (!context.args.contains(u"mode"_s))
            context.args.insert(u"mode"_s, mode);
        return new TfmMain(context, parent);
    };
}

// "上报数据卸出": stamps the unit's tables for its upload. A refusal or a failure reaches the
// registry, which shows it.
void stampForUpload(QWidget *)
{
    StampRequest request;
    request.year = StampYear();
    {
        ui::BusyCursor busy;
        StampUnitTables(DataM1().main(), Session::current(), request);
    }
    // then the upload console writes the file
    ui::runCommand(kConsoleCommand, {{u"mode"_s, u"上报数据卸出"_s}});
}

class TransferModule : public Module {
public:
    QString name() const override { return u"transfer"_s; }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareUploadTables(schema); }
    // The tables the transfers carry are declared by the modules that own them; those no module
    // of the program declares (a program without them) are declared here, after every module's.
    // The staging copies of the report files take the columns of every module's tables, the
    // quick reports' and summaries' that come after this module in the list included.
    void declareCopies(db::SchemaRegistry &schema) const override
    {
        DeclareOwnersTables(schema);
        DeclareTransferTables(schema);
        DeclareReportTables(schema);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        ui::Command stamp;
        stamp.name = u"N197"_s;
        stamp.caption = u"上报数据卸出"_s;
        stamp.group = kTransferGroup;
        stamp.needsDefaultUnit = true;
        stamp.action = &stampForUpload;
        commands.add(std::move(stamp));
        commands.add(kConsoleCommand, u"数据上报"_s, ConsoleIn(u"上报数据卸出"_s), {}, true);
        for (const QString &mode : ConsoleCommands())
            if (mode != u"上报数据卸出"_s)
                commands.add(QList<ui::FormCommand>{{mode, mode, ConsoleIn(mode), kTransferGroup, true}});
        commands.add(QList<ui::FormCommand>{
            {u"本年数据导入到往年数据库中"_s, u"本年数据导入到往年数据库中"_s, ui::formOf<TFrm_sgdr>(), kTransferGroup},
            {u"报盘数据拷贝"_s, u"报盘数据拷贝"_s, ui::formOf<Tfrm_bbjs>(), kTransferGroup, false, u"维护"_s},
            {u"二级单位数据管理"_s, u"二级单位数据管理"_s, ui::formOf<TFrm_zcbf>(), kTransferGroup, true, u"维护"_s},
            {u"报表数据拷贝"_s, u"报表数据拷贝"_s, ui::formOf<TFrm_copy>(), kTransferGroup, true},
        });
    }
};

}  // namespace

const Module &transferModule()
{
    static const TransferModule module;
    return module;
}

}  // namespace quorin::transfer
