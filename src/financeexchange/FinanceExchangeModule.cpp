/*
 * Plugs the finance exchange into the program as a module: it declares the table of a finance run
 * and registers two form commands. Callers reach it through a single shared instance.
 */
#include "financeexchange/FinanceExchangeModule.h"

#include "financeexchange/forms/Tfrm_jiuqrwjk.h"
#include "financeexchange/forms/Tfrm_jq_client.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

class FinanceExchangeModule : public Module {
public:
    QString name() const override { return u"financeexchange"_s; }
    // The module's own name goes along with the declaration, so renaming the module changes what
    // is passed here too.
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareFinanceRunTable(schema, name()); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // Both choose their own units, so neither needs the default unit.
        commands.add(QList<ui::FormCommand>{
            {u"N549"_s, u"财政接口"_s, ui::formOf<Tfrm_jiuqrwjk>(), u"国有资产快报"_s, false},
            {u"N539"_s, u"财政版接口"_s, ui::formOf<Tfrm_jq_client>(), u"数据传送"_s, false,
             u"数据传送/财政部久其接口"_s},
        });
    }
};

}  // namespace

const Module &financeExchangeModule()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and every caller gets the same object.
    static const FinanceExchangeModule module;
    return module;
}

}  // namespace quorin::financeexchange
