#include "summary/logic/SummaryTables.h"

#include "summary/logic/SummaryImport.h"

namespace quorin::summary {

void DeclareSummaryTables(db::SchemaRegistry &schema)
{
    // the import of received units, clearing and repair
    DeclareImportTables(schema);
}

}  // namespace quorin::summary
