/*
 * Ties the quick reports to the rest of the program: one Module object hands over its tables for
 * the schema and a list of commands, each bound to a form through ui::formOf. It holds no data of
 * its own; quickreportsModule() gives out the single instance.
 */
#include "quickreports/QuickReportsModule.h"

#include "quickreports/forms/ClassTableViewerForms.h"
#include "quickreports/forms/DisposalAccountForm.h"
#include "quickreports/forms/DisposalDetailsForm.h"
#include "quickreports/forms/IncreaseAccountForm.h"
#include "quickreports/forms/ManagementStatisticsForm.h"
#include "quickreports/forms/UnitCountForms.h"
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
        // The first texts differ from entry to entry, while other texts may repeat: 国有资产管理信息统计表
        // stands in two entries with different forms, and TFrm_bmc is opened by two entries. The
        // class tables put 快报 before the first text and leave it out of the second, so a new entry
        // of that kind needs the same prefix.
        commands.add(QList<ui::FormCommand>{
            {TfGZMdispos::commandName(), TfGZMdispos::commandName(), ui::formOf<TfGZMdispos>(), u"国有资产快报"_s},
            {TFrm_bmc::commandName(), TFrm_bmc::commandName(), ui::formOf<TFrm_bmc>(), u"国有资产快报"_s},
            {u"资产部门总财产帐"_s, u"资产部门总财产帐"_s, ui::formOf<TFrm_bmc>(), u"国有资产快报"_s},
            {Tfrm_hzgzcz::commandName(), Tfrm_hzgzcz::commandName(), ui::formOf<Tfrm_hzgzcz>(), u"国有资产快报"_s},
            {Tfrm_gyzcgl::commandName(), u"国有资产管理信息统计表"_s, ui::formOf<Tfrm_gyzcgl>(), u"国有资产快报单机"_s},
            {Tfrm_hzgyzcgl::commandName(), u"国有资产管理信息统计表"_s, ui::formOf<Tfrm_hzgyzcgl>(), u"国有资产快报"_s},
            // the class tables the units sent, viewed beside the statistics of the same captions
            {u"快报十一类统计表"_s, u"十一类统计表"_s, ui::formOf<Tfrm_hz11tj>(), u"国有资产快报"_s},
            {u"快报六类增减表"_s, u"六类增减表"_s, ui::formOf<Tfrm_hz6zj>(), u"国有资产快报"_s},
            {u"快报十一类变动情况表"_s, u"十一类变动情况表"_s, ui::formOf<TFrm_hzbdb>(), u"国有资产快报"_s},
            {u"快报国有资产十一类增减表"_s, u"国有资产十一类增减表"_s, ui::formOf<Tfrm_hz11zj>(), u"国有资产快报"_s},
            {u"快报预算单位四类统计表"_s, u"预算单位四类统计表"_s, ui::formOf<Tfrm_hz4tj>(), u"国有资产快报"_s},
            {u"快报预算单位四类增减表"_s, u"预算单位四类增减表"_s, ui::formOf<Tfrm_hz4zj>(), u"国有资产快报"_s},
            {u"快报十六类统计表"_s, u"十六类统计表"_s, ui::formOf<Tfrm_hz16tj>(), u"国有资产快报"_s},
            {u"快报十六类增减表"_s, u"十六类增减表"_s, ui::formOf<Tfrm_hz16zj>(), u"国有资产快报"_s},
            {Tfrm_hshzb::commandName(), Tfrm_hshzb::commandName(), ui::formOf<Tfrm_hshzb>(), u"国有资产快报"_s},
            {Tfrm_hshzbks::commandName(), Tfrm_hshzbks::commandName(), ui::formOf<Tfrm_hshzbks>(), u"国有资产快报"_s},
            {Tfrm_dwclqkb::commandName(), Tfrm_dwclqkb::commandName(), ui::formOf<Tfrm_dwclqkb>(), u"国有资产快报"_s},
        });
    }
};

}  // namespace

const Module &quickreportsModule()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for whoever holds it. The language makes this first construction happen once even with
    // several threads.
    static const QuickReportsModule module;
    return module;
}

}  // namespace quorin::quickreports
