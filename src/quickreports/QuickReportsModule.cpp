#include "quickreports/QuickReportsModule.h"

#include "quickreports/logic/QuickReportsTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::quickreports {

namespace {

using namespace Qt::StringLiterals;

class QuickReportsModule : public Module {
public:
    QString name() const override { return QStringLiteral("quickreports"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareQuickReportsTables(schema); }
    void registerCommands(ui::CommandRegistry &) const override {}
};

}  // namespace

const Module &quickreportsModule()
{
    static const QuickReportsModule module;
    return module;
}

}  // namespace quorin::quickreports
