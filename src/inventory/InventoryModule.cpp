#include "inventory/InventoryModule.h"

#include "inventory/logic/InventoryTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::inventory {

namespace {

using namespace Qt::StringLiterals;

class InventoryModule : public Module {
public:
    QString name() const override { return QStringLiteral("inventory"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareInventoryTables(schema); }
    void registerCommands(ui::CommandRegistry &) const override {}
};

}  // namespace

const Module &inventoryModule()
{
    static const InventoryModule module;
    return module;
}

}  // namespace quorin::inventory
