#pragma once
// A list of the rows a logic function returned ("select *" rows by lower-case column), shown in
// the program's grid with the given columns first and every other column hidden; the form keeps
// the rows, so a picked row is handed back as loaded.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::leases {

class RowList {
public:
    // A grid of this object name under the parent, showing the columns (field, caption) in order.
    RowList(const char *objectName, const QList<QPair<QString, QString>> &columns, QWidget *parent);

    ui::DataGrid *grid() const { return m_grid; }
    // Fields holding figures: numbers whatever the rows hold (a footer sums them), shown with the
    // decimals.
    void setFigures(const QStringList &fields, int decimals);
    void show(const QList<QVariantMap> &rows);
    // Empty and closed, as a list not opened yet.
    void close();
    // True while it shows rows.
    bool isOpen() const;
    const QList<QVariantMap> &listed() const { return m_rows; }
    // The row under the grid's current row; empty when none.
    QVariantMap currentRow() const;

private:
    ui::DataGrid *m_grid = nullptr;
    ui::RowsGridModel *m_model = nullptr;
    QList<QPair<QString, QString>> m_columns;
    QList<QVariantMap> m_rows;
    QStringList m_figures;
};

}  // namespace quorin::leases
