#include "workbench/logic/WorkbenchTables.h"

#include "workbench/logic/BasicSituationSheet.h"

namespace quorin::workbench {

void DeclareWorkbenchTables(db::SchemaRegistry &schema)
{
    const QString owner = QStringLiteral("workbench");
    // the basic-situation sheets of the units, one row per unit (the received tables declare the
    // key and period columns and those they check)
    schema.table(QStringLiteral("gdzcqkb"), QStringLiteral("id:id, dwbm:v50, tb_date:v20, ") + BasicSituationSheetColumns(),
                 owner);
}

}  // namespace quorin::workbench
