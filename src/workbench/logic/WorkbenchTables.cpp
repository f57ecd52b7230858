#include "workbench/logic/WorkbenchTables.h"

#include "workbench/logic/EnterpriseReportTables.h"

namespace quorin::workbench {

void DeclareWorkbenchTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("workbench");
    (void)owner;

    // the enterprise quick reports
    DeclareEnterpriseReportTables(schema);
}

}  // namespace quorin::workbench
