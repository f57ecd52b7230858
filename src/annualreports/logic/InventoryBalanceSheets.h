#pragma once
// The inventory balance sheets of a unit: the administrative-unit sheet and the public-institution
// sheet, each a grid of 12 columns laid out as the sheet's spreadsheet template was (title, the
// preparing unit's line, two halves of column headings, then the template's rows 6 to 34), with the
// cells the unit's rows of zcfzb_hz hold. The item texts of the template rows are not part of the
// program, so those cells stay empty; the layout here is what the grids are built from, and
// "重建表" builds them from it again.

#include <QList>
#include <QString>

#include "core/db/Database.h"

namespace quorin {
class UnitScope;
struct DemoUnits;
}

namespace quorin::annualreports {

// The sheet of a zcfzb_hz row (its rsid); other rsid values are no sheet.
enum class InventorySheet { Administrative = 1, Institution = 2 };

enum class CellShade { None, Silver, Green };

struct CellSpan {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
};

struct InventorySheetText {
    int row = 0;
    int column = 0;
    QString text;
};

struct InventorySheetLayout {
    InventorySheet sheet = InventorySheet::Administrative;
    QString gridName;     // the grid's object name
    QString page;         // the caption of its page
    QString title;
    int rows = 0;
    int columns = 12;
    QList<int> columnWidths;
    int firstRowHeight = 0;
    int rowHeight = 22;
    QList<CellSpan> spans;
    QList<InventorySheetText> texts;   // rows 0 to 3
    // Rows whose texts are centred.
    QList<int> centredRows;
    // The colour of a cell as the sheet marks it.
    CellShade shade(int row, int column) const;
};

// The two sheets, administrative first.
const QList<InventorySheetLayout> &InventorySheetLayouts();
const InventorySheetLayout &InventorySheetLayoutOf(InventorySheet sheet);

// The cells "清  屏" empties, and a new unit's figures replace: the amount columns (2 to 5 and 8
// to 11) from row 5 on. The headings and row 4 stay.
bool IsClearedAmountCell(int row, int column);

// A stored figure placed in its grid: template row r and column c are grid row r - 2 and column
// c - 1. The text is the number as stored, without rounding or a fixed number of decimals.
struct InventorySheetCell {
    InventorySheet sheet = InventorySheet::Administrative;
    int row = 0;
    int column = 0;
    QString text;
};

// The unit's figures of both sheets in the order they are placed (sheet, template column, template
// row): rows of another rsid, zero figures and rows that address no cell of a grid (a template row
// below 2 or column below 1) are left out. A unit outside the scope has none. Throws DbError.
QList<InventorySheetCell> InventorySheetCells(const db::Database &db, const UnitScope &scope, const QString &unitCode);

// A few figures of both sheets for each demo unit, so that the summary shows something in the demo
// (the units' fixed-asset totals are their cards', AddDemoAssetTotals).
void AddDemoInventorySheets(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::annualreports
