/*
 * Moves a string grid between its (column, row) map and a table widget, which addresses cells as
 * (row, column); each function swaps the pair where it touches the widget. ApplyGridLayout gives
 * every cell an item and sets the sizes, after which the other functions read, write and empty the
 * texts.
 */
#include "assets/common/forms/GridCells.h"

#include <QHeaderView>
#include <QSet>
#include <QTableWidget>

namespace quorin::assets {

void ApplyGridLayout(QTableWidget *table, const GridLayout &layout, const QList<GridCell> &editable)
{
    const QSet<GridCell> open(editable.cbegin(), editable.cend());
    table->setColumnCount(layout.columns);
    table->setRowCount(layout.rows);
    table->setHorizontalHeaderLabels(layout.headers);
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns; ++c) {
            // A position the layout does not name gets an empty text, so TableCells later reports
            // it too.
            auto *item = new QTableWidgetItem(layout.cells.value({c, r}));
            if (!open.contains({c, r}))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(r, c, item);
        }
    }
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // every row shows: the window is as tall as its rows
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    // Summed row by row, since rows may differ in height.
    for (int r = 0; r < layout.rows; ++r)
        height += table->rowHeight(r);
    table->setMinimumHeight(height);
    // the columns share the room: each as wide as the longest caption of them all
    int column = 105;
    // The 12 pixels are spare room beside the text: a widest text of 120 gives columns of 132,
    // while one of 90 gives 102 and the floor of 105 holds.
    for (auto it = layout.cells.cbegin(); it != layout.cells.cend(); ++it)
        column = qMax(column, table->fontMetrics().horizontalAdvance(it.value()) + 12);
    table->setMinimumWidth(layout.columns * column + 2 * table->frameWidth());
}

GridCells TableCells(const QTableWidget *table)
{
    GridCells cells;
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            // A cell that has no item is left out of the map rather than entered as empty.
            if (const QTableWidgetItem *item = table->item(r, c))
                cells.insert({c, r}, item->text());
        }
    }
    return cells;
}

void SetTableCell(QTableWidget *table, const GridCell &cell, const QString &text)
{
    if (cell.first >= table->columnCount() || cell.second >= table->rowCount())
        return;
    // An existing item is reused, which keeps the editable flag set by ApplyGridLayout; a new item
    // would have the default flags.
    if (QTableWidgetItem *item = table->item(cell.second, cell.first))
        item->setText(text);
    else
        table->setItem(cell.second, cell.first, new QTableWidgetItem(text));
}

void ClearTableCells(QTableWidget *table, const QList<GridCell> &cells)
{
    for (const GridCell &cell : cells)
        SetTableCell(table, cell, QString());
}

}  // namespace quorin::assets
