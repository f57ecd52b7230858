#pragma once
// The grids of the query forms beside the unit panel: a data grid shown by the columns'
// definitions (titles, hidden columns, footer sums and texts), the same for every form.

#include <QList>
#include <QVariantMap>

#include "assetuse/logic/ListedUnitRows.h"

class QWidget;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::assetuse {

class ListedRowsGrid {
public:
    ListedRowsGrid(const QString &objectName, QWidget *parent, const QList<GridColumn> &columns);

    ui::DataGrid *grid() const { return m_grid; }
    // Shows the rows by the columns (their titles and visibility as they stand now).
    void show(const QList<QVariantMap> &rows, const QList<GridColumn> &columns);
    void show(const QList<QVariantMap> &rows) { show(rows, m_columns); }
    const QList<QVariantMap> &listedRows() const { return m_rows; }

private:
    ui::DataGrid *m_grid = nullptr;
    ui::RowsGridModel *m_model = nullptr;
    QList<GridColumn> m_columns;
    QList<QVariantMap> m_rows;
};

}  // namespace quorin::assetuse
