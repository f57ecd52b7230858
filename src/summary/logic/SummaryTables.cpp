#include "summary/logic/SummaryTables.h"

#include "summary/logic/SummaryUnits.h"
#include "summary/logic/YearComparison.h"
#include "summary/logic/SummaryImport.h"

namespace quorin::summary {

void DeclareSummaryTables(db::SchemaRegistry &schema)
{
    // the summary units, the unit library tidy and the comparison with the past year
    DeclareSummaryUnitTables(schema);
    DeclareComparisonTables(schema);
    // the import of received units, clearing and repair
    DeclareImportTables(schema);
}

}  // namespace quorin::summary
