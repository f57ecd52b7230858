#pragma once
// The workbook "清查报表", laid out in code and written as .xlsx: the sheets of the special and
// quarterly report sets ("4-1" 机构人员情况表, "4-2" and "4-3" the two balance sheets, "3-4" the
// enterprise balance sheet, "3-2" income and expenditure, "3-5" cash flow, "3-3" profit, "jb1" and
// "jb2" the quarterly purchase budget and income situation) and the sheets of the composite query
// ("1-1" accounts and funds, "1-4" leases and loans, "3-1" contracts). Every sheet carries its title;
// the composite query's sheets their column headings in row 5. An output fills one sheet: the cells
// it names, by (row, column) counted from 1 as the spreadsheet shows them.

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quorin::financereports {

// "清查报表"
QString InventoryWorkbookName();
// The sheets in the workbook's order.
QStringList InventoryWorkbookSheets();

// A text an output writes: as it comes (a figure goes in as a number, as the spreadsheet takes a
// typed figure), or kept as text.
struct InventoryCell {
    QString text;
    bool asText = false;
};

struct InventorySheetFill {
    QString sheet;   // one of InventoryWorkbookSheets()
    QMap<QPair<int, int>, InventoryCell> cells;   // (row, column) from 1
    // The headings and line captions an output lays out with its figures (a grid's captions).
    QMap<QPair<int, int>, QString> captions;
    // The bordered range, its text wrapped and small: rows firstRow..lastRow, columns 1..lastColumn;
    // none while lastRow is 0.
    int borderFirstRow = 0;
    int borderLastRow = 0;
    int borderLastColumn = 0;

    void put(int row, int column, const QString &text, bool asText = false)
    {
        cells.insert({row, column}, InventoryCell{text, asText});
    }
};

// Writes the workbook with the fill's sheet filled and shown first when the file opens (an empty
// sheet name fills none). Throws office::OfficeError when the file cannot be written, and refuses a
// sheet the workbook lacks.
void WriteInventoryWorkbook(const QString &path, const InventorySheetFill &fill);

}  // namespace quorin::financereports
