#include "analyses/logic/AnalysesTables.h"

#include "core/db/Schema.h"

namespace quorin::analyses {

void DeclareAnalysesTables(db::SchemaRegistry &)
{
}

}  // namespace quorin::analyses
