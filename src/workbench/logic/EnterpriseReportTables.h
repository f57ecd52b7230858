#pragma once
// The enterprise quick report's tables: the covers (qyfmdm), the four sheets keyed by the cover's
// unique code, and the region and industry codes the cover's pickers offer.

#include <QStringList>

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::workbench {

void DeclareEnterpriseReportTables(db::SchemaRegistry &schema);

// The cover table's columns in their order (the package's cover files have them so).
QStringList EnterpriseCoverColumns();
// The five tables in the order the workbench deletes from them: cover first, then the sheets.
QStringList EnterpriseReportTables();

}  // namespace quorin::workbench
