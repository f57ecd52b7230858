#include "analyses/logic/AnalysesTables.h"

#include "analyses/logic/CategorySummary.h"
#include "analyses/logic/DepartmentSummaries.h"
#include "analyses/logic/KindTables.h"
#include "analyses/logic/RingComparisons.h"
#include "analyses/logic/SixteenClassTables.h"
#include "core/db/Schema.h"

namespace quorin::analyses {

void DeclareAnalysesTables(db::SchemaRegistry &schema)
{
    // the sixteen-class tables
    DeclareSixteenClasses(schema);
    // ring comparisons, vehicle and building tables, department and category summaries
    DeclareRingComparisonTables(schema);
    DeclareKindTables(schema);
    DeclareDepartmentSummaryTables(schema);
    DeclareCategorySummaryTables(schema);
}

}  // namespace quorin::analyses
