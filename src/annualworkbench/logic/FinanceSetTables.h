#pragma once
// The finance-format report sets of the units: the numeric finance-ministry sheets (n_czb_hzbb,
// figures F1..F26 of a grid row) and the text-valued finance tables (n_czb_gzbb, cells a1..a30 of a
// grid row: the two balance sheets, the staffing table, the analysis reports and the appendix
// tables). Both are keyed by unit (dwbm), kind (biaoshi), period (times) and grid row (pxl); every
// writer deletes the rows it replaces and inserts anew.

#include <QString>

#include "report/Sheet.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::annualworkbench {

// The grids of the finance ministry's sheets in n_czb_hzbb, one per sheet kept in biaoshi
// (administrative Z1-1..Z1-6 in adv_2_1..adv_2_6, institution Z2-1..Z2-7 in adv_3_1..adv_3_7):
// the word their titles start with, the first data row and the two heading rows whose texts name
// a column.
struct FinanceGrid {
    const char *name;
    const char16_t *word;
    const char *set;
    int firstRow;
    int h1;
    int h2;
};
inline constexpr FinanceGrid kFinanceGrids[] = {
    {"adv_2_1", u"财政行政资产表", "Z1-1", 7, 4, 5},     {"adv_2_2", u"财政行政人员表", "Z1-2", 8, 5, 6},
    {"adv_2_3", u"财政行政固资表", "Z1-3", 7, 4, 5},     {"adv_2_4", u"财政行政土地表", "Z1-4", 9, 5, 7},
    {"adv_2_5", u"财政行政房屋表", "Z1-5", 9, 5, 7},     {"adv_2_6", u"财政行政交通表", "Z1-6", 9, 6, 7},
    {"adv_3_1", u"财政事业情况表", "Z2-1", 7, 4, 5},     {"adv_3_2", u"财政事业人员表", "Z2-2", 8, 5, 6},
    {"adv_3_3", u"财政事业固资表", "Z2-3", 8, 5, 6},     {"adv_3_4", u"财政事业土地表", "Z2-4", 7, 4, 5},
    {"adv_3_5", u"财政事业房屋表", "Z2-5", 7, 4, 5},     {"adv_3_6", u"财政事业交通表", "Z2-6", 8, 5, 6},
    {"adv_3_7", u"财政事业无形资产表", "Z2-7", 8, 5, 6},
};

// The grid of a sheet's name; null for none.
const FinanceGrid *FinanceGridOf(const QString &name);

// A stored row's figures F1..F28 stand in grid columns 3..30 of the row's pxl (the sums of the
// sheets run over them).
inline constexpr int kFinanceSetFields = 28;
int FinanceFieldColumn(int field);
// A cell of a sheet named by its line's caption and the stored field it shows: "合计.f3".
QString FinanceSetCell(const QString &line, int field);
// The total line (合计) of a sheet whose total stands on `row`, its cells named by their fields
// (FinanceSetCell), each placed in its field's column: what other sheets read of it.
report::Sheet FinanceSetTotalLine(int row);

// Declares both tables with their columns (a table another module declared gains the columns it
// lacks) and the index their writers and readers go by.
void DeclareFinanceSetTables(db::SchemaRegistry &schema);

}  // namespace quorin::annualworkbench
