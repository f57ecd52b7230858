#pragma once
// The report-set viewer's moves across the system's boundary: "提决算数" takes every unit's balance
// sheet and personnel table from the final-account package; "打 印" opens the workbook "清查报表"
// with the page's sheet filled for its print preview, and "导Excel" saves that workbook where the
// clerk says. The viewer hands over its unit list, its page and grid; these run the logic and tell
// the clerk.

#include <QString>
#include <functional>

#include "financereports/logic/FinalAccountPackage.h"
#include "report/GridTemplate.h"

namespace quorin::ui {
class Form;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::financereports {

// "数据提取完成！"
QString FinalAccountsImportedText();

// The import for the report date; on success the unit list shows the units with a package code,
// `show` gets the last unit's tables (the pages show them as the import left them) and the clerk
// is told. False when refused (the reason shown) or failed.
bool ImportFinalAccountsShown(ui::Form &window, ui::UnitListPanel &units, const QString &reportDate,
                              const std::function<void(const FinalAccountUnit &)> &show = {});

// "打 印": nothing for a page without a sheet (the cover, the data page); else the workbook with
// the page's sheet filled under the unit's name, written as "临时.xlsx" in the program folder and
// opened (`open`: the desktop's spreadsheet program when not given). True when opened.
bool PrintFinanceSetPage(ui::Form &window, int page, const report::GridTemplate &grid, const QString &unitCode,
                         const std::function<bool(const QString &path)> &open = {});
// "导Excel": the same workbook saved at `path`, asked for when empty (nothing written when the
// clerk cancels); the clerk is told where. True when written.
bool ExportFinanceSetPage(ui::Form &window, int page, const report::GridTemplate &grid, const QString &unitCode,
                          QString path = {});

}  // namespace quorin::financereports
