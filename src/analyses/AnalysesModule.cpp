/*
 * Ties the summary analyses to the program through one Module object: its tables go to the schema
 * registry, its demo totals to the database and its commands to the command registry. The object
 * holds no state of its own, so its methods only pass on what they are handed. No form is built
 * here: a command entry carries formOf of its form class, which leaves construction to the moment
 * the command is run. The class stays in the unnamed namespace, and other code reaches it through
 * analysesModule().
 */
#include "analyses/AnalysesModule.h"

#include "analyses/forms/AllAssetsForms.h"
#include "analyses/forms/CategorySummaryForms.h"
#include "analyses/forms/DepartmentSummaryForms.h"
#include "analyses/forms/Frm_hzsbmxb.h"
#include "analyses/forms/Frm_tzcx.h"
#include "analyses/forms/KindTableForms.h"
#include "analyses/forms/RingComparisonForms.h"
#include "analyses/forms/SixteenClassForms.h"
#include "analyses/forms/StateSummaryForms.h"
#include "analyses/logic/AllAssetsQueries.h"
#include "analyses/logic/AnalysesTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;

// the side-panel group of the summary tables of the menu 固定资产数据汇总分析
const QString kSummaryTablesGroup = u"数据汇总分析"_s;

class AnalysesModule : public Module {
public:
    QString name() const override { return QStringLiteral("analyses"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareAnalysesTables(schema); }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override { AddDemoAssetTotals(db, demo); }
    // Entries are filled by position, so one that gives the last text but no path has to hold the
    // path's place with QString(), as TFrm_gzjj6new does. Command names come from the form
    // classes, which keeps the registered name and the one the form reports the same. TFrm_bmjz
    // and Tfrm_ghzb are entered twice, under two command names with the same formOf, so the
    // factory alone does not tell which of the two commands opened the form.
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
        // The first six entries share one group. Tfrm_hztj_xz has an empty group and gives the
        // command name of Tool_hzqt where its neighbours give a menu path, so renaming that
        // command changes this entry too.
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
        // ring comparisons, vehicle and building tables, department and category summaries
        commands.add(QList<ui::FormCommand>{
            {TFrm_gzhbtj::commandName(), TFrm_gzhbtj::commandName(), ui::formOf<TFrm_gzhbtj>(), u"资产汇总分析"_s, false,
             QString(), u"进入十一类环笔统计表"_s},
            {TFrm_gzhbjj::commandName(), TFrm_gzhbjj::commandName(), ui::formOf<TFrm_gzhbjj>(), u"教育专用报表"_s, false,
             QString(), u"进入十六类环比统计表"_s},
            {TFrm_jthzb::commandName(), u"交通运输设备汇总表"_s, ui::formOf<TFrm_jthzb>(), kSummaryTablesGroup, false,
             u"固定资产数据汇总分析 / 十一类其他统计表"_s},
            {TFrm_fwtjb::commandName(), u"房屋及构筑物汇总表"_s, ui::formOf<TFrm_fwtjb>(), kSummaryTablesGroup, false,
             u"固定资产数据汇总分析 / 十一类其他统计表"_s},
            {TFrm_fwzjb::commandName(), u"房屋及构筑物增减表"_s, ui::formOf<TFrm_fwzjb>(), kSummaryTablesGroup, false,
             u"固定资产数据汇总分析 / 十一类其他增减表"_s},
            {TFrm_jtzjb::commandName(), u"交通运输设备增减表"_s, ui::formOf<TFrm_jtzjb>(), kSummaryTablesGroup, false,
             u"固定资产数据汇总分析 / 十一类其他增减表"_s},
            {TFrm_fztj::commandName(), u"资产部门汇总表"_s, ui::formOf<TFrm_fztj>(), kSummaryTablesGroup, false,
             u"固定资产数据汇总分析 / 汇总报表"_s},
            {TFrm_bmjz::commandName(), u"固定资产台帐汇总表"_s, ui::formOf<TFrm_bmjz>(), kSummaryTablesGroup, false,
             u"固定资产数据汇总分析 / 汇总报表"_s},
            {TFrm_bmjz::valueCommandName(), u"资产部门价值量表"_s, ui::formOf<TFrm_bmjz>(), kSummaryTablesGroup, false,
             u"固定资产分布情况表"_s},
            {Tfrm_ghzb::commandName(), u"资产部门汇总表（按资产类别汇总）"_s, ui::formOf<Tfrm_ghzb>(), kSummaryTablesGroup,
             false, u"固定资产数据汇总分析 / 汇总报表"_s},
            {Tfrm_ghzb::ledgerCommandName(), u"固定资产汇总表"_s, ui::formOf<Tfrm_ghzb>(), kSummaryTablesGroup, false,
             u"总帐明细帐 / 总帐"_s},
            {Tfrm_bmlb::commandName(), u"资产多部门使用列表"_s, ui::formOf<Tfrm_bmlb>(), kSummaryTablesGroup, false,
             u"固定资产数据汇总分析 / 汇总报表"_s},
        });
    }
};

}  // namespace

const Module &analysesModule()
{
    // Built at the first call and kept until the program ends, so the reference stays valid and
    // callers share one object. registerCommands still reads the global kSummaryTablesGroup, so it
    // must not be called while the globals of other files are being set up.
    static const AnalysesModule module;
    return module;
}

}  // namespace quorin::analyses
