#include "workflow/logic/WorkflowTables.h"

#include "core/db/Schema.h"

namespace quorin::workflow {

void DeclareWorkflowTables(db::SchemaRegistry &schema, const QString &owner)
{
    Q_UNUSED(schema);
    Q_UNUSED(owner);
}

}  // namespace quorin::workflow
