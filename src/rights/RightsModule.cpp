#include "rights/RightsModule.h"

#include "core/db/Schema.h"
#include "rights/forms/Tfrm_hzndjc.h"
#include "rights/forms/Tfrm_cqdj.h"
#include "rights/forms/Tndjc.h"
#include "rights/logic/RightsDemo.h"
#include "rights/logic/RightsTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::rights {

namespace {

using namespace Qt::StringLiterals;

// The unit's own annual check record, on the menu of the stand-alone quick report.
void RegisterAnnualCheckCommands(ui::CommandRegistry &commands)
{
    commands.add(QList<ui::FormCommand>{
        {Tndjc::commandName(), u"产权登记"_s, ui::formOf<Tndjc>(), u"产权管理"_s, false, u"国有资产快报单机(&C)"_s},
    });
}

class RightsModule : public Module {
public:
    QString name() const override { return QStringLiteral("rights"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareRightsTables(schema, name()); }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override
    {
        AddDemoRegistrations(db, demo.year);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        RegisterAnnualCheckCommands(commands);
        RegisterAnnualCheckReviewCommands(commands);

        // the registration workplace: three commands, one form in one state, each with its log; the
        // side panel's standard items of the group name them
        const QString group = QStringLiteral("产权管理");
        commands.add(QList<ui::FormCommand>{
            {Tfrm_cqdj::annualCheckCommandName(), QStringLiteral("产权登记年检表"), ui::formOf<Tfrm_cqdj>(), group,
             false, {}, QStringLiteral("进入产权登记年鉴报表")},
            {Tfrm_cqdj::detailCommandName(), QStringLiteral("产权明细数据"), ui::formOf<Tfrm_cqdj>(), group, false, {},
             QStringLiteral("进入产权明细数据查询")},
            {Tfrm_cqdj::certificateCommandName(), QStringLiteral("产权证影像文档"), ui::formOf<Tfrm_cqdj>(), group,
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
