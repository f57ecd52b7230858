#include "workbench/logic/WorkbenchTables.h"

#include "core/data/ScratchRuns.h"
#include "workbench/logic/BasicSituationSheet.h"
#include "workbench/logic/EnterpriseReportTables.h"

namespace quorin::workbench {

void DeclareWorkbenchTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("workbench");
    // the basic-situation sheets of the units, one row per unit (the received tables declare the
    // key and period columns and those they check)
    schema.table(QStringLiteral("gdzcqkb"), QStringLiteral("id:id, dwbm:v50, tb_date:v20, ") + BasicSituationSheetColumns(),
                 owner);
    // The sixteen-class basic-situation statistics' vehicles on the books at the end of the period
    // and disposed of after it, one run per statistics run.
    DeclareScratchTable(schema, QStringLiteral("appjtls"),
                        QStringLiteral("fixtureno:v50, classifyno:v50, name:v200, num:i, price:f, optiondate:v20,"
                                       " sign:v10, dwbm:v50"),
                        owner);

    // the enterprise quick reports
    DeclareEnterpriseReportTables(schema);
}

}  // namespace quorin::workbench
