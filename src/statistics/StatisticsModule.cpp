#include "statistics/StatisticsModule.h"

#include "statistics/forms/ElevenClassForms.h"
#include "statistics/forms/Frm_tjt.h"
#include "statistics/forms/Frm_zc16tj.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"
#include "statistics/logic/StatisticsUnits.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::statistics {

namespace {

// the side-panel group of the class statistics
const QString kGroup = QStringLiteral("资产分类统计");

class StatisticsModule : public Module {
public:
    QString name() const override { return QStringLiteral("statistics"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareStatisticsResultTables(schema);
        DeclareChosenSummaryUnits(schema);
        DeclareQuickReportElevenClass(schema);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the chart is opened by the statistics forms on their run, with no side-panel item; the
        // rights list names it under the asset class statistics
        commands.add(QList<ui::FormCommand>{
            {TFrm_tjt::commandName(), TFrm_tjt::commandName(), ui::formOf<TFrm_tjt>(), QString(), false,
             QStringLiteral("资产分类统计")},
            {TFrm_gztj::commandName(), TFrm_gztj::commandName(), ui::formOf<TFrm_gztj>(), kGroup, false, QString(),
             QStringLiteral("进入十一类统计表")},
            {TFrm_gzjj::commandName(), TFrm_gzjj::commandName(), ui::formOf<TFrm_gzjj>(), kGroup, false, QString(),
             QStringLiteral("进入十一类增减表")},
            {TFrm_zc16tj::commandName(), TFrm_zc16tj::commandName(), ui::formOf<TFrm_zc16tj>(), kGroup},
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
