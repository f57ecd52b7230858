/*
 * Adapts a SharedQuery to the grid without copying its rows: each read goes through to the query.
 * The query's own signals drive the resets, and takeFields rebuilds the columns between the begin
 * and the end of each one. The query may die before the model, so the readers test the QPointer
 * first and then report an empty, closed model.
 */
#include "ui/grid/SharedQueryModel.h"

namespace quorin::ui {

SharedQueryModel::SharedQueryModel(SharedQuery &query, QObject *parent) : GridModel(parent), m_query(&query)
{
    connect(&query, &SharedQuery::aboutToReset, this, [this] { beginResetModel(); });
    connect(&query, &SharedQuery::reset, this, [this] {
        takeFields();
        endResetModel();
    });
    connect(&query, &SharedQuery::currentRowChanged, this, &GridModel::currentRowChanged);
    // Qt clears QPointers before it emits destroyed, so m_query is already null here and rowCount
    // gives 0 by the time the reset ends.
    connect(&query, &QObject::destroyed, this, [this] {
        beginResetModel();
        setFields({});
        endResetModel();
    });
    takeFields();
}

void SharedQueryModel::takeFields()
{
    if (!m_query || !m_query->isOpen()) {
        setFields({});
        return;
    }
    const QStringList fields = m_query->fields();
    setFields(fields);
    // the query keeps no column types: a column is numeric when its first value is a number
    for (int c = 0; c < fields.size(); ++c) {
        for (int r = 0; r < m_query->rowCount(); ++r) {
            const QVariant v = m_query->valueAt(r, fields.at(c));
            if (!v.isNull()) {
                noteValueType(c, v);
                break;
            }
        }
    }
}

bool SharedQueryModel::isOpen() const
{
    return m_query && m_query->isOpen();
}

int SharedQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_query ? 0 : m_query->rowCount();
}

QVariant SharedQueryModel::rawValue(int row, int column) const
{
    return m_query ? m_query->valueAt(row, field(column)) : QVariant();
}

db::Database SharedQueryModel::database() const
{
    return m_query ? m_query->database() : db::Database();
}

void SharedQueryModel::setCurrentRow(int row)
{
    // Skipping an equal index keeps a row change that came from the query from being sent back to
    // it.
    if (m_query && row != m_query->currentIndex())
        m_query->setCurrentIndex(row);
}

}  // namespace quorin::ui

#include "moc_SharedQueryModel.cpp"
