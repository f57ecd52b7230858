#include "quickreports/QuickReportsModule.h"

#include "quickreports/forms/DisposalAccountForm.h"
#include "quickreports/forms/DisposalDetailsForm.h"
#include "quickreports/forms/IncreaseAccountForm.h"
#include "quickreports/forms/ManagementStatisticsForm.h"
#include "quickreports/logic/QuickReportsTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::quickreports {

namespace {

using namespace Qt::StringLiterals;

class QuickReportsModule : public Module {
public:
    QString name() const override { return QStringLiteral("quickreports"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareQuickReportsTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        commands.add(QList<ui::FormCommand>{
            {TfGZMdispos::commandName(), TfGZMdispos::commandName(), ui::formOf<TfGZMdispos>(), u"国有资产快报"_s},
            {TFrm_bmc::commandName(), TFrm_bmc::commandName(), ui::formOf<TFrm_bmc>(), u"国有资产快报"_s},
            {u"资产部门总财产帐"_s, u"资产部门总财产帐"_s, ui::formOf<TFrm_bmc>(), u"国有资产快报"_s},
            {Tfrm_hzgzcz::commandName(), Tfrm_hzgzcz::commandName(), ui::formOf<Tfrm_hzgzcz>(), u"国有资产快报"_s},
            {Tfrm_gyzcgl::commandName(), u"国有资产管理信息统计表"_s, ui::formOf<Tfrm_gyzcgl>(), u"国有资产快报单机(&C)"_s},
            {Tfrm_hzgyzcgl::commandName(), u"国有资产管理信息统计表"_s, ui::formOf<Tfrm_hzgyzcgl>(), u"国有资产快报"_s},
        });
    }
};

}  // namespace

const Module &quickreportsModule()
{
    static const QuickReportsModule module;
    return module;
}

}  // namespace quorin::quickreports
