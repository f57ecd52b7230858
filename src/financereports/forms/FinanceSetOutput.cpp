/*
 * Connects a report window with the final-account import and the inventory workbook. Printing and
 * exporting both turn away a page without a sheet first and then fill the workbook through the
 * same writer; they differ in where the file goes and what follows. Logic calls run inside the
 * window's run(), whose false result ends the command.
 */
#include "financereports/forms/FinanceSetOutput.h"

#include "financereports/forms/ReportSetExport.h"
#include "financereports/logic/FinanceSetWorkbook.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Form.h"
#include "ui/grid/GridExport.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::financereports {

using namespace Qt::StringLiterals;

QString FinalAccountsImportedText()
{
    return u"数据提取完成！"_s;
}

bool ImportFinalAccountsShown(ui::Form &window, ui::UnitListPanel &units, const QString &reportDate,
                              const std::function<void(const FinalAccountUnit &)> &show)
{
    FinalAccountImport done;
    if (!window.run([&] { done = ImportFinalAccounts(window.db(), window.unitScopeOfVisibleUnits(), reportDate); }))
        return false;
    // Reached only after a successful import, so a failed one leaves the unit list and the pages
    // as they were.
    units.apply(&OpenFinalAccountUnits);
    if (show)
        show(done.last);
    window.inform(FinalAccountsImportedText());
    return true;
}

bool PrintFinanceSetPage(ui::Form &window, int page, const report::GridTemplate &grid, const QString &unitCode,
                         const std::function<bool(const QString &path)> &open)
{
    if (!FinanceSetPageHasSheet(page))
        return false;
    // PrintWorkbook chooses the path and calls this writer before it returns, so capturing by
    // reference is enough.
    return PrintWorkbook(
        window,
        [&](const QString &path) {
            WriteFinanceSetWorkbook(window.db(), window.unitScopeOfVisibleUnits(), path, page, grid, unitCode);
        },
        open);
}

bool ExportFinanceSetPage(ui::Form &window, int page, const report::GridTemplate &grid, const QString &unitCode,
                          QString path)
{
    if (!FinanceSetPageHasSheet(page))
        return false;
    // A path handed in skips the dialog; still empty after it means the clerk cancelled.
    if (path.isEmpty())
        path = ui::AskExcelSavePath(&window, InventoryWorkbookName() + u".xlsx"_s);
    if (path.isEmpty())
        return false;
    if (!window.run([&] {
            WriteFinanceSetWorkbook(window.db(), window.unitScopeOfVisibleUnits(), path, page, grid, unitCode);
        }))
        return false;
    window.inform(ui::SavedFileText(path));
    return true;
}

}  // namespace quorin::financereports
