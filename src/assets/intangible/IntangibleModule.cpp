#include "assets/intangible/IntangibleModule.h"

#include "assets/common/logic/CardStore.h"
#include "assets/intangible/forms/Frm_gc.h"
#include "assets/intangible/forms/Frm_zjgc.h"
#include "assets/intangible/forms/Frm_zjgcb.h"
#include "assets/intangible/forms/Frm_wxbs.h"
#include "assets/intangible/forms/Frm_wxfj.h"
#include "assets/intangible/forms/Frm_wxgl.h"
#include "assets/intangible/forms/Frm_wxmx.h"
#include "assets/intangible/forms/UnacceptedForms.h"
#include "assets/intangible/logic/ConstructionDemo.h"
#include "assets/intangible/logic/ConstructionTables.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "ui/commands/CommandRegistry.h"
#include "core/db/Schema.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

class IntangibleModule : public Module {
public:
    QString name() const override { return u"intangible"_s; }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareConstructionTables(schema);
        // a project number names one project in the whole table, whichever workstation saves it
        schema.upgrade(
            u"zjgc: unique project number"_s,
            [](const db::Database &db) {
                assets::EnsureUniqueCodes(db, u"zjgc"_s, {u"itemcode"_s}, u"ux_zjgc_itemcode"_s, u"项目编号"_s);
            },
            name());
        DeclareIntangibleTables(schema);
    }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override
    {
        AddDemoProjects(db, demo);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // Commands are known by the component name of their menu item, else by its caption.
        const QString intangible = u"无形资产管理"_s;
        commands.add(QList<ui::FormCommand>{
            {u"无形资产登记"_s, u"无形资产登记"_s, ui::formOf<Tfrm_wxgl>(), intangible, true},
            {u"无形资产后续管理"_s, u"无形资产后续管理"_s, ui::formOf<TFrm_wxfj>(), intangible, true},
            {u"无形资产处置"_s, u"无形资产处置"_s, ui::formOf<TFrm_wxbs>(), intangible, true},
            {u"无形资产财产账"_s, u"无形资产财产账"_s, ui::formOf<TFrm_wxmx>(), intangible, false},
        });
        const QString unaccepted = u"未报账报表"_s;
        commands.add(QList<ui::FormCommand>{
            // the record opens from the project list (its argument "id" names the record to modify)
            {u"在建工程登记"_s, u"在建工程登记"_s, ui::formOf<TFrm_zjgc>(), QString(), true, u"在建工程管理"_s},
            // the side panel's "在建工程分布表" clicks it
            {u"在建工程数据查询统计"_s, u"在建工程数据查询统计"_s, ui::formOf<TFrm_gc>(), u"固定资产管理"_s, true},
            // the side panel's "在建工程分布图" clicks it
            {u"在建工程建设情况表"_s, u"在建工程建设情况表"_s, ui::formOf<TFrm_zjgcb>(), u"固定资产管理"_s, true},
            // the statistics of unaccepted assets, on the menu "未报账报表"
            {u"未报账资产统计表"_s, u"未报账资产统计表"_s, ui::formOf<TFrm_gctj>(), unaccepted, false},
            {u"未报账收资产增减表"_s, u"未报账收资产增减表"_s, ui::formOf<TFrm_gcjj>(), unaccepted, false},
            {u"未报账资产六类增减表"_s, u"未报账资产六类增减表"_s, ui::formOf<TFrm_gcjj6>(), unaccepted, false},
            {u"未报账资产单位分布情况表"_s, u"未报账资产单位分布情况表"_s, ui::formOf<TFrm_gcbmb>(), unaccepted, false},
        });
    }
};

}  // namespace

const Module &intangibleModule()
{
    static const IntangibleModule module;
    return module;
}

}  // namespace quorin::intangible
