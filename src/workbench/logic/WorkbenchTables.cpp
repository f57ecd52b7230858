#include "workbench/logic/WorkbenchTables.h"

#include "core/data/ScratchRuns.h"

namespace quorin::workbench {

void DeclareWorkbenchTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("workbench");
    // The sixteen-class basic-situation statistics' vehicles on the books at the end of the period
    // and disposed of after it, one run per statistics run.
    DeclareScratchTable(schema, QStringLiteral("appjtls"),
                        QStringLiteral("fixtureno:v50, classifyno:v50, name:v200, num:i, price:f, optiondate:v20,"
                                       " sign:v10, dwbm:v50"),
                        owner);
}

}  // namespace quorin::workbench
