#include "rights/RightsModule.h"

#include "core/db/Schema.h"
#include "rights/forms/Tfrm_cqdj.h"
#include "rights/logic/RightsTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::rights {

namespace {

class RightsModule : public Module {
public:
    QString name() const override { return QStringLiteral("rights"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareRightsTables(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the registration workplace: three commands, one form in one state, each with its log
        const QString group = QStringLiteral("产权管理");
        commands.add(QList<ui::FormCommand>{
            {Tfrm_cqdj::annualCheckCommandName(), Tfrm_cqdj::annualCheckCommandName(), ui::formOf<Tfrm_cqdj>(), group,
             false, {}, QStringLiteral("进入产权登记年鉴报表")},
            {Tfrm_cqdj::detailCommandName(), Tfrm_cqdj::detailCommandName(), ui::formOf<Tfrm_cqdj>(), group, false, {},
             QStringLiteral("进入产权明细数据查询")},
            {Tfrm_cqdj::certificateCommandName(), Tfrm_cqdj::certificateCommandName(), ui::formOf<Tfrm_cqdj>(), group,
             false, {}, QStringLiteral("进入产权登记影象资料")},
        });
    }
};

}  // namespace

const Module &rightsModule()
{
    static const RightsModule module;
    return module;
}

}  // namespace quorin::rights
