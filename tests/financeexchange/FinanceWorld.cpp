/*
 * Prepares the database state that each finance exchange test starts from. SetUp extends two lists
 * shared by the whole test program, the modules that declare the schema and the tables the tests
 * use, and does so before the base fixture's own SetUp runs, so that it finds both complete. The
 * units are written last. Their codes, names and guids come from WorldUnits alone, so a test can
 * compare its results with the same list that filled the tables.
 */
#include "FinanceWorld.h"

#include "annualworkbench/logic/AnnualTables.h"
#include "annualworkbench/logic/FinanceSetTables.h"
#include "assets/books/logic/BookQueries.h"
#include "assets/books/logic/BookTables.h"
#include "assets/buildings/logic/BuildingQueries.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/buildings/logic/HouseCodeLists.h"
#include "assets/buildings/logic/ResultTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/equipment/logic/RepairTables.h"
#include "assets/furniture/logic/CombinedQuery.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "assets/intangible/logic/ConstructionTables.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "assets/other/logic/OtherTables.h"
#include "core/data/AssetKinds.h"
#include "financeexchange/FinanceExchangeModule.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "ui/CoreModule.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

// The registers' tables as their logic declares them, without their windows; the annual tables
// too, as the program always carries them (the conversion reads their investment records).
class RegisterTables : public Module {
public:
    QString name() const override { return u"financeregisters"_s; }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        equipment::DeclareEquipmentTables(schema);
        equipment::DeclareRepairAndUsageTables(schema);
        buildings::DeclareHouseCodeLists(schema);
        buildings::DeclareBuildingTables(schema);
        buildings::DeclareResultTables(schema);
        buildings::DeclareQueryFields(schema);
        furniture::DeclareFurnitureTables(schema);
        furniture::DeclareFurnitureQueryFields(schema);
        books::DeclareBookTables(schema);
        books::DeclareBookQueryFields(schema);
        other::DeclareOtherTables(schema);
        intangible::DeclareConstructionTables(schema);
        intangible::DeclareIntangibleTables(schema);
        annualworkbench::DeclareFinanceSetTables(schema);
        annualworkbench::DeclareAnnualTables(schema);
    }
};

}  // namespace

// Built on the first call and kept for the life of the process, so the reference stays valid. The
// level codes carry the hierarchy: 001 is the prefix of 001001 and 001002, which places U2 and U3
// under U1.
const QList<WorldUnit> &WorldUnits()
{
    static const QList<WorldUnit> units = {
        {u"U1"_s, u"第一中学"_s, u"001"_s, u"A1000000000000000000000000000001"_s, u"填报"_s},
        {u"U2"_s, u"第二中学"_s, u"001001"_s, u"A2000000000000000000000000000002"_s, u"填报"_s},
        {u"U3"_s, u"第三中学"_s, u"001002"_s, u"A3000000000000000000000000000003"_s, u"汇总"_s},
    };
    return units;
}

void FinanceWorld::addFinanceModules()
{
    ModuleList &modules = assets::test::ProgramModules();
    // The exchange module is added last and stands for all three: once its name is in the list, a
    // later call returns without adding anything twice.
    if (modules.contains(financeExchangeModule().name()))
        return;
    // Static, so that the module lives on with the shared list after this function returns.
    static const RegisterTables registers;
    modules.add(ui::coreModule());
    modules.add(registers);
    modules.add(financeExchangeModule());
}

void FinanceWorld::SetUp()
{
    addFinanceModules();
    database();
    // The initializer of a function-level static runs once per process, so later tests don't
    // append the same names again.
    static const bool listed = [] {
        QStringList &tables = assets::test::ProgramTables();
        for (const AssetKind &k : AssetKinds::instance().all()) {
            tables << k.table;
            if (k.hasDisposals())
                tables << k.disposals.table;
        }
        tables << u"jc_bmls"_s << u"jc_assetcatalog"_s << u"dict_tb_hxjq"_s << kFinanceRunTable << u"jc_financesattach"_s
               << u"jc_industrysort"_s << u"n_czb_gzbb"_s << u"dwtz"_s;
        // Kinds may share a table, and the list may already hold some of these names from
        // elsewhere; one entry of each is kept.
        tables.removeDuplicates();
        return true;
    }();
    Q_UNUSED(listed);
    AssetsDb::SetUp();
    seedUnits();
}

// Clears both tables before inserting, so a repeated call gives the same three rows and no
// duplicates. The ids run on across the two tables: U1 gets 1 in fmb, U2 and U3 get 2 and 3 in
// hzfmb. U1's parent code S0 is not itself one of the world's units.
void FinanceWorld::seedUnits()
{
    for (const char *table : {"fmb", "hzfmb"})
        db().execute(u"delete from "_s + QLatin1String(table));
    int id = 0;
    for (const WorldUnit &unit : WorldUnits()) {
        const bool own = unit.code == u"U1"_s;
        QVariantMap row{{u"dwdm"_s, unit.code}, {u"a7"_s, unit.code}, {u"a1"_s, unit.name},
                        {u"xx_1"_s, unit.levelCode}, {u"hzbz"_s, unit.flag}, {u"vrk_guid"_s, unit.guid},
                        {u"id"_s, ++id}, {u"a16"_s, u"440100"_s}, {u"nd"_s, u"2024"_s},
                        {u"updwdm"_s, own ? u"S0"_s : u"U1"_s}};
        assets::test::InsertRow(db(), own ? u"fmb"_s : u"hzfmb"_s, row);
    }
}

}  // namespace quorin::financeexchange::test
