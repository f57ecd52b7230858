/*
 * Joins the asset-use area to the program through the Module interface: tables, demo rows and
 * commands are each handed on to the functions of this area that know them. The object holds no
 * data of its own, so every override is const and works only on the registry or database passed
 * in.
 */
#include "assetuse/AssetUseModule.h"

#include "assetuse/forms/ReportDocumentCommands.h"
#include "assetuse/forms/DeclarationCommands.h"
#include "assetuse/forms/EvaluationCommands.h"
#include "assetuse/forms/PaidUseCommands.h"
#include "assetuse/forms/VerificationCommands.h"
#include "assetuse/logic/AssetUseDemo.h"
#include "assetuse/logic/AssetUseTables.h"
#include "core/db/Schema.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::assetuse {

namespace {

class AssetUseModule : public Module {
public:
    QString name() const override { return QStringLiteral("assetuse"); }
    // The module's own name goes along with the tables, so changing name() also changes what they
    // are declared under.
    void declareSchema(db::SchemaRegistry &schema) const override { DeclareAssetUseTables(schema, name()); }
    void addDemoRows(const db::Database &db, const DemoUnits &demo) const override { AddAssetUseDemoRows(db, demo); }
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // each area registers its own commands, one line each
        RegisterReportDocumentCommands(commands);
        RegisterDeclarationCommands(commands);
        (void)commands;
        RegisterPaidUseCommands(commands);
        RegisterEvaluationCommands(commands);
        RegisterVerificationCommands(commands);
    }
};

}  // namespace

const Module &assetUseModule()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const AssetUseModule module;
    return module;
}

}  // namespace quorin::assetuse
