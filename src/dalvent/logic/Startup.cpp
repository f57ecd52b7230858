/*
 * Gathers the table declarations of the shared core, the asset registers, the annual reports and
 * Dalvent itself in the one registry of the process. No database is touched here; the schema
 * upgrade at start-up works from these declarations, so this has to run before it.
 */
#include "dalvent/logic/Startup.h"

#include "annualreports/logic/AnnualReportTables.h"
#include "assets/books/logic/BookTables.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/common/logic/CardTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "assets/other/logic/OtherTables.h"
#include "core/db/Schema.h"
#include "core/schema/CoreSchema.h"
#include "dalvent/DalventModule.h"

namespace quorin::dalvent {

void DeclareDalventSchema()
{
    schema::registerSharedSchema();
    db::SchemaRegistry &registry = db::SchemaRegistry::instance();
    assets::DeclareCardKitTables(registry);
    equipment::DeclareEquipmentTables(registry);
    buildings::DeclareBuildingTables(registry);
    furniture::DeclareFurnitureTables(registry);
    books::DeclareBookTables(registry);
    other::DeclareOtherTables(registry);
    annualreports::DeclareAnnualReportTables(registry);
    DeclareDalventTables(registry);
}

}  // namespace quorin::dalvent
