/*
 * Turns one report page's grid into the captions and figures of its workbook sheet. A fixed table
 * gives each page its sheet, rows, columns and row shift; FinanceSetPageSheet sorts the grid's
 * texts by it, and WriteFinanceSetWorkbook checks the unit, looks up its name and writes the file.
 */
#include "financereports/logic/FinanceSetWorkbook.h"

#include <QSet>

#include "core/data/Units.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;

// firstRow and lastRow count grid rows, labelRow counts sheet rows, and rowShift leads from the
// first to the second. Columns are the same on both sides.
struct PageSheet {
    int page;
    const char *sheet;
    int labelRow;   // the unit line in column 1
    int firstRow;
    int lastRow;
    QList<int> columns;
    int rowShift;
    int lastColumn;   // the sheet's width: headings beyond it are left out
    QList<int> captionColumns;   // the item names and line numbers beside the figures
    bool dated = false;
};

const QList<int> kBalanceColumns{3, 4, 7, 8};
const QList<int> kBalanceCaptions{1, 2, 5, 6};

const QList<PageSheet> &PageSheets()
{
    // Static, so the pointers SheetOfPage returns into the list stay valid.
    static const QList<PageSheet> sheets{
        {1, "4-1", 2, 8, 24, {3, 4, 5, 6, 7, 8, 9, 12, 13}, 0, 13, {1, 2}},
        {2, "4-2", 2, 5, 23, kBalanceColumns, 0, 8, kBalanceCaptions},
        {3, "4-3", 2, 3, 31, kBalanceColumns, 0, 8, kBalanceCaptions},
        {4, "3-4", 3, 2, 65, kBalanceColumns, 3, 8, kBalanceCaptions},
        {5, "3-2", 2, 3, 13, {2, 4, 6}, 2, 6, {1, 3, 5}},
        {6, "3-5", 3, 2, 30, kBalanceColumns, 3, 8, kBalanceCaptions},
        {7, "3-3", 3, 2, 29, kBalanceColumns, 3, 8, kBalanceCaptions},
        {8, "jb1", 3, 6, 17, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, 3, 18, {1, 2}, true},
        {9, "jb2", 3, 6, 23, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 3, 17, {1, 2}, true},
    };
    return sheets;
}

const PageSheet *SheetOfPage(int page)
{
    for (const PageSheet &s : PageSheets())
        if (s.page == page)
            return &s;
    return nullptr;
}

}  // namespace

bool FinanceSetPageHasSheet(int page)
{
    return SheetOfPage(page) != nullptr;
}

InventorySheetFill FinanceSetPageSheet(int page, const report::GridTemplate &grid, const QString &unitName,
                                       const QDate &today)
{
    InventorySheetFill fill;
    const PageSheet *sheet = SheetOfPage(page);
    // A page without a sheet gives a fill whose sheet name is empty.
    if (!sheet)
        return fill;
    fill.sheet = QString::fromLatin1(sheet->sheet);
    const QSet<int> values(sheet->columns.begin(), sheet->columns.end());
    const QSet<int> captions(sheet->captionColumns.begin(), sheet->captionColumns.end());
    // the figures of the rows written with their item names and line numbers, and the grid's heading
    // rows that land below the unit line
    for (auto it = grid.texts.begin(); it != grid.texts.end(); ++it) {
        const int column = it.key().x();
        const int row = it.key().y();
        const int to = row + sheet->rowShift;
        if (column < 1 || column > sheet->lastColumn || to <= sheet->labelRow || row > sheet->lastRow ||
            it.value().isEmpty())
            continue;
        // Above firstRow any text is a heading, whatever its column. From there on, a column in
        // neither list is dropped: on page 1, columns 10 and 11 show their headings but no
        // figures.
        if (row < sheet->firstRow || captions.contains(column))
            fill.captions.insert({to, column}, it.value());
        else if (values.contains(column))
            fill.put(to, column, it.value());
    }
    // The loop kept everything at or above this row out, so no grid text competes with the unit
    // line.
    fill.put(sheet->labelRow, 1, u"编制单位:"_s + unitName, true);
    // Both dated sheets have their unit line in row 3, so the day stands beside it in column 7.
    if (sheet->dated)
        fill.put(3, 7, today.toString(u"yyyy年MM月dd日"_s), true);
    return fill;
}

void WriteFinanceSetWorkbook(const db::Database &db, const UnitScope &scope, const QString &path, int page,
                             const report::GridTemplate &grid, const QString &unitCode, const QDate &today)
{
    const QString unit = unitCode.trimmed();
    // Comes before the name lookup and the writing, so a refused unit leaves no file.
    scope.require(unit);
    WriteInventoryWorkbook(path, FinanceSetPageSheet(page, grid, UnitNameOf(db, unit), today));
}

}  // namespace quorin::financereports
