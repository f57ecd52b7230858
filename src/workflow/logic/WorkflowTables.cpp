#include "workflow/logic/WorkflowTables.h"

#include "core/db/Schema.h"
#include "workflow/logic/Budgets.h"
#include "workflow/logic/PlanReview.h"

namespace quorin::workflow {

void DeclareWorkflowTables(db::SchemaRegistry &schema, const QString &owner)
{
    // procurement budgets
    DeclareBudgetTables(schema, owner);
    // purchase plans and their review
    DeclarePlanReviewTables(schema, owner);
}

}  // namespace quorin::workflow
