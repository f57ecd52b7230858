#pragma once
// The spreadsheet export of the all-assets queries: every column of the grid, hidden ones too,
// under its title in row 1, then every row of the list from the first, each value written as the
// text the grid shows (so codes keep their leading zeros).

#include <QString>

namespace quorin::ui {
class DataGrid;
class Form;
}  // namespace quorin::ui

namespace quorin::analyses {

// Asks for the file when no path is given (nothing happens when the operator cancels); a grid
// without rows writes nothing. Says "数据导出完成！" when written. True when written.
bool ExportGridRowsToExcel(ui::Form &form, ui::DataGrid *grid, QString path = {});

}  // namespace quorin::analyses
