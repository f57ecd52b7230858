#pragma once
// The finance-format report sets of the units: the numeric finance-ministry sheets (n_czb_hzbb,
// figures F1..F26 of a grid row) and the text-valued finance tables (n_czb_gzbb, cells a1..a30 of a
// grid row: the two balance sheets, the staffing table, the analysis reports and the appendix
// tables). Both are keyed by unit (dwbm), kind (biaoshi), period (times) and grid row (pxl); every
// writer deletes the rows it replaces and inserts anew.

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::annualworkbench {

// Declares both tables with their columns (a table another module declared gains the columns it
// lacks) and the index their writers and readers go by.
void DeclareFinanceSetTables(db::SchemaRegistry &schema);

}  // namespace quorin::annualworkbench
