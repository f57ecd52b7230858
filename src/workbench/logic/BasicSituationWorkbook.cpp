/*
 * Maps the sheet's boxes to cell addresses and writes their texts into the workbook at the given
 * path.
 */
#include "workbench/logic/BasicSituationWorkbook.h"

#include "core/data/Refusal.h"
#include "office/XlsxCellFill.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

QMap<QString, QString> BasicSituationWorkbookCells(const SheetLayout &sheet, const QString &unitName,
                                                   const SheetCells &cells)
{
    QMap<QString, QString> out{{u"C3"_s, unitName}};
    for (const report::SheetCell &cell : sheet.cells) {
        if (cell.line == 1 || cell.line == 8)
            continue;
        if (cell.line <= 33)
            out.insert(u"C%1"_s.arg(cell.line + 5), cells.value(cell.name));
        else if (cell.line <= 66)
            out.insert(u"F%1"_s.arg(cell.line - 28), cells.value(cell.name));
        else
            out.insert(u"I%1"_s.arg(cell.line - 61), cells.value(cell.name));
    }
    return out;
}

void FillBasicSituationWorkbook(const QString &path, const SheetLayout &sheet, const QString &unitName,
                                const SheetCells &cells)
{
    try {
        office::FillXlsxCells(path, 2, BasicSituationWorkbookCells(sheet, unitName, cells));
    } catch (const office::OfficeError &error) {
        // Only office errors become a Refusal; any other exception passes through unchanged.
        throw Refusal(error.message());
    }
}

}  // namespace quorin::workbench
