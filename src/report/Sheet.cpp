/*
 * Computes the sums and checks of a sheet of named cells and lays the sheet out for print.
 * CellNumber reads a cell's text under the sheet's own rules, CrossSumText adds the numbers up,
 * RunSum also writes what the sum changes in its parts, and RunSumsInOrder feeds the results of
 * one sum to the next. The grid functions wrap this in three steps: placed cells are read into a
 * map by name, the sums run, and the written cells go back. Input the rules do not accept is
 * reported by throwing Refusal, or through a refusal pointer where one is given.
 */
#include "report/Sheet.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"

namespace quorin::report {

using namespace Qt::StringLiterals;

// The pointer leads into the sheet's own list and holds until that list changes. With duplicate
// numbers the first line wins; null means there is none.
const SheetLine *Sheet::line(int number) const
{
    for (const SheetLine &l : lines)
        if (l.number == number)
            return &l;
    return nullptr;
}

// Works like line(): the first match, as a pointer into the sheet, or null.
const SheetCell *Sheet::cell(const QString &name) const
{
    for (const SheetCell &c : cells)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Value columns count from 1; SheetBlocksDocument asks for v + 1.
const SheetCell *Sheet::cellAt(int line, int column) const
{
    for (const SheetCell &c : cells)
        if (c.line == line && c.column == column)
            return &c;
    return nullptr;
}

QStringList Sheet::cellNames() const
{
    QStringList names;
    for (const SheetCell &c : cells)
        names << c.name;
    return names;
}

// The highest column number in use, not a count of columns: cells in columns 1 and 4 give 4, and a
// sheet without cells gives 0.
int Sheet::valueColumns() const
{
    int columns = 0;
    for (const SheetCell &c : cells)
        columns = std::max(columns, c.column);
    return columns;
}

bool Sheet::isTotal(const QString &name) const
{
    return std::any_of(sums.cbegin(), sums.cend(), [&name](const CrossSum &s) { return s.total == name; });
}

// Falls back step by step: an unknown name is returned as it is, then comes the cell's own
// caption, then one made from the line, such as 第3行 followed by the line's caption with its white
// space collapsed.
QString Sheet::cellCaption(const QString &name) const
{
    const SheetCell *c = cell(name);
    if (!c)
        return name;
    if (!c->caption.isEmpty())
        return c->caption;
    const SheetLine *l = line(c->line);
    return u"第%1行%2"_s.arg(c->line).arg(l ? l->caption.simplified() : QString());
}

QString SheetNumberText(double value)
{
    if (value == 0)
        return u"0"_s;   // no "-0"
    return QString::number(value, 'g', kAmountDigits);
}

std::optional<double> SheetNumber(const QString &text)
{
    const AmountReading reading = ReadAmount(text.trimmed(), kAnyDecimals);
    if (!reading.ok())
        return std::nullopt;
    return reading.value;
}

// Reads one cell as a number under the sheet's rules, or throws a Refusal that carries the cell's
// name. Figure reading takes what FigureIn finds in the text and leaves `whole` aside. Typed
// reading wants the text itself to be a number and applies the integer range when `whole` is set.
double CellNumber(const Sheet &sheet, const QString &name, const QString &text, bool whole)
{
    if (sheet.reading == CellReading::Figure) {
        if (text.trimmed().isEmpty() && sheet.emptyIsZero)
            return 0;
        const std::optional<double> figure = FigureIn(text);
        if (!figure) {
            if (sheet.notANumber == NotANumber::CountsZero)
                return 0;
            const FieldName field{name, sheet.cellCaption(name)};
            throw Refusal(sheet.notANumberMessage.isEmpty()
                              ? u"%1不是有效的数值：%2"_s.arg(field.caption, text.trimmed())
                              : sheet.notANumberMessage.arg(field.caption, text.trimmed()),
                          name);
        }
        // With two part decimals the value comes from Round2Figure, so parts are rounded before
        // they are added and not just in the total.
        return sheet.partDecimals == 2 ? Round2Figure(text) : *figure;
    }
    // Empty text is let through here, since emptyIsZero decides about it below.
    if (sheet.notANumber == NotANumber::CountsZero && !SheetNumber(text) && !text.trimmed().isEmpty())
        return 0;
    QString number = text.trimmed();
    if (number.isEmpty() && sheet.emptyIsZero)
        return 0;
    // "2." is 2, as it reads while the decimals are being typed
    if (number.size() > 1 && number.endsWith(u'.') && number.at(number.size() - 2).isDigit())
        number.chop(1);
    const FieldName field{name, sheet.cellCaption(name)};
    double value = 0;
    // A sheet with its own message reads through SheetNumber so that the refusal carries that
    // wording; otherwise CheckedFigure reads the text with the cell's caption at hand.
    if (!sheet.notANumberMessage.isEmpty()) {
        const std::optional<double> read = SheetNumber(number);
        if (!read)
            throw Refusal(sheet.notANumberMessage.arg(field.caption, text.trimmed()), name);
        value = *read;
    } else {
        value = CheckedFigure(number, field, whole ? 0 : kAnyDecimals);
    }
    if (whole && (value < double(kIntegerMin) || value > double(kIntegerMax)))
        throw Refusal(u"%1不是有效的整数：%2"_s.arg(field.caption, text.trimmed()), name);
    return value;
}

QString CrossSumText(const Sheet &sheet, const CrossSum &sum, const SheetCells &cells)
{
    // Both totals are kept side by side, and the choice comes at the end: a whole sum prints the
    // 64-bit integer, which shows neither decimals nor an exponent.
    double total = 0;
    qint64 wholeTotal = 0;
    for (const QString &part : sum.parts) {
        const double value = CellNumber(sheet, part, cells.value(part), sum.whole);
        total += value;
        wholeTotal += qint64(value);
    }
    for (const QString &part : sum.less) {
        const double value = CellNumber(sheet, part, cells.value(part), sum.whole);
        total -= value;
        wholeTotal -= qint64(value);
    }
    // The first setting that applies decides the form: whole, then shortest totals, then fixed
    // decimals, then the default of the sheet's way of reading.
    if (sum.whole)
        return QString::number(wholeTotal);
    if (sheet.shortestTotals)
        return SheetNumberText(sheet.shortestDecimals >= 0 ? RoundHalfAway(total, sheet.shortestDecimals) : total);
    if (sheet.totalDecimals >= 0) {
        const double rounded = RoundHalfAway(total, sheet.totalDecimals);
        // A zero result is replaced by a plain 0.0 to lose its minus sign; -0.001 at 2 decimals
        // prints 0.00 and not -0.00.
        return QString::number(rounded == 0 ? 0.0 : rounded, 'f', sheet.totalDecimals);
    }
    return sheet.reading == CellReading::Figure ? NumberText(total) : SheetNumberText(total);
}

// Runs one sum on a copy of the cells and returns the cells it wrote, the total among them. No
// value at all means the sum was skipped under NotANumber::Skipped, and the caller should leave
// the cells as they are.
std::optional<SheetCells> RunSum(const Sheet &sheet, const CrossSum &sum, const SheetCells &cells)
{
    SheetCells now = cells;
    SheetCells changed;
    const auto set = [&](const QString &name, const QString &text) {
        now.insert(name, text);
        changed.insert(name, text);
    };
    // As long as one part is empty or no number, the total repeats the first part's text and
    // nothing is added up: parts "5" and "" give the total "5".
    if (sum.copiesFirstPart && !sum.parts.isEmpty()) {
        for (const QString &part : sum.parts + sum.less) {
            const QString text = now.value(part);
            const bool number = sheet.reading == CellReading::Figure ? FigureIn(text).has_value()
                                                                     : SheetNumber(text).has_value();
            if (text.trimmed().isEmpty() || !number) {
                set(sum.total, now.value(sum.parts.first()));
                return changed;
            }
        }
    }
    // Zeroed turns unreadable parts into "0" before the sum, and these cells are returned too, so
    // the sheet shows what was counted.
    if (sheet.notANumber == NotANumber::Zeroed)
        for (const QString &part : sum.parts + sum.less)
            if (!SheetNumber(now.value(part)))
                set(part, u"0"_s);
    QString total;
    try {
        total = CrossSumText(sheet, sum, now);
    } catch (const Refusal &) {
        if (sheet.notANumber == NotANumber::Skipped)
            return std::nullopt;
        throw;
    }
    // Fills the cells that took part and are still empty. This has to follow the sum: filled
    // earlier, an empty part would reach CellNumber as "0" and emptyIsZero would no longer decide.
    // The total's "0" is replaced by the result right after.
    if (sheet.reading == CellReading::Typed && sheet.notANumber != NotANumber::CountsZero)
        for (const QString &name : QStringList{sum.total} + sum.parts + sum.less)
            if (now.value(name).isEmpty())
                set(name, u"0"_s);
    set(sum.total, total);
    return changed;
}

// Runs the sums in the order the sheet lists them, so a subtotal must stand before the sum that
// uses it. The first refusal stops the run; what earlier sums wrote is still returned, and the
// message goes to `refusal`. That text is cleared after a complete run, so an empty one means that
// no sum was refused.
SheetCells RunSumsInOrder(const Sheet &sheet, const SheetCells &cells, QString *refusal)
{
    SheetCells now = cells;
    SheetCells changed;
    for (const CrossSum &sum : sheet.sums) {
        std::optional<SheetCells> ran;
        try {
            ran = RunSum(sheet, sum, now);
        } catch (const Refusal &r) {
            if (refusal)
                *refusal = r.message();
            return changed;
        }
        if (!ran)
            continue;
        // Results go into `now` for the sums that follow and into `changed` for the caller.
        for (auto it = ran->cbegin(); it != ran->cend(); ++it) {
            now.insert(it.key(), it.value());
            changed.insert(it.key(), it.value());
        }
    }
    if (refusal)
        refusal->clear();
    return changed;
}

// Returns the sums whose onChange list names the cell, in sheet order. The pointers lead into
// sheet.sums, so the sheet must outlive them and its sums must stay unchanged meanwhile.
QList<const CrossSum *> SumsOnChange(const Sheet &sheet, const QString &name)
{
    QList<const CrossSum *> found;
    for (const CrossSum &s : sheet.sums)
        if (s.onChange.contains(name))
            found << &s;
    return found;
}

// The same lookup as SumsOnChange, by the onExit list and with the same limit on the pointers.
QList<const CrossSum *> SumsOnExit(const Sheet &sheet, const QString &name)
{
    QList<const CrossSum *> found;
    for (const CrossSum &s : sheet.sums)
        if (s.onExit.contains(name))
            found << &s;
    return found;
}

// Updates totals without throwing a Refusal of its own: it reads through SheetNumber and leaves
// the sheet's notANumber rule aside. With parts a = "3" and b = "", a change of a writes "0" into
// b and "3" into the total.
SheetCells RunningTotals(const Sheet &sheet, const SheetCells &cells, const QString &name)
{
    SheetCells now = cells;
    SheetCells changed;
    // First pass: only sums in which the named cell takes part have their unreadable parts set to
    // "0".
    for (const CrossSum &s : sheet.sums) {
        if (!s.parts.contains(name) && !s.less.contains(name))
            continue;
        for (const QString &part : s.parts + s.less)
            if (!SheetNumber(now.value(part))) {
                now.insert(part, u"0"_s);
                changed.insert(part, u"0"_s);
            }
    }
    // Second pass: goes over the whole list of sums, since a new total may be a part of a later
    // one. A sum that still has an unreadable part keeps its old total.
    for (const CrossSum &s : sheet.sums) {
        double sum = 0;
        bool numbers = true;
        for (const QString &part : s.parts + s.less) {
            const std::optional<double> v = SheetNumber(now.value(part));
            numbers = numbers && v.has_value();
            sum += s.less.contains(part) ? -v.value_or(0) : v.value_or(0);
        }
        const QString text = SheetNumberText(sum);
        // Totals whose text stays the same are left out of the result.
        if (numbers && now.value(s.total) != text) {
            now.insert(s.total, text);
            changed.insert(s.total, text);
        }
    }
    return changed;
}

// Cells with a negative grid column or row have no place in the grid and are left out of the map.
SheetCells GridSheetCells(const Sheet &sheet, const GridTemplate &grid)
{
    SheetCells cells;
    for (const SheetCell &c : sheet.cells)
        if (c.gridColumn >= 0 && c.gridRow >= 0)
            cells.insert(c.name, grid.text(c.gridColumn, c.gridRow));
    return cells;
}

SheetCells GridSheetCells(const Sheet &sheet, const TextGrid &grid)
{
    SheetCells cells;
    for (const SheetCell &c : sheet.cells)
        if (c.gridColumn >= 0 && c.gridRow >= 0)
            cells.insert(c.name, c.gridRow < grid.size() ? grid.at(c.gridRow).value(c.gridColumn) : QString());
    return cells;
}

// Writes inside the template's columns and rows and never enlarges it. Names the sheet does not
// know are passed over.
void PutGridCells(const Sheet &sheet, const SheetCells &written, GridTemplate &grid)
{
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const SheetCell *c = sheet.cell(it.key());
        if (!c || c->gridColumn < 0 || c->gridRow < 0 || c->gridColumn >= grid.columns || c->gridRow >= grid.rows)
            continue;
        // Keys are points with the column as x and the row as y.
        grid.texts.insert(QPoint(c->gridColumn, c->gridRow), it.value());
    }
}

void PutGridCells(const Sheet &sheet, const SheetCells &written, TextGrid &grid)
{
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const SheetCell *c = sheet.cell(it.key());
        if (!c || c->gridColumn < 0 || c->gridRow < 0)
            continue;
        // This grid grows to reach the cell: writing to column 3, row 5 of an empty grid makes
        // rows 0 to 5 and gives row 5 four texts.
        while (grid.size() <= c->gridRow)
            grid.append(QStringList());
        QStringList &row = grid[c->gridRow];
        while (row.size() <= c->gridColumn)
            row.append(QString());
        row[c->gridColumn] = it.value();
    }
}

namespace {

template <typename Grid>
void RunSumsOnGrid(const Sheet &sheet, Grid &grid, QString *refusal)
{
    QString stopped;
    const SheetCells written = RunSumsInOrder(sheet, GridSheetCells(sheet, grid), &stopped);
    // The results go back before the refusal is looked at, so sums that ran ahead of a refused one
    // stay in the grid even when this function throws.
    PutGridCells(sheet, written, grid);
    // A caller that passes a pointer gets the message there, empty when nothing was refused;
    // without one the message is thrown.
    if (refusal)
        *refusal = stopped;
    else if (!stopped.isEmpty())
        throw Refusal(stopped);
}

}  // namespace

void RunGridSums(const Sheet &sheet, GridTemplate &grid, QString *refusal)
{
    RunSumsOnGrid(sheet, grid, refusal);
}

void RunGridSums(const Sheet &sheet, TextGrid &grid, QString *refusal)
{
    RunSumsOnGrid(sheet, grid, refusal);
}

SheetCells GridSheetCells(const Sheet &sheet, const GridTexts &grid)
{
    SheetCells cells;
    for (const SheetCell &c : sheet.cells)
        if (c.gridColumn >= 0 && c.gridRow >= 0)
            cells.insert(c.name, grid.value(QPoint(c.gridColumn, c.gridRow)));
    return cells;
}

// Has no upper bounds to check, unlike the template: whatever place the sheet gives a cell is
// written.
void PutGridCells(const Sheet &sheet, const SheetCells &written, GridTexts &grid)
{
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        if (const SheetCell *c = sheet.cell(it.key()); c && c->gridColumn >= 0 && c->gridRow >= 0)
            grid.insert(QPoint(c->gridColumn, c->gridRow), it.value());
}

void RunGridSums(const Sheet &sheet, GridTexts &grid, QString *refusal)
{
    RunSumsOnGrid(sheet, grid, refusal);
}

// Joins sheet and cell name with "!", so sheet "A" and cell "C1R2" give "A!C1R2". The prefix keeps
// cells of another sheet apart from cells of the same name on this one.
QString OtherSheetCell(const QString &sheet, const QString &cell)
{
    return sheet + u'!' + cell;
}

SheetCells OtherSheetCells(const QString &sheet, const SheetCells &cells)
{
    SheetCells named;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        named.insert(OtherSheetCell(sheet, it.key()), it.value());
    return named;
}

// Sources are read from the cells passed in, so one copy does not see the result of another, and a
// missing source copies as empty text.
SheetCells CopiedCells(const QList<CellCopy> &copies, const SheetCells &cells)
{
    SheetCells copied;
    for (const CellCopy &c : copies)
        copied.insert(c.cell, cells.value(c.from));
    return copied;
}

namespace {

template <typename Grid>
void RunSumsWithOthers(const Sheet &sheet, const SheetCells &others, Grid &grid, QString *refusal)
{
    // The other sheets' cells go in first, so the sheet's own cell wins where a name occurs in
    // both.
    SheetCells cells = others;
    const SheetCells own = GridSheetCells(sheet, grid);
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        cells.insert(it.key(), it.value());
    QString stopped;
    const SheetCells written = RunSumsInOrder(sheet, cells, &stopped);
    // The sums may also have written "0" into cells of another sheet; PutGridCells drops those,
    // because this sheet has no cell of that name.
    PutGridCells(sheet, written, grid);
    if (refusal)
        *refusal = stopped;
    else if (!stopped.isEmpty())
        throw Refusal(stopped);
}

}  // namespace

void RunGridSumsWith(const Sheet &sheet, const SheetCells &others, GridTemplate &grid, QString *refusal)
{
    RunSumsWithOthers(sheet, others, grid, refusal);
}

void RunGridSumsWith(const Sheet &sheet, const SheetCells &others, GridTexts &grid, QString *refusal)
{
    RunSumsWithOthers(sheet, others, grid, refusal);
}

// Column first, then row: column 2 and row 5 give "C2R5". PlaceGridCells reads the two numbers
// back out of this form, so both have to change together.
QString GridCellName(int column, int row)
{
    return u"C%1R%2"_s.arg(column).arg(row);
}

// Adds down a column: column 3, total row 10, rows 1 and 2, less row 4 give C3R10 = C3R1 + C3R2 -
// C3R4.
CrossSum GridColumnSum(int column, int totalRow, const QList<int> &rows, const QList<int> &lessRows)
{
    CrossSum sum;
    sum.total = GridCellName(column, totalRow);
    for (int row : rows)
        sum.parts << GridCellName(column, row);
    for (int row : lessRows)
        sum.less << GridCellName(column, row);
    return sum;
}

// The counterpart across a row: the row stays fixed, and the total and its parts differ by column.
CrossSum GridRowSum(int row, int totalColumn, const QList<int> &columns, const QList<int> &lessColumns)
{
    CrossSum sum;
    sum.total = GridCellName(totalColumn, row);
    for (int column : columns)
        sum.parts << GridCellName(column, row);
    for (int column : lessColumns)
        sum.less << GridCellName(column, row);
    return sum;
}

// Adds a cell for each grid name that the sums use and the sheet lacks. It has to run after the
// sums are in place, because PutGridCells passes over a total without a cell.
void PlaceGridCells(Sheet &sheet)
{
    static const QRegularExpression place(u"^C(\\d+)R(\\d+)$"_s);
    // Holds the names already taken. Cells declared by hand keep their settings, and a name used
    // by several sums is added once.
    QSet<QString> declared;
    for (const SheetCell &c : std::as_const(sheet.cells))
        declared.insert(c.name);
    for (const CrossSum &sum : std::as_const(sheet.sums))
        for (const QString &name : QStringList{sum.total} + sum.parts + sum.less) {
            const QRegularExpressionMatch m = place.match(name);
            if (!m.hasMatch() || declared.contains(name))
                continue;
            declared.insert(name);
            SheetCell cell;
            cell.name = name;
            cell.gridColumn = m.captured(1).toInt();
            cell.gridRow = m.captured(2).toInt();
            cell.line = cell.gridRow;
            cell.column = cell.gridColumn;
            sheet.cells << cell;
        }
}

// Text without a figure counts as 0 on such a sheet, so CellNumber does not refuse it.
Sheet StoredFigureSheet(const QString &title, int totalDecimals, int partDecimals)
{
    Sheet sheet;
    sheet.title = title;
    sheet.reading = CellReading::Figure;
    sheet.notANumber = NotANumber::CountsZero;
    sheet.partDecimals = partDecimals;
    sheet.totalDecimals = totalDecimals;
    return sheet;
}

SheetCell GridPlacedCell(const QString &name, int column, int row)
{
    SheetCell cell;
    cell.name = name;
    cell.line = row;
    cell.column = column;
    // Text entry keeps the cell out of ZeroFilled, CellNotANumber and RequireNumbers, which pass
    // over such cells.
    cell.entry = CellEntry::Text;
    cell.gridColumn = column;
    cell.gridRow = row;
    return cell;
}

// Both ends are included, so 3 and 6 give 3, 4, 5, 6; a first beyond last gives an empty list.
QList<int> GridRange(int first, int last)
{
    QList<int> rows;
    for (int r = first; r <= last; ++r)
        rows << r;
    return rows;
}

// Returns just the cells it fills, for the caller to merge. White space alone counts as empty.
SheetCells ZeroFilled(const Sheet &sheet, const SheetCells &cells)
{
    SheetCells filled;
    for (const SheetCell &c : sheet.cells)
        if (c.entry != CellEntry::Text && cells.value(c.name).trimmed().isEmpty())
            filled.insert(c.name, u"0"_s);
    return filled;
}

// Names the first number cell that SheetNumber cannot read, or gives an empty string. The sheet's
// emptyIsZero and notANumber rules play no part here, as they do in RequireNumbers.
QString CellNotANumber(const Sheet &sheet, const SheetCells &cells)
{
    for (const SheetCell &c : sheet.cells)
        if (c.entry != CellEntry::Text && !SheetNumber(cells.value(c.name)))
            return c.name;
    return {};
}

void RequireNumbers(const Sheet &sheet, const SheetCells &cells)
{
    for (const SheetCell &c : sheet.cells)
        if (c.entry != CellEntry::Text)
            CellNumber(sheet, c.name, cells.value(c.name));
}

QStringList CheckWarnings(const Sheet &sheet, const SheetCells &cells)
{
    // Comes first, so an unreadable number cell is refused before a warning is worked out.
    RequireNumbers(sheet, cells);
    QStringList warnings;
    for (const SheetCheck &c : sheet.checks) {
        double over = 0;
        for (const QString &name : c.over)
            over += CellNumber(sheet, name, cells.value(name));
        // Reaching the limit is allowed: 60 + 50 warns at a limit of 100, while 60 + 40 does not.
        if (over > CellNumber(sheet, c.limit, cells.value(c.limit)))
            warnings << c.message;
    }
    return warnings;
}

// White space alone counts as empty, and the order of sheet.required decides which cell is named
// first.
QString EmptyRequiredCell(const Sheet &sheet, const SheetCells &cells)
{
    for (const QString &name : sheet.required)
        if (cells.value(name).trimmed().isEmpty())
            return name;
    return {};
}

// Returns the first balance that does not hold, as a pointer into the sheet, or null when they
// hold.
const SheetBalance *BrokenBalance(const Sheet &sheet, const SheetCells &cells)
{
    for (const SheetBalance &b : sheet.balances) {
        // what the total holds beyond its parts, subtracted one by one
        double rest = CellNumber(sheet, b.total, cells.value(b.total));
        for (const QString &name : b.parts)
            rest -= CellNumber(sheet, name, cells.value(name));
        for (const QString &name : b.less)
            rest += CellNumber(sheet, name, cells.value(name));
        // With atMost the parts may stay below the total but not exceed it by more than the
        // tolerance. Total 100 with parts 60 and 30 leaves rest 10, which passes with atMost and
        // breaks an exact balance of tolerance 0.01; parts 60 and 50 leave -10 and break both.
        if (b.atMost ? -rest > b.tolerance : std::abs(rest) > b.tolerance)
            return &b;
    }
    return nullptr;
}

// Prints the sheet as blocks side by side in one table. Each block gets its own fields, a row of
// the table joins the lines at the same height in the blocks, and tableReport and layoutReport do
// the rest.
LaidOutDocument SheetBlocksDocument(const Sheet &sheet, const SheetCells &cells, const SheetPrint &print)
{
    TableDesign design = print.design;
    design.columns.clear();
    QList<SheetBlock> blocks = sheet.blocks;
    // A sheet without blocks prints as one block, as long as its highest line number.
    if (blocks.isEmpty()) {
        int last = 0;
        for (const SheetLine &l : sheet.lines)
            last = std::max(last, l.number);
        blocks << SheetBlock{1, last, 0, {}, sheet.heads, {}, u"项目"_s};
    }
    const double blockWidth = design.paper.contentWidth() / double(blocks.size());
    // per block: its caption, group, number and value fields
    struct Fields {
        QString caption, group, number;
        QStringList values;
    };
    QList<Fields> fields;
    QStringList all;
    for (int b = 0; b < blocks.size(); ++b) {
        const SheetBlock &block = blocks.at(b);
        Fields f;
        f.caption = u"c%1"_s.arg(b);
        // A block without heads still gets one value column.
        const int values = std::max<int>(1, int(block.heads.size()));
        // The caption takes what the fixed columns leave: a block 95 mm wide with two values of 20
        // and a number of 8 leaves 47, less the group column if there is one.
        double captionWidth = blockWidth - values * print.valueWidth - (print.lineNumbers ? print.numberWidth : 0);
        bool grouped = false;
        for (int n = block.firstLine; n < block.firstLine + block.lines; ++n)
            if (const SheetLine *l = sheet.line(n); l && !l->group.isEmpty())
                grouped = true;
        // The group column appears only if a line of this block has a group and the print settings
        // give it a width.
        if (grouped && print.groupWidth > 0) {
            f.group = u"g%1"_s.arg(b);
            captionWidth -= print.groupWidth;
            design.columns << tableColumn(block.captionHead, f.group, print.groupWidth);
            all << f.group;
        }
        design.columns << tableColumn(block.captionHead, f.caption, captionWidth);
        all << f.caption;
        if (print.lineNumbers) {
            f.number = u"r%1"_s.arg(b);
            design.columns << tableColumn(u"行次"_s, f.number, print.numberWidth, Qt::AlignHCenter);
            all << f.number;
        }
        for (int v = 0; v < values; ++v) {
            f.values << u"v%1_%2"_s.arg(b).arg(v);
            design.columns << tableColumn(block.heads.value(v), f.values.last(), print.valueWidth, Qt::AlignRight);
            all << f.values.last();
        }
        fields << f;
    }
    QList<QVariantMap> table;
    // The title goes into the block's leftmost column, which is the group column where there is
    // one.
    if (print.blockTitles) {
        QVariantMap titles;
        for (int b = 0; b < blocks.size(); ++b)
            titles.insert(fields.at(b).group.isEmpty() ? fields.at(b).caption : fields.at(b).group, blocks.at(b).title);
        table << titles;
    }
    if (print.columnNumbers) {
        QVariantMap numbers;
        // Counts on across the blocks: two blocks of two values are numbered 1, 2 and 3, 4.
        int n = 0;
        for (int b = 0; b < blocks.size(); ++b) {
            numbers.insert(fields.at(b).caption, u"栏次"_s);
            for (const QString &v : fields.at(b).values)
                numbers.insert(v, QString::number(++n));
        }
        table << numbers;
    }
    // The longest block sets the number of rows; shorter ones leave their fields empty further
    // down.
    int lines = 0;
    for (const SheetBlock &b : blocks)
        lines = std::max(lines, b.lines);
    for (int at = 0; at < lines; ++at) {
        QVariantMap map;
        for (int b = 0; b < blocks.size(); ++b) {
            const SheetBlock &block = blocks.at(b);
            const Fields &f = fields.at(b);
            if (at >= block.lines)
                continue;
            const int number = block.firstLine + at;
            if (print.lineNumbers)
                map.insert(f.number, QString::number(number - block.offset));
            const SheetLine *line = sheet.line(number);
            // A number without a line keeps its printed line number and leaves the rest of the row
            // blank.
            if (!line)
                continue;
            const QString caption = line->printedCaption.isEmpty() ? line->caption : line->printedCaption;
            if (!f.group.isEmpty()) {
                // A line without a group puts its caption into the group column and leaves the
                // caption column empty.
                map.insert(f.group, line->group.isEmpty() ? caption : line->group);
                if (!line->group.isEmpty())
                    map.insert(f.caption, caption);
            } else {
                map.insert(f.caption, caption);
            }
            for (int v = 0; v < f.values.size(); ++v) {
                const SheetCell *cell = sheet.cellAt(number, v + 1);
                // Dashes win over a value the cell may hold; with neither dashes nor a cell the
                // field stays empty.
                if (line->dashed)
                    map.insert(f.values.at(v), u"--"_s);
                else if (cell)
                    map.insert(f.values.at(v), cells.value(cell->name));
            }
        }
        table << map;
    }
    ReportLayout layout = tableReport(design);
    if (!print.printedOn.isEmpty()) {
        // The print date goes 1 mm below what the summary already holds. The new height covers the
        // 5 mm label and 1 mm more, and also makes a summary of height 0 print.
        const double y = layout.summary.height + 1;
        layout.summary.add(
            Element::label({0, y, design.paper.contentWidth(), 5}, print.printedOn).withFont(design.fontSize));
        layout.summary.height = y + 6;
    }
    // The field list is passed along because the first row may be a title row with few keys, and
    // fromMaps would otherwise take its columns from that row alone.
    return layoutReport(layout, ReportTable::fromMaps(table, all));
}

LaidOutDocument SheetGridDocument(TableDesign design, const SheetGrid &grid)
{
    // Columns given with the design lend their width and alignment by position; captions beyond
    // them get an equal share of the page and stand left.
    const QList<TableColumn> given = design.columns;
    design.columns.clear();
    // At least 1, so a grid without captions does not divide by zero.
    const double width = design.paper.contentWidth() / double(std::max<qsizetype>(1, grid.captions.size()));
    QStringList fields;
    for (int c = 0; c < grid.captions.size(); ++c) {
        fields << u"c%1"_s.arg(c);
        design.columns << tableColumn(grid.captions.at(c).trimmed(), fields.last(),
                                      c < given.size() ? given.at(c).width : width,
                                      c < given.size() ? given.at(c).alignment : Qt::AlignLeft);
    }
    ReportTable rows(fields);
    for (const QStringList &cells : grid.rows) {
        QVariantList values;
        // Rows follow the captions: missing texts become empty and surplus ones are left out.
        for (int c = 0; c < fields.size(); ++c)
            values << cells.value(c);
        rows.appendRow(values);
    }
    return layoutReport(tableReport(design), rows);
}

}  // namespace quorin::report
