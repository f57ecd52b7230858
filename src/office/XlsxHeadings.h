#pragma once
// Column headings of a worksheet that stack over several rows, as the printed tables have them:
// a caption "上|下" puts 上 over every neighbouring column whose caption starts with the same
// "上|", and 下 under it (the split is the printed table's, report::tableHeaderCells).

#include <QStringList>

#include "office/XlsxWriter.h"

namespace quorin::office {

// Writes the captions' headings from row `firstRow` on (from 0), one column each from column 0:
// a heading shared by neighbouring columns is merged over them, and a caption's last part is
// merged down to the last heading row; every heading centred and framed. The headings take as
// many rows as the captions need, and at least `minimumRows`. Returns the rows they take.
// Throws OfficeError as the writer does.
int WriteStackedHeadings(XlsxWriter &book, int sheet, int firstRow, const QStringList &captions, int minimumRows = 1);

}  // namespace quorin::office
