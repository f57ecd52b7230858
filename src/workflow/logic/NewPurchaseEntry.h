#pragma once
// The arithmetic of the new purchase application's item grid, on the item rows as the grid holds
// them (cells 0 to 18 in the order of PurchaseItemColumns; a row may be shorter, missing cells
// read as empty). The form calls it as the operator moves through the grid; the save checks the
// rows again (SaveNewPurchaseApplication).
//
// Cells by field: sl quantity (6), jhdj unit price (7), jhze item total (8), ybyszj, zfxjz, czzhzj,
// yswzj, qt and snjy the six funds that split the total (10 to 15), zyzj the own funds, what they
// leave of it (16).

#include <QList>
#include <QStringList>

namespace quorin::workflow {

// The grid's layout, shipped with the program (also the review form's item grid): rows 0 to 4 are
// headings, items start at row 5, column 19 is an item row's delete cell. Header cells: (1,0)
// document number, (3,0) unit name, (9,0) date, (11,0) running total, (13,0) handler, (15,0)
// person in charge, (18,0) state.
QString PurchaseGridTemplate();
inline constexpr int kPurchaseFirstItemRow = 5;
inline constexpr int kPurchaseDeleteColumn = 19;

// Enter moved the cursor of an item row to `newColumn`: past the unit price, empty quantity and
// price become "0" and the total their product.
void EnterInPurchaseItem(QStringList &row, int newColumn);

// A cell was left: every item row's empty total becomes "0" and its item number its position (1
// for the first); the row the cursor is in (-1: none) gets "0" in its empty quantity, price and
// fund cells and its own funds (zyzj) as the total less the other six, rounded to the fen.
// Returns the running total, the sum of the totals (a text that is no number counts 0 here; the
// save refuses it).
double SettlePurchaseItems(QList<QStringList> &rows, int currentRow);

}  // namespace quorin::workflow
