#include "workflow/logic/WorkflowTables.h"

#include "core/db/Schema.h"
#include "workflow/logic/ApprovalLimits.h"

namespace quorin::workflow {

void DeclareWorkflowTables(db::SchemaRegistry &schema, const QString &owner)
{
    // approval limits and their parameter sets
    DeclareApprovalLimitTables(schema, owner);
}

}  // namespace quorin::workflow
