#include "financereports/FinanceReportsModule.h"

#include "financereports/logic/UnitTreeRuns.h"

namespace quorin::financereports {

namespace {

// The tables n_czb_hzbb and n_czb_gzbb are declared by the annual-report workbench, whose annual
// views read them too; this module adds the windows that generate, save and sum them.
class FinanceReportsModule : public Module {
public:
    QString name() const override { return QStringLiteral("financereports"); }
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareInstitutionAppendixTable(schema); }
};

}  // namespace

const Module &financereportsModule()
{
    static const FinanceReportsModule module;
    return module;
}

}  // namespace quorin::financereports
