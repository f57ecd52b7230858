#include "analyses/AnalysesModule.h"

#include "analyses/forms/SixteenClassForms.h"
#include "analyses/logic/AnalysesTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;

class AnalysesModule : public Module {
public:
    QString name() const override { return QStringLiteral("analyses"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareAnalysesTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the sixteen-class and new-standard six-class tables
        commands.add(QList<ui::FormCommand>{
            {TFrm_gztj16::commandName(), TFrm_gztj16::commandName(), ui::formOf<TFrm_gztj16>(), u"教育专用报表"_s},
            {TFrm_gzjj16::commandName(), TFrm_gzjj16::commandName(), ui::formOf<TFrm_gzjj16>(), u"教育专用报表"_s},
            {TFrm_gzjj6new::commandName(), TFrm_gzjj6new::commandName(), ui::formOf<TFrm_gzjj6new>(), u"资产汇总分析"_s, false,
             QString(), u"进入新国标六类增减表"_s},
        });
    }
};

}  // namespace

const Module &analysesModule()
{
    static const AnalysesModule module;
    return module;
}

}  // namespace quorin::analyses
