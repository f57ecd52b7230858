#pragma once
// The sheet engine: a sheet is a definition of lines (a caption, its number, its cells), blocks of
// lines laid side by side, cells with an entry kind, cross sums, checks and marks; the engine reads
// the cells' texts as numbers, runs the sums and the checks, writes numbers in one form and prints
// the sheet. Every sheet of the program (the basic-situation tables, the enterprise quick reports,
// the management information table, the workbench's received sheets) is a definition on it; the
// grid widget of `ui/sheet` shows and types any of them.
//
// A sheet that only shows rows (a ledger, a class table as received) is a SheetGrid: captions and
// rows of texts, printed by SheetGridDocument.

#include <QDate>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/util/Text.h"
#include "report/GridTemplate.h"
#include "report/LaidOutDocument.h"
#include "report/TableReport.h"

namespace quorin::report {

// What a cell takes from the keyboard.
enum class CellEntry {
    Decimal,   // digits and "."
    Digits,    // digits only
    Signed,    // digits, "-" and "."
    Free,      // anything; read as a number where the sheet sums or saves it
    Text,      // a remark: never read as a number
};

// How a cell stands on the sheet.
enum class CellRole {
    Typed,      // the clerk types it (a total he may overtype included)
    Computed,   // kept by the sheet's sums while typing: shown marked, not typed
    Hidden,     // a heading's total, kept but not shown (the line shows "--")
};

struct SheetCell {
    QString name;           // the cell's name: the widget's object name and the key of its text
    int line = 0;           // the line it stands on
    int column = 1;         // its value column on the line, from 1
    CellEntry entry = CellEntry::Decimal;
    CellRole role = CellRole::Typed;
    QString caption;        // how messages name it; empty: "第<line>行<line caption>"
    QStringList stored;     // the columns of its table it is saved into (the first is loaded)
    // Where it stands on the grid layout the sheet was declared over (a .grd layout): column and
    // row; -1 for a sheet of lines only.
    int gridColumn = -1;
    int gridRow = -1;
};

struct SheetLine {
    int number = 0;
    QString caption;
    QString group;            // the group column's text (the management table's items); empty: none
    QString printedCaption;   // the print's caption where it differs
    bool dashed = false;      // the value column shows "--" (a heading)
};

// Lines firstLine .. firstLine+lines-1 side by side with the other blocks; printed numbered from
// firstLine-offset.
struct SheetBlock {
    int firstLine = 1;
    int lines = 0;
    int offset = 0;
    QString title;            // over the block
    QStringList heads;        // the value columns' headings
    QString note;             // under the block
    QString captionHead = QStringLiteral("项目");   // the heading of the captions
};

// A total kept as the sum of its parts (less those subtracted), run when a part (or a cell of
// `onExit`) is changed or left.
struct CrossSum {
    QString total;
    QStringList parts;        // added in this order
    bool whole = false;       // the parts are whole numbers and so is the total
    QStringList onChange;     // cells whose every change of text runs it
    QStringList onExit;       // cells whose leaving runs it
    QStringList less;         // subtracted after the parts are added, in this order
    // When a part (or a cell subtracted) is empty or no number, the total takes the first part's
    // text as it stands (a net value whose amounts are not all given yet).
    bool copiesFirstPart = false;
};

// A warning before a save: shown when the sum of `over` exceeds `limit`.
struct SheetCheck {
    QStringList over;
    QString limit;
    QString message;
};

// A rule a save is refused by: the cells of `parts` (less those of `less`) add up to `total`, or
// (`atMost`) to no more than it, within `tolerance`; else the save is refused with `message`,
// naming the cell `place` (empty: none).
struct SheetBalance {
    QString total;
    QStringList parts;
    QString message;
    bool atMost = false;
    QStringList less;
    double tolerance = 0;
    QString place;
};

// A place of the grid that holds no value, marked so that nobody types there.
struct SheetMark {
    int line = 0;
    int column = 0;
    QString text;
};

// What a part that is not a number does to a sum.
enum class NotANumber {
    Refused,   // the sum is refused, naming the cell
    Skipped,   // the sum is not run; nothing changes
    Zeroed,    // the part becomes "0"
    CountsZero,   // the part counts 0 and stays as it is
};

// How a sheet reads its cells' texts as numbers.
enum class CellReading {
    // As typed (SheetNumber); a sum fills its empty parts with "0" and writes its total in the
    // shortest form (SheetNumberText).
    Typed,
    // As stored figures (FigureIn: "1,234.50" is 1234.5); the parts stay as they stand, empty ones
    // too, and a total is written as NumberText writes a figure.
    Figure,
};

struct Sheet {
    QString title;
    QList<SheetLine> lines;         // by number
    QList<SheetCell> cells;         // in the order of the lines
    QList<SheetBlock> blocks;       // side by side; none: one block of every line
    QStringList heads;              // the value columns' headings of a sheet of one block
    QList<CrossSum> sums;
    QList<SheetCheck> checks;
    QList<SheetMark> marks;
    NotANumber notANumber = NotANumber::Refused;
    bool emptyIsZero = true;        // an empty number cell counts as 0 (else it is no number)
    // The refusal of a text that is no number, "%1" the cell's caption, "%2" the text; empty: the
    // core's figure check ("<caption>不是有效的数值：<text>").
    QString notANumberMessage;
    CellReading reading = CellReading::Typed;
    // A part is read rounded to two decimals as written (Round2Figure) when 2; as read when -1.
    int partDecimals = -1;
    // The decimals a total is written with (rounded half away from zero, "0.00"); -1: the form
    // of the reading.
    int totalDecimals = -1;
    // Totals written in the shortest form (SheetNumberText) whatever the reading, first rounded
    // half away from zero to `shortestDecimals` decimals unless that is -1 (sums of a few figures
    // typed with decimals, 0.3 less 0.1 and 0.1 showing 0.1).
    bool shortestTotals = false;
    int shortestDecimals = -1;
    // The cells that may not be left empty, in the order they are checked.
    QStringList required;
    // The balances a save is refused by, in the order they are tested.
    QList<SheetBalance> balances;

    const SheetLine *line(int number) const;
    const SheetCell *cell(const QString &name) const;
    // The cell on a line in a value column; null for none.
    const SheetCell *cellAt(int line, int column) const;
    QStringList cellNames() const;
    int valueColumns() const;
    bool isTotal(const QString &name) const;
    // The caption messages name the cell by.
    QString cellCaption(const QString &name) const;
};

// The texts of a sheet's cells, by name.
using SheetCells = QHash<QString, QString>;

// The one form a sheet writes a number in: the shortest decimal form (up to 15 significant
// digits, no grouping, no trailing zeros), "0" for zero.
QString SheetNumberText(double value);

// The number in a text when it is one (empty is none).
std::optional<double> SheetNumber(const QString &text);
// The number a cell's text stands for (empty counting as 0; "2." as 2 while the decimals are being
// typed), or a Refusal naming the cell.
double CellNumber(const Sheet &sheet, const QString &name, const QString &text, bool whole = false);

// A sum as its total shows it, or a Refusal naming the first part that is no number.
QString CrossSumText(const Sheet &sheet, const CrossSum &sum, const SheetCells &cells);
// Runs a sum over the cells: empty parts (and an empty total) become "0" and the total takes the
// sum. Returns the cells changed; none when a part is no number and the sheet skips such sums
// (refused when it refuses them; made "0" when it zeroes them).
std::optional<SheetCells> RunSum(const Sheet &sheet, const CrossSum &sum, const SheetCells &cells);
// Runs every sum of the sheet in its order, each on the cells as the sums before it left them,
// and stops at the first one refused (its message into `refusal`; empty when all ran). Returns
// the cells the sums that ran wrote (their totals, and what RunSum filled).
SheetCells RunSumsInOrder(const Sheet &sheet, const SheetCells &cells, QString *refusal = nullptr);
// The sums a change of the cell's text runs, and those its leaving runs.
QList<const CrossSum *> SumsOnChange(const Sheet &sheet, const QString &name);
QList<const CrossSum *> SumsOnExit(const Sheet &sheet, const QString &name);

// The running totals after the cell: the parts of every sum the cell is part of that are no
// number become "0"; then every sum whose parts are all numbers takes their sum. Returns the
// cells that changed.
SheetCells RunningTotals(const Sheet &sheet, const SheetCells &cells, const QString &name);
// Empty number cells become "0". Returns the cells filled.
SheetCells ZeroFilled(const Sheet &sheet, const SheetCells &cells);
// The first number cell whose text is no number, or empty.
QString CellNotANumber(const Sheet &sheet, const SheetCells &cells);
// Every number cell's number, or a Refusal naming the first that is none.
void RequireNumbers(const Sheet &sheet, const SheetCells &cells);
// The warnings of the checks, in order (refused when a number cell is no number).
QStringList CheckWarnings(const Sheet &sheet, const SheetCells &cells);
// The first of the sheet's required cells whose text is empty or blanks, or empty when every one
// is filled.
QString EmptyRequiredCell(const Sheet &sheet, const SheetCells &cells);
// The first balance the cells break, in order, reading them as the sheet reads its sums' parts (a
// text that is no number refused or counting 0); null when they keep every one.
const SheetBalance *BrokenBalance(const Sheet &sheet, const SheetCells &cells);

// A sheet that shows rows: captions ("上|下" spans a heading over its neighbours) and the rows
// under them.
struct SheetGrid {
    QStringList captions;
    QList<QStringList> rows;
    int fixedRows = 0;      // rows at the top that are no data (a ledger's total line)
    int markedRow = -1;     // the total row shown marked (green); -1: none
};

// A sheet declared over a grid (a .grd layout, or the rows of texts a grid widget shows): its
// cells' texts read from their places on the grid.
SheetCells GridSheetCells(const Sheet &sheet, const GridTemplate &grid);
SheetCells GridSheetCells(const Sheet &sheet, const TextGrid &grid);
// Writes the texts of named cells at their places on the grid: a layout skips a place outside it,
// rows of texts grow to hold it.
void PutGridCells(const Sheet &sheet, const SheetCells &cells, GridTemplate &grid);
void PutGridCells(const Sheet &sheet, const SheetCells &cells, TextGrid &grid);
// Runs the sheet's sums in order over the grid's cells and writes the totals back at their
// places. A sum refused stops the run there, the totals before it written: its message goes into
// `refusal` (empty when every sum ran), or is thrown as a Refusal when `refusal` is null.
void RunGridSums(const Sheet &sheet, GridTemplate &grid, QString *refusal = nullptr);
void RunGridSums(const Sheet &sheet, TextGrid &grid, QString *refusal = nullptr);
// The texts of a grid by place without its layout (a GridTemplate's `texts`, the cells a command
// hands a form): every place is written, none outside.
using GridTexts = QHash<QPoint, QString>;
SheetCells GridSheetCells(const Sheet &sheet, const GridTexts &grid);
void PutGridCells(const Sheet &sheet, const SheetCells &cells, GridTexts &grid);
void RunGridSums(const Sheet &sheet, GridTexts &grid, QString *refusal = nullptr);

// A sheet over a grid layout whose cells are named by their place ("C3R6": column 3, row 6), for
// a layout whose lines have no names of their own: its sums are declared with GridColumnSum (down
// a column) and GridRowSum (across a row), each less the rows or columns subtracted, and
// PlaceGridCells declares every cell they name.
QString GridCellName(int column, int row);
CrossSum GridColumnSum(int column, int totalRow, const QList<int> &rows, const QList<int> &lessRows = {});
CrossSum GridRowSum(int row, int totalColumn, const QList<int> &columns, const QList<int> &lessColumns = {});
void PlaceGridCells(Sheet &sheet);
// The rows first..last.
QList<int> GridRange(int first, int last);
// A sheet kept from stored figures (CellReading::Figure): a text that is no figure counts 0 and
// stays as it is, each part is read in two decimals as written when `partDecimals` is 2, and the
// totals are written in `totalDecimals` ("0.00"; -1: as NumberText writes a figure).
Sheet StoredFigureSheet(const QString &title, int totalDecimals = 2, int partDecimals = -1);
// A cell of a layout whose places carry names of their own (a cover's fields): named, placed at
// (column, row), a text.
SheetCell GridPlacedCell(const QString &name, int column, int row);

// A cell of another sheet among a sheet's cells (a summary's subtotal that is another sheet's
// total, a form showing a figure of another sheet): named "<sheet>!<cell>", so that the sheet's
// sums name it beside its own cells.
QString OtherSheetCell(const QString &sheet, const QString &cell);
// The other sheet's cells under those names.
SheetCells OtherSheetCells(const QString &sheet, const SheetCells &cells);
// A cell that shows another cell's text as it stands (no number read, nothing rounded).
struct CellCopy {
    QString cell;
    QString from;
};
// The copies' texts, each its source's from the cells (empty where the cells have none).
SheetCells CopiedCells(const QList<CellCopy> &copies, const SheetCells &cells);
// RunGridSums over the grid's cells and other cells besides (OtherSheetCells): the sums may read
// them, and only the sheet's own cells are written back at their places.
void RunGridSumsWith(const Sheet &sheet, const SheetCells &others, GridTemplate &grid, QString *refusal = nullptr);
void RunGridSumsWith(const Sheet &sheet, const SheetCells &others, GridTexts &grid, QString *refusal = nullptr);

// The sheet's print: the blocks side by side, each its caption (with its group), line number and
// value columns; the headings' lines print "--".
struct SheetPrint {
    TableDesign design;          // title, unit line, paper, fonts (the columns are the engine's)
    bool lineNumbers = true;     // a column of the printed line numbers
    bool columnNumbers = false;  // a first row "栏次" numbering the value columns
    bool blockTitles = false;    // a first row with the blocks' titles
    double numberWidth = 9;      // mm
    double valueWidth = 24;      // mm
    double groupWidth = 0;       // mm of a group column in the blocks with groups; 0: no group printed
    QString printedOn;           // a line "打印时间：<date>" under the table; empty: none
};
LaidOutDocument SheetBlocksDocument(const Sheet &sheet, const SheetCells &cells, const SheetPrint &print);

// A grid's print: its columns of equal width across the page over its rows.
LaidOutDocument SheetGridDocument(TableDesign design, const SheetGrid &grid);

}  // namespace quorin::report
