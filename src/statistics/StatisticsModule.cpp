#include "statistics/StatisticsModule.h"

#include "statistics/forms/DistributionForm.h"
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
        const QString group = QStringLiteral("资产分类统计");
        commands.add(QList<ui::FormCommand>{
            {TFrm_tjt::commandName(), TFrm_tjt::commandName(), ui::formOf<TFrm_tjt>(), QString(), false, group},
            {TFrm_bmb::commandName(), TFrm_bmb::commandName(), ui::formOf<TFrm_bmb>(), group, false,
             QStringLiteral("固定资产分布情况表"), QStringLiteral("进入资产单位分布情况表")},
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
