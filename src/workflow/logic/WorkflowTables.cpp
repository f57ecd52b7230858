#include "workflow/logic/WorkflowTables.h"

#include "core/db/Schema.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow {

void DeclareWorkflowTables(db::SchemaRegistry &schema, const QString &owner)
{
    Q_UNUSED(schema);
    Q_UNUSED(owner);
    // purchase applications
    DeclarePurchaseApplicationTables(schema, owner);
}

}  // namespace quorin::workflow
