#pragma once
// Writes texts into cells of one worksheet of an existing .xlsx workbook, keeping everything else
// of it: the other sheets, the styles, merged ranges, column widths and each written cell's own
// style. A written cell becomes an inline string (the text as it is); a cell or row the sheet
// lacks is added in its place. The workbook is rewritten through a temporary file beside it that
// replaces it only when complete, so a failure leaves the file as it was.
//
// The workbook is outside input: the sheet is streamed, not held, and counted as XlsxReader counts
// it, within the same budget (WorkbookReadLimits: elements, depth, texts, time, the cells the
// reader would keep) and Excel's limits of rows and columns, so a workbook the reader refuses is
// refused here too, before anything is written. The other members are copied as they are stored,
// without being unpacked; of a member stored twice only the copy the reader reads (the first) is
// rewritten. The workbook keeps its file mode. Anything that is not a readable workbook is refused
// with "文件已损坏或不是有效的Excel文件：<name>".

#include <QMap>
#include <QString>

#include "office/OfficeError.h"

namespace quorin::office {

// Cells by reference ("C3"); sheetIndex counts from 0. Throws OfficeError: the file damaged,
// missing, without that sheet ("工作簿中没有第3张工作表：<name>"), or not writable.
void FillXlsxCells(const QString &path, int sheetIndex, const QMap<QString, QString> &cells);

// The sheet's XML with the cells written, as FillXlsxCells writes it (for the tests); throws
// OfficeError for XML that is not a worksheet or passes the budget.
QByteArray FilledSheetXml(const QByteArray &sheetXml, const QMap<QString, QString> &cells, const QString &path);

}  // namespace quorin::office
