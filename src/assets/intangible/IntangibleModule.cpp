#include "assets/intangible/IntangibleModule.h"

#include "assets/intangible/forms/Frm_wxbs.h"
#include "assets/intangible/forms/Frm_wxfj.h"
#include "assets/intangible/forms/Frm_wxgl.h"
#include "assets/intangible/forms/Frm_wxmx.h"
#include "assets/intangible/logic/ConstructionTables.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "assets/intangible/logic/UnacceptedTables.h"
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
        DeclareUnacceptedTables(schema);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // Commands are known by the component name of their menu item; the intangible register's
        // items are known by their captions.
        const QString intangible = u"无形资产管理"_s;
        commands.add(QList<ui::FormCommand>{
            {u"无形资产登记"_s, u"无形资产登记"_s, ui::formOf<Tfrm_wxgl>(), intangible, true},
            {u"无形资产后续管理"_s, u"无形资产后续管理"_s, ui::formOf<TFrm_wxfj>(), intangible, true},
            {u"无形资产处置"_s, u"无形资产处置"_s, ui::formOf<TFrm_wxbs>(), intangible, true},
            {u"无形资产财产账"_s, u"无形资产财产账"_s, ui::formOf<TFrm_wxmx>(), intangible, false},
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
