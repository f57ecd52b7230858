#pragma once
// The sixteen-class sheet written into a workbook of the quick report's template: the third
// worksheet takes 编制单位 in C3 and each box's text in its cell (the left block in column C at its
// row plus 5, the middle block in column F at its row less 28, the right block in column I at its
// row less 61; rows 1 and 8 are not written), every value as text, the workbook's layout kept.

#include <QMap>
#include <QString>

#include "workbench/logic/BasicSituationSheet.h"

namespace quorin::workbench {

// The cells written, by reference ("C3").
QMap<QString, QString> BasicSituationWorkbookCells(const SheetLayout &sheet, const QString &unitName,
                                                   const SheetCells &cells);
// Writes them into the workbook's third worksheet; a workbook that cannot be read or written is
// refused with the reason.
void FillBasicSituationWorkbook(const QString &path, const SheetLayout &sheet, const QString &unitName,
                                const SheetCells &cells);

}  // namespace quorin::workbench
