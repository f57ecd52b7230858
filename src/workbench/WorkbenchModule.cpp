#include "workbench/WorkbenchModule.h"

#include "ui/commands/CommandRegistry.h"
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
        commands.add(QList<ui::FormCommand>{});
    }
};

}  // namespace

const Module &workbenchModule()
{
    static const WorkbenchModule module;
    return module;
}

}  // namespace quorin::workbench
