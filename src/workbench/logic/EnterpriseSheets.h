#pragma once
// The four sheets of an enterprise's monthly quick report as definitions on the sheet engine:
// their tables, the cells each holds (column letter A, B or C and the two-digit row, "B07"), the
// labels and headings, the rows that are sums of others, the checks that warn before a save, and
// the marks of cells that have no value. The sheets' forms and the cover's commands read them from
// here; the sheet commands (load, check, running totals, save) work on a sheet's cells as the
// texts a grid shows.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "report/Sheet.h"

namespace quorin::db {
class Database;
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::workbench {

// A sheet of the enterprise quick report as a definition on the sheet engine: its lines are the
// grid's rows (their labels), its cells "A01".. in column order (the text column's cells are
// remarks), its totals the engine's sums (one per column of a sum row), its checks and marks the
// engine's; what the grid and the saves add is kept beside.
struct SheetDefinition : report::Sheet {
    QString table;          // lower case: qyqybb, qyfxzb, qysczb, qygdzc
    QString tab;            // the tab's caption
    QString gridName;       // the grid's object name
    int rows = 0;           // rows 1..rows
    QStringList headings;   // of the grid's columns: label, row number, then the value columns
    QList<int> widths;
    QStringList labels;     // index = row (0 unused)
    int textColumn = 0;     // the column that holds remarks instead of amounts (0: none)
    bool runningTotals = false;   // the grid keeps the totals up to date while typing (and shows them green)
    QString updatedMessage;
    QString insertedMessage;
    QString deletePrompt;   // the ending of the question before the sheet's row is deleted

    bool hasCell(int row, int column) const { return cellAt(row, column) != nullptr; }
};

// "A01" for row 1 of column 1.
QString CellName(int row, int column);
// "[row,column]", as messages and the status bar name a cell.
QString CellAddress(int row, int column);

// The four sheets in the order of their tabs.
const QList<SheetDefinition> &EnterpriseSheets();
const SheetDefinition &EnterpriseSheet(const QString &table);

// The column list of a sheet's table for the schema registry.
QString SheetColumnList(const SheetDefinition &sheet);

// A sum as the sheets write it: the engine's one number form.
using report::SheetNumberText;

// The cells of a sheet as a grid shows them, by cell name ("A01"); empty texts for a cell of a
// sheet that has no row yet.
using SheetTexts = report::SheetCells;

// The stored cells of the cover's sheet (computed cells as stored).
SheetTexts LoadSheet(const db::Database &db, const SheetDefinition &sheet, const QString &code);

// The running totals of a grid after the operator left the cell (row, column): when the cell is a
// part of a total, the parts of that total in its column that are not numbers become "0"; then
// every total whose parts are all numbers takes their sum. Returns the cells that changed.
SheetTexts RunningTotals(const SheetDefinition &sheet, const SheetTexts &texts, int row, int column);

// Empty cells of the amount columns become "0" (the save's first step), and the first amount cell
// whose text is not a number ("B17"): the engine's.
using report::CellNotANumber;
using report::ZeroFilled;

// The warnings of the sheet's checks, in order. Refused, naming the cell, when an amount cell is
// not a number.
QStringList CheckSheet(const SheetDefinition &sheet, const SheetTexts &texts);

struct SheetSaved {
    bool updated = false;   // the cover's row existed and was updated
    QString message;        // the sheet's success message
};

// Saves the sheet of the cover with the unique code: updates its row or inserts one, every cell of
// the table from the texts, the totals as the sums of their parts. Refused when no cover is
// chosen or an amount cell is not a number (nothing is written then).
SheetSaved SaveSheet(const db::Database &db, const SheetDefinition &sheet, const QString &code, const SheetTexts &texts);

}  // namespace quorin::workbench
