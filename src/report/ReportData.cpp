/*
 * Looks report values up by field name and keeps rows in memory for layouts to read. A lookup by
 * name goes through columnIndex to a number and then to the virtual value(row, column), so a
 * subclass supplies the indexed access alone. The rows ReportTable stores hold one entry per
 * column, whichever way they came in, and its value() relies on that.
 */
#include "report/ReportData.h"

#include <QSqlRecord>

namespace quorin::report {

int ReportData::columnIndex(const QString &name) const
{
    const QStringList names = columns();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant ReportData::value(int row, const QString &field) const
{
    const int column = columnIndex(field);
    if (column < 0 || row < 0 || row >= rowCount())
        return {};
    return value(row, column);
}

ReportTable::ReportTable(const QStringList &columns, const QList<QVariantList> &rows)
    : m_columns(columns)
{
    for (const QVariantList &row : rows)
        appendRow(row);
}

ReportTable ReportTable::fromMaps(const QList<QVariantMap> &rows, const QStringList &columns)
{
    // QVariantMap sorts its keys, so without given columns the order is alphabetical, and a key
    // that first turns up in a later row is dropped.
    ReportTable table(columns.isEmpty() && !rows.isEmpty() ? rows.first().keys() : columns);
    for (const QVariantMap &map : rows) {
        QVariantList row;
        row.reserve(table.m_columns.size());
        for (const QString &name : std::as_const(table.m_columns)) {
            // keys of the database layer are lower case; layouts may not be
            auto it = map.constFind(name);
            if (it == map.constEnd())
                it = map.constFind(name.toLower());
            row.append(it == map.constEnd() ? QVariant() : it.value());
        }
        table.m_rows.append(row);
    }
    return table;
}

ReportTable ReportTable::fromQuery(QSqlQuery &query)
{
    // The names are taken before the first next(), so a result without rows still has its columns.
    const QSqlRecord record = query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names.append(record.fieldName(i));
    ReportTable table(names);
    while (query.next()) {
        QVariantList row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            row.append(query.value(i));
        table.m_rows.append(row);
    }
    return table;
}

void ReportTable::appendRow(const QVariantList &row)
{
    QVariantList fitted = row;
    // Pads a short row with null values and cuts a long one to the number of columns.
    fitted.resize(m_columns.size());
    m_rows.append(fitted);
}

QVariant ReportTable::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_columns.size())
        return {};
    return m_rows.at(row).at(column);
}

}  // namespace quorin::report
