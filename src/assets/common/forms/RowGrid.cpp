/*
 * Builds and fills a read-only table from one list of columns, whose pairs give the caption to the
 * builder and the field to the filler, so both calls need the same list in the same order.
 */
#include "assets/common/forms/RowGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace quorin::assets {

QTableWidget *NewRowGrid(const QString &objectName, const RowGridColumns &columns, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(objectName);
    grid->setColumnCount(int(columns.size()));
    QStringList headers;
    for (const auto &c : columns)
        headers << c.second;
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

void FillRowGrid(QTableWidget *grid, const RowGridColumns &columns, int rowCount,
                 const std::function<QString(int row, const QString &field)> &textOf)
{
    // Surplus rows go with their cells, and setItem deletes the item it replaces, so a grid can be
    // filled again without clearing it.
    grid->setRowCount(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columns.size(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(textOf(r, columns.at(c).first)));
    }
}

}  // namespace quorin::assets
