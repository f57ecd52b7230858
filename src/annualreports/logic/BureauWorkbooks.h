#pragma once
// The workbooks of the bureau annual report's sheets: a sheet's texts written into its workbook
// layout (the unit line, the amount cells or the detail rows with their borders), saved as .xlsx
// and laid out for the preview.

#include <QList>
#include <QString>
#include <QStringList>

#include "report/LaidOutDocument.h"

namespace quorin::annualreports {

// The sheets that have a workbook.
enum class BureauWorkbook { BalanceSheet, FixedAssets, Disposals, Land, Buildings, Vehicles };

// A sheet grid's texts as the window shows them: cells[row][column], its fixed rows included, so
// that cells.size() is the grid's row count.
using SheetTexts = QList<QStringList>;

// Writes the sheet's workbook to path (a temporary file beside it, renamed over it when complete).
// Throws office::OfficeError when the file cannot be written.
void WriteBureauWorkbook(const QString &path, BureauWorkbook sheet, const QString &unitName, const SheetTexts &cells);
// The same workbook laid out for the preview.
report::LaidOutDocument BureauWorkbookDocument(BureauWorkbook sheet, const QString &unitName, const SheetTexts &cells);

}  // namespace quorin::annualreports
