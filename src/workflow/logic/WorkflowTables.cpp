#include "workflow/logic/WorkflowTables.h"

#include "core/db/Schema.h"
#include "workflow/logic/Budgets.h"
#include "workflow/logic/ApprovalLimits.h"
#include "workflow/logic/DeclarationApproval.h"
#include "workflow/logic/PlanReview.h"
#include "workflow/logic/DeclarationLists.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow {

void DeclareWorkflowTables(db::SchemaRegistry &schema, const QString &owner)
{
    // procurement budgets
    DeclareBudgetTables(schema, owner);
    // approval limits and their parameter sets
    DeclareApprovalLimitTables(schema, owner);
    // the declaration lists' look-up of the annual report's disposals
    DeclareDeclarationListIndexes(schema);
    // purchase applications
    DeclarePurchaseApplicationTables(schema, owner);
    // the older approval of equipment and furniture declarations
    DeclareDeclarationApprovalTables(schema, owner);
    // purchase plans and their review
    DeclarePlanReviewTables(schema, owner);
}

}  // namespace quorin::workflow
