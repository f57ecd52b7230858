#pragma once
// The tables of the annual report tables: the 2007 annual detail tables the units hand in, the
// bureau's unit table and annual report tables, the inventory balance sheet held cell by cell and
// the university-run industry report. Only the industry report and the bureau tables' audit flag
// are written here; every other row comes from the receiving paths or from outside loaders.

#include "core/db/Schema.h"

namespace quorin::annualreports {

void DeclareAnnualReportTables(db::SchemaRegistry &schema);

}  // namespace quorin::annualreports
