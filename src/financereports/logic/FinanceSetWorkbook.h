#pragma once
// The spreadsheet output of the finance report sets (专项 and 季度): the grid of a page of the
// report-set viewer written into its sheet of the workbook "清查报表" ("打 印" previews the workbook,
// "导Excel" saves it where the clerk says). Each page has its sheet, the cell of its unit line, its
// rows and value columns and the shift of its rows; the grid's other texts of those rows and its
// heading rows above them come along as the sheet's captions.
//
//   page 1 机构人员情况表 "4-1" (2,1) rows 8..24 columns 3..9, 12, 13    page 2 行政 "4-2" (2,1) 5..23
//   page 3 事业 "4-3" (2,1) rows 3..31    page 4 企业 "3-4" (3,1) 2..65, +3    page 5 收入支出 "3-2"
//   (2,1) 3..13 columns 2, 4, 6, +2    page 6 现金流量 "3-5" (3,1) 2..30, +3    page 7 利润 "3-3"
//   (3,1) 2..29, +3    page 8 购置预算 "jb1" (3,1) 6..17 columns 3..18, +3    page 9 收益情况 "jb2"
//   (3,1) 6..23 columns 3..17, +3; the balance sheets' value columns 3, 4, 7, 8. "jb1" and "jb2"
//   carry the day of the output in (3,7). The cover (page 0) and the data page (10) have no sheet.

#include <QDate>
#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financereports/logic/InventoryWorkbook.h"
#include "report/GridTemplate.h"

namespace quorin::financereports {

// The page's sheet: empty sheet name for a page without one.
InventorySheetFill FinanceSetPageSheet(int page, const report::GridTemplate &grid, const QString &unitName,
                                       const QDate &today);
// True for the pages that have a sheet (1 to 9).
bool FinanceSetPageHasSheet(int page);

// The workbook at `path` with the page's sheet filled, "编制单位:" naming the unit whose table the
// grid holds (the unit chosen in the viewer, not the operator's current unit). Refuses a unit
// outside the scope; throws office::OfficeError when the file cannot be written.
void WriteFinanceSetWorkbook(const db::Database &db, const UnitScope &scope, const QString &path, int page,
                             const report::GridTemplate &grid, const QString &unitCode,
                             const QDate &today = QDate::currentDate());

}  // namespace quorin::financereports
