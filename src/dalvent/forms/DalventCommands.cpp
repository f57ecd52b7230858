/*
 * Turns command names into actions: opening a form, starting an external program or closing the
 * window. The main window knows the commands by name alone, and the registry filled here maps each
 * name to a form factory or a closure. The factories and closures keep copies of the context and
 * the starter, but a reference to the data module, which must therefore outlive the registry.
 */
#include "dalvent/forms/DalventCommands.h"

#include <QDir>
#include <QWidget>

#include "core/data/DataModule.h"
#include "core/db/Database.h"
#include "core/settings/Settings.h"
#include "core/util/Process.h"
#include "dalvent/forms/TForm7.h"
#include "dalvent/forms/Tfrm_dexcel.h"
#include "dalvent/forms/Tfrm_help.h"
#include "dalvent/forms/Tfrm_pzsj.h"
#include "dalvent/forms/Tfrm_sjsj.h"
#include "dalvent/forms/Tfrm_sjzl.h"
#include "dalvent/logic/DalventData.h"
#include "dalvent/logic/DalventSettings.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// Gives the form types one factory shape. The form is built when the factory is called, not at
// registration; the context is copied into the closure and the data module is held by reference.
template <class Form>
ui::FormFactory FormOn(DalventData &data, const ui::FormContext &context)
{
    return [&data, context](QWidget *parent) -> QDialog * { return new Form(context, data, parent); };
}

// Minimises the window and starts the program; a program that cannot start is told.
void StartMinimised(QWidget *window, const ui::FormContext &context, const ProgramStarter &start,
                    const QString &program)
{
    // The parent handed to an action may be null or a widget inside the window, hence
    // window->window(). The window stays minimised when the start fails; the failure is then told
    // if an error prompt is set.
    if (window)
        window->window()->showMinimized();
    if (!start(program) && context.prompts.error)
        context.prompts.error(window, u"无法启动程序：%1"_s.arg(program));
}

}  // namespace

ProgramStarter StandardStarter()
{
    return [](const QString &program) { return StartProgram(program, {}, AtExit::KeepRunning); };
}

ui::FormContext DalventContext(DalventData &data, ui::CommandRegistry &commands)
{
    ui::FormContext context;
    context.data = data.dataModule();
    context.session = &data.session();
    context.commands = &commands;
    // Forms may be opened while the main database is closed, so the context must not insist on
    // one.
    context.dataOptional = true;
    return context;
}

QString CalculatorProgram()
{
    return ConfiguredProgram(u"计算器"_s, u"gnome-calculator"_s);
}

QString BackupProgram()
{
    return ConfiguredProgram(u"备份程序"_s, {});
}

QString AssetProgram()
{
    // Without a configured program the path is built from the program's own folder: "/opt/app"
    // gives "/opt/app/Quorin".
    return ConfiguredProgram(u"资产管理程序"_s, QDir(ProgramDir()).filePath(u"Quorin"_s));
}

void RegisterDalventCommands(ui::CommandRegistry &commands, DalventData &data, const ui::FormContext &context,
                             const ProgramStarter &start, QWidget *window)
{
    // the host database only serves the operation log, which no command of Dalvent writes
    static const db::Database closed;
    commands.setHost(window, data.mainOpen() ? &data.main() : &closed, &data.session());
    // The first text of an entry is the name TForm1 passes to runCommand(), so a change here must
    // be made there too. The last three entries open forms that earlier entries also open, under
    // the toolbar's names.
    commands.add(QList<ui::FormCommand>{
        {u"数据库配置"_s, u"数据库配置"_s, FormOn<Tfrm_pzsj>(data, context), {}},
        {u"与资产清查软件数据升级"_s, u"与资产清查软件数据升级"_s, FormOn<Tfrm_sjsj>(data, context), {}},
        {u"资产数据分类号整理"_s, u"资产数据分类号整理"_s, FormOn<Tfrm_sjzl>(data, context), {}},
        {u"与资产清查卡片软件数据接口"_s, u"与资产清查卡片软件数据接口"_s, FormOn<Tfrm_dexcel>(data, context), {}},
        {u"与资产清查报表软件数据接口"_s, u"与资产清查报表软件数据接口"_s, FormOn<TForm7>(data, context), {}},
        {u"帮助"_s, u"帮助"_s, FormOn<Tfrm_help>(data, context), {}},
        // the toolbar's hidden buttons
        {u"数据库升级"_s, u"数据库升级"_s, FormOn<Tfrm_sjsj>(data, context), {}},
        {u"清查卡片软件数据接口"_s, u"清查卡片软件数据接口"_s, FormOn<Tfrm_dexcel>(data, context), {}},
        {u"清查报表软件数据接口"_s, u"清查报表软件数据接口"_s, FormOn<TForm7>(data, context), {}},
    });
    ui::Command calculator;
    calculator.name = calculator.caption = u"计算器"_s;
    // The program is looked up when the command runs, not when it is registered.
    calculator.action = [context, start](QWidget *parent) { StartMinimised(parent, context, start, CalculatorProgram()); };
    commands.add(calculator);
    ui::Command equipment;
    equipment.name = equipment.caption = u"连接装备软件"_s;
    equipment.action = [context, start](QWidget *parent) { StartMinimised(parent, context, start, AssetProgram()); };
    commands.add(equipment);
    // the backup program, behind the operation password; nothing happens (and nothing is said)
    // for another text, or while no backup program is configured
    ui::Command backup;
    backup.name = backup.caption = u"无软件接收数据"_s;
    backup.action = [context, start](QWidget *parent) {
        QString typed;
        // An unset prompt counts like a cancelled one, so the backup program cannot start without
        // the question being asked.
        if (!context.prompts.askSecret || !context.prompts.askSecret(parent, u"提  示！"_s, u"请输入操作密码！！"_s, typed))
            return;
        if (typed != OperationPassword() || BackupProgram().isEmpty())
            return;
        StartMinimised(parent, context, start, BackupProgram());
    };
    commands.add(backup);
    ui::Command leave;
    leave.name = leave.caption = u"退出系统"_s;
    leave.action = [](QWidget *parent) {
        // Closes the window that holds the parent, which may itself be a widget inside it.
        if (parent)
            parent->window()->close();
    };
    commands.add(leave);
}

}  // namespace quorin::dalvent
