#pragma once
// A plain list of whole rows to pick one from, as the disposal registers show their candidates:
// fixed columns, read-only cells, one row chosen at a time.

#include <functional>

#include <QList>
#include <QPair>
#include <QString>

class QTableWidget;
class QWidget;

namespace quorin::assets {

// The columns of a row grid in grid order: the row's field and the column's caption.
using RowGridColumns = QList<QPair<QString, QString>>;

// The grid, titled by the captions, without row numbers, selecting whole rows one at a time.
QTableWidget *NewRowGrid(const QString &objectName, const RowGridColumns &columns, QWidget *parent);
// Shows rowCount rows: the cell of a row and column holds textOf(row, the column's field).
void FillRowGrid(QTableWidget *grid, const RowGridColumns &columns, int rowCount,
                 const std::function<QString(int row, const QString &field)> &textOf);

}  // namespace quorin::assets
