#include "analyses/AnalysesModule.h"

#include "analyses/forms/AllAssetsForms.h"
#include "analyses/forms/Frm_hzsbmxb.h"
#include "analyses/forms/Frm_tzcx.h"
#include "analyses/forms/SixteenClassForms.h"
#include "analyses/forms/StateSummaryForms.h"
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
        // the adjustment query, the all-assets queries and the state summary
        const QString group = u"资产汇总分析"_s;
        commands.add(QList<ui::FormCommand>{
            {Tfrm_tzcx::commandName(), Tfrm_tzcx::commandName(), ui::formOf<Tfrm_tzcx>(), group, false,
             u"固定资产数据汇总分析[&T]"_s},
            {Tfrm_hzgdzc::commandName(), Tfrm_hzgdzc::commandName(), ui::formOf<Tfrm_hzgdzc>(), group, false,
             u"固定资产管理 / 有用功能"_s, u"固定资产明细汇总查询"_s},
            {Tfrm_gdzchzb::commandName(), Tfrm_gdzchzb::commandName(), ui::formOf<Tfrm_gdzchzb>(), group, false,
             u"固定资产管理"_s},
            {Tfrm_hzsbmxb::commandName(), Tfrm_hzsbmxb::commandName(), ui::formOf<Tfrm_hzsbmxb>(), group, false,
             u"固定资产管理 / 有用功能"_s, u"进入汇总明细查询"_s},
            {Tfrm_gz11mx::commandName(), Tfrm_gz11mx::commandName(), ui::formOf<Tfrm_gz11mx>(), group, false,
             u"固定资产管理 / 有用功能"_s, u"进入十一类明细查询"_s},
            // the chooser of the other summaries, and the summary by state it opens
            {Tool_hzqt::commandName(), Tool_hzqt::commandName(), ui::formOf<Tool_hzqt>(), group, false},
            {Tfrm_hztj_xz::commandName(), Tfrm_hztj_xz::commandName(), ui::formOf<Tfrm_hztj_xz>(), QString(), false,
             Tool_hzqt::commandName()},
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
