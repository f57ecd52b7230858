#pragma once
// A string grid of a card page (the funding grid, a building's other information) shown in a
// table widget: its layout from the grid file with the cells the operator fills editable, and its
// cells read and written by (column, row).

#include <QList>

#include "assets/common/logic/FundingGrid.h"

class QTableWidget;

namespace quorin::assets {

// Lays the table out: size, column captions and caption cells; only the editable cells can be
// edited. The table is made tall enough to show every row.
void ApplyGridLayout(QTableWidget *table, const GridLayout &layout, const QList<GridCell> &editable);
// Every cell's text.
GridCells TableCells(const QTableWidget *table);
// Writes a cell's text (a cell outside the grid is passed over).
void SetTableCell(QTableWidget *table, const GridCell &cell, const QString &text);
// Empties the cells (those the operator fills, when a card's fields are cleared).
void ClearTableCells(QTableWidget *table, const QList<GridCell> &cells);

}  // namespace quorin::assets
