#include "analyses/logic/AnalysesTables.h"

#include "core/db/Schema.h"
#include "analyses/logic/SixteenClassTables.h"

namespace quorin::analyses {

void DeclareAnalysesTables(db::SchemaRegistry &schema)
{
    // the sixteen-class tables
    DeclareSixteenClasses(schema);
}

}  // namespace quorin::analyses
