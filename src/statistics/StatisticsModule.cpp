#include "statistics/StatisticsModule.h"

#include "statistics/forms/Frm_tjt.h"
#include "statistics/logic/ResultTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::statistics {

namespace {

class StatisticsModule : public Module {
public:
    QString name() const override { return QStringLiteral("statistics"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareStatisticsResultTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the chart is opened by the statistics forms on their run, with no side-panel item; the
        // rights list names it under the asset class statistics
        commands.add(QList<ui::FormCommand>{
            {TFrm_tjt::commandName(), TFrm_tjt::commandName(), ui::formOf<TFrm_tjt>(), QString(), false,
             QStringLiteral("资产分类统计")},
        });
    }
};

}  // namespace

const Module &statisticsModule()
{
    static const StatisticsModule module;
    return module;
}

}  // namespace quorin::statistics
