#include "financereports/FinanceReportsModule.h"

#include "financereports/forms/Tfrm_czb_2009.h"
#include "financereports/forms/Tfrm_gzczbb.h"
#include "financereports/logic/AppendixTables.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::financereports {

namespace {

// The tables n_czb_hzbb and n_czb_gzbb are declared by the annual-report workbench, whose annual
// views read them too; this module adds the windows that generate, save and sum them, and declares
// the two appendix tables.
class FinanceReportsModule : public Module {
public:
    QString name() const override { return QStringLiteral("financereports"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareAppendixTables(schema); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the side panel's 财政年报 opens it by its name
        commands.add(QList<ui::FormCommand>{
            {Tfrm_czb_2009::commandName(), QStringLiteral("财政要求汇总报表"), ui::formOf<Tfrm_czb_2009>(),
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
        });
        // the special and quarterly report sets: one window in two modes
        commands.add(QList<ui::FormCommand>{
            {Tfrm_gzczbb::specialCommandName(), QStringLiteral("财政要求专项报表"),
             [](QWidget *parent) -> QDialog * { return new Tfrm_gzczbb(ui::FormContext::program(), parent, SetMode::Special); },
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
            {Tfrm_gzczbb::quarterlyCommandName(), QStringLiteral("财政季度报表"),
             [](QWidget *parent) -> QDialog * { return new Tfrm_gzczbb(ui::FormContext::program(), parent, SetMode::Quarterly); },
             QStringLiteral("国资年报表"), false, QStringLiteral("国资年报表")},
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
