#include "summary/SummaryModule.h"

#include "summary/forms/ImportCommands.h"
#include "summary/forms/Frm_hzjj.h"
#include "summary/forms/Frm_hzsb.h"
#include "summary/forms/Frm_hzts.h"
#include "summary/forms/Frm_wx.h"
#include "summary/logic/SummaryTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::summary {

namespace {

class SummaryModule : public Module {
public:
    QString name() const override { return QStringLiteral("summary"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareSummaryTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the import of received units, clearing and repair
        RegisterImportCommands(commands);
        // integrated management across units: the equipment kinds and the other categories
        commands.add(EquipmentIntegratedCommands());
        commands.add(FurnitureIntegratedCommands());
        commands.add(BooksIntegratedCommands());
        commands.add(IntangibleIntegratedCommands());
    }
};

}  // namespace

const Module &summaryModule()
{
    static const SummaryModule module;
    return module;
}

}  // namespace quorin::summary
