#include "admin/AdminModule.h"

#include "admin/forms/AdminCommands.h"

namespace quorin::admin {

namespace {

class AdminModule : public Module {
public:
    QString name() const override { return QStringLiteral("admin"); }
    void registerCommands(ui::CommandRegistry &commands) const override { registerAdminCommands(commands); }
};

}  // namespace

const Module &adminModule()
{
    static const AdminModule module;
    return module;
}

}  // namespace quorin::admin
