/*
 * Serves rows held in memory to a grid: setRows swaps the whole content inside one model reset,
 * and the readers index straight into the stored lists.
 */
#include "ui/grid/RowsGridModel.h"

namespace quorin::ui {

RowsGridModel::RowsGridModel(QObject *parent) : GridModel(parent) {}

void RowsGridModel::setRows(const QStringList &fields, const QList<QVariantList> &rows, const QList<QMetaType> &types)
{
    beginResetModel();
    m_rows = rows;
    m_open = true;
    setFields(fields, types);
    endResetModel();
}

int RowsGridModel::findRow(const QString &field, const QVariant &value) const
{
    const int column = fieldIndex(field);
    if (column < 0)
        return -1;
    // A row shorter than the field list yields a null QVariant here, not an out-of-range read.
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).value(column) == value)
            return row;
    return -1;
}

int RowsGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RowsGridModel::rawValue(int row, int column) const
{
    return m_rows.value(row).value(column);
}

}  // namespace quorin::ui

#include "moc_RowsGridModel.cpp"
