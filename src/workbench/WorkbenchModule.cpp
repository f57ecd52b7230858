#include "workbench/WorkbenchModule.h"

#include "ui/commands/CommandRegistry.h"
#include "workbench/forms/TfHZZcase.h"
#include "workbench/forms/TfHZZcase16.h"
#include "workbench/logic/WorkbenchTables.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

class WorkbenchModule : public Module {
public:
    QString name() const override { return QStringLiteral("workbench"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareWorkbenchTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        commands.add(QList<ui::FormCommand>{
            {TfHZZcase::commandName(), TfHZZcase::commandName(), ui::formOf<TfHZZcase>(), u"国有资产快报"_s},
            {TfHZZcase16::commandName(), TfHZZcase16::commandName(), ui::formOf<TfHZZcase16>(), u"国有资产快报"_s},
        });
    }
};

}  // namespace

const Module &workbenchModule()
{
    static const WorkbenchModule module;
    return module;
}

}  // namespace quorin::workbench
