#include "assets/intangible/IntangibleModule.h"

#include "assets/intangible/forms/UnacceptedForms.h"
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
        DeclareIntangibleTables(schema);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // Commands are known by the component name of their menu item.
        // The statistics of unaccepted assets, on the menu "未报账报表" (known by their captions).
        const QString unaccepted = u"未报账报表"_s;
        commands.add(QList<ui::FormCommand>{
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
