/*
 * Writes column captions as a block of centred, bordered heading cells, merging those that span
 * several rows or columns. The block's height is returned, so the first row beneath it is firstRow
 * plus the result.
 */
#include "office/XlsxHeadings.h"

#include <algorithm>

#include "report/TableReport.h"

namespace quorin::office {

int WriteStackedHeadings(XlsxWriter &book, int sheet, int firstRow, const QStringList &captions, int minimumRows)
{
    QList<report::TableColumn> columns;
    for (const QString &caption : captions) {
        report::TableColumn column;
        column.caption = caption;
        columns << column;
    }
    int needed = 1;
    const QList<report::HeaderCell> cells = report::tableHeaderCells(columns, &needed);
    const int rows = std::max(needed, minimumRows);
    const CellStyles style = CellStyle::Center | CellStyle::Border;
    for (const report::HeaderCell &cell : cells) {
        // a caption's last part reaches down to the last heading row
        int lastRow = cell.row + cell.rowSpan - 1;
        // With needed 2 and minimumRows 3, a cell ending in row 1 is stretched to row 2, while a
        // group caption ending in row 0 keeps its height.
        if (lastRow == needed - 1)
            lastRow = rows - 1;
        const int lastCol = cell.column + cell.columnSpan - 1;
        if (lastRow == cell.row && lastCol == cell.column)
            book.writeString(sheet, firstRow + cell.row, cell.column, cell.text, style);
        else
            book.mergeRange(sheet, firstRow + cell.row, cell.column, firstRow + lastRow, lastCol, cell.text, style);
    }
    return rows;
}

}  // namespace quorin::office
