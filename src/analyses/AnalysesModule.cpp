#include "analyses/AnalysesModule.h"

#include "analyses/logic/AnalysesTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;

class AnalysesModule : public Module {
public:
    QString name() const override { return QStringLiteral("analyses"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareAnalysesTables(schema); }
    void registerCommands(ui::CommandRegistry &) const override {}
};

}  // namespace

const Module &analysesModule()
{
    static const AnalysesModule module;
    return module;
}

}  // namespace quorin::analyses
