#include "workflow/logic/WorkflowTables.h"

#include "core/db/Schema.h"
#include "workflow/logic/ApprovalLimits.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow {

void DeclareWorkflowTables(db::SchemaRegistry &schema, const QString &owner)
{
    // approval limits and their parameter sets
    DeclareApprovalLimitTables(schema, owner);
    // purchase applications
    DeclarePurchaseApplicationTables(schema, owner);
}

}  // namespace quorin::workflow
