/*
 * Writes the rows of an open grid to a workbook. A closed or empty grid and a cancelled file
 * choice return false silently, while a failed write shows its error first; success is announced
 * and returns true.
 */
#include "analyses/forms/AssetsExport.h"

#include "ui/forms/Form.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/GridModel.h"

namespace quorin::analyses {

bool ExportGridRowsToExcel(ui::Form &form, ui::DataGrid *grid, QString path)
{
    if (!grid->gridModel() || !grid->gridModel()->isOpen() || grid->gridModel()->rowCount() == 0)
        return false;
    if (path.isEmpty())
        path = ui::AskExcelSavePath(&form);
    if (path.isEmpty())
        return false;
    QString error;
    if (!ui::ExportGridTextToExcel(grid, path, &error)) {
        form.showError(error);
        return false;
    }
    form.inform(QStringLiteral("数据导出完成！"));
    return true;
}

}  // namespace quorin::analyses
