#include "summary/logic/SummaryTables.h"

namespace quorin::summary {

void DeclareSummaryTables(db::SchemaRegistry &schema)
{
    Q_UNUSED(schema);
}

}  // namespace quorin::summary
