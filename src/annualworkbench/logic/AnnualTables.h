#pragma once
// The annual report tables of the reporting units as the summary database holds them: the
// balance sheet, the fixed-asset table, the detail lists, the income and operating-asset tables,
// the scanned attachments and the layouts of the oldest years.
//
// Some of these tables were declared first by the summary's import and the transfers, which named
// two of the family's common columns in ASCII: the year column is sbnd (the units' packages call
// it 上报年度) and the unit-name column of the detail tables is bzdw (编制单位). Stored rows and
// that code rely on those names, so the whole family keeps them.

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::annualworkbench {

// Declares the tables with the columns the workbench reads and writes (a table another module
// declared gains the columns it lacks), and describes those that carry the unit's level code.
void DeclareAnnualTables(db::SchemaRegistry &schema);

}  // namespace quorin::annualworkbench
