#include "financereports/FinanceReportsModule.h"

#include "financereports/forms/Tfrm_czb_2009.h"
#include "financereports/forms/Tfrm_sjyz.h"
#include "financereports/logic/AppendixTables.h"
#include "financereports/logic/DataValidation.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::financereports {

namespace {

// The tables n_czb_hzbb and n_czb_gzbb are declared by the annual-report workbench, whose annual
// views read them too; this module adds the windows that generate, save and sum them, and declares
// the two appendix tables.
class FinanceReportsModule : public Module {
public:
    QString name() const override { return QStringLiteral("financereports"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        DeclareAppendixTables(schema);
        DeclareDataValidationTables(schema);
    }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the side panel's 财政年报 opens it by its name
        commands.add(QList<ui::FormCommand>{
            {Tfrm_czb_2009::commandName(), QStringLiteral("财政要求汇总报表"), ui::formOf<Tfrm_czb_2009>(),
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
        });
        commands.add(QList<ui::FormCommand>{
            {Tfrm_sjyz::commandName(), QStringLiteral("数据验证修改"), ui::formOf<Tfrm_sjyz>(), QStringLiteral("国资年报表"), false,
             QStringLiteral("国资年报表")},
        });
    }
};

}  // namespace

const Module &financereportsModule()
{
    static const FinanceReportsModule module;
    return module;
}

}  // namespace quorin::financereports
