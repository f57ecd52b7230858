/*
 * Shows rows held in memory in a read-only grid and hands back the whole row the user stands on.
 * show keeps the rows in m_rows and passes the model a table of values made from them; currentRow
 * looks the grid's row up in m_rows again.
 */
#include "leases/forms/RowList.h"

#include <QSet>

#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::leases {

RowList::RowList(const char *objectName, const QList<QPair<QString, QString>> &columns, QWidget *parent)
    : m_columns(columns)
{
    // The parent widget owns the grid and the grid owns the model; this class just points to them.
    m_grid = new ui::DataGrid(parent);
    m_grid->setObjectName(QString::fromLatin1(objectName));
    m_model = new ui::RowsGridModel(m_grid);
    for (const auto &column : columns)
        m_model->setCaption(column.first, column.second);
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Call this before show, which reads m_figures to type the columns.
void RowList::setFigures(const QStringList &fields, int decimals)
{
    m_figures = fields;
    for (const QString &field : fields)
        m_model->setDecimals(field, decimals);
}

void RowList::show(const QList<QVariantMap> &rows)
{
    m_rows = rows;
    QStringList fields;
    for (const auto &column : m_columns)
        fields << column.first;
    // the other columns of the rows ride along, hidden
    QSet<QString> shown(fields.begin(), fields.end());
    // Extra fields are taken from the first row alone: columns a, b and a first row with a, b, c
    // give a, b, c. A key found only in later rows misses the grid but is still in currentRow().
    if (!rows.isEmpty())
        for (auto it = rows.first().cbegin(); it != rows.first().cend(); ++it)
            if (!shown.contains(it.key()))
                fields << it.key();
    QList<QVariantList> values;
    for (const QVariantMap &row : rows) {
        QVariantList line;
        // A key the row lacks gives an invalid value, which keeps the line as long as the field
        // list.
        for (const QString &field : fields)
            line << row.value(field);
        values << line;
    }
    QList<QMetaType> types;
    for (const QString &field : fields)
        types << (m_figures.contains(field) ? QMetaType(QMetaType::Double) : QMetaType());
    m_model->setRows(fields, values, types);
    QStringList visible;
    for (const auto &column : m_columns)
        visible << column.first;
    m_grid->showOnlyFields(visible);
}

void RowList::close()
{
    m_rows.clear();
    m_model->setRows({}, {});
}

bool RowList::isOpen() const
{
    // A list shown with no rows therefore counts as closed.
    return !m_rows.isEmpty();
}

QVariantMap RowList::currentRow() const
{
    const int row = m_grid->currentRow();
    // Grid and m_rows must keep the same order for this index to hold. With no current row the
    // result is an empty map.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : QVariantMap();
}

}  // namespace quorin::leases
