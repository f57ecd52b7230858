#include "workbench/logic/BasicSituationWorkbook.h"

#include "core/data/Refusal.h"
#include "office/XlsxCellFill.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

QMap<QString, QString> BasicSituationWorkbookCells(const SheetLayout &sheet, const QString &unitName,
                                                   const SheetCells &cells)
{
    QMap<QString, QString> out{{u"C3"_s, unitName}};
    for (const SheetRow &row : sheet.rows) {
        if (row.box.isEmpty() || row.row == 1 || row.row == 8)
            continue;
        if (row.row <= 33)
            out.insert(u"C%1"_s.arg(row.row + 5), cells.value(row.box));
        else if (row.row <= 66)
            out.insert(u"F%1"_s.arg(row.row - 28), cells.value(row.box));
        else
            out.insert(u"I%1"_s.arg(row.row - 61), cells.value(row.box));
    }
    return out;
}

void FillBasicSituationWorkbook(const QString &path, const SheetLayout &sheet, const QString &unitName,
                                const SheetCells &cells)
{
    try {
        office::FillXlsxCells(path, 2, BasicSituationWorkbookCells(sheet, unitName, cells));
    } catch (const office::OfficeError &error) {
        throw Refusal(error.message());
    }
}

}  // namespace quorin::workbench
