#include "workbench/logic/WorkbenchTables.h"

namespace quorin::workbench {

void DeclareWorkbenchTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("workbench");
    (void)schema;
    (void)owner;
}

}  // namespace quorin::workbench
