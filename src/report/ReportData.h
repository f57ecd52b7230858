#pragma once
// The rows a report runs over: column names and rows of values.
//
// Layouts name their fields; a field is found without regard to case (the database layer hands
// out lower-case names, layouts often write "Classify"). A field the data lacks reads as null and
// prints empty, so one layout can serve results that miss a column.

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace quorin::report {

class ReportData {
public:
    virtual ~ReportData() = default;
    virtual int rowCount() const = 0;
    virtual QStringList columns() const = 0;
    virtual QVariant value(int row, int column) const = 0;

    // Index of a column by name, without regard to case; -1 when there is none.
    int columnIndex(const QString &name) const;
    // The value of a named field, or a null QVariant when the row or the field does not exist.
    QVariant value(int row, const QString &field) const;
};

// Rows held in memory.
class ReportTable : public ReportData {
public:
    ReportTable() = default;
    explicit ReportTable(const QStringList &columns, const QList<QVariantList> &rows = {});

    // Rows as the database layer returns them (Database::rows). The column order is `columns`
    // when given, else the keys of the first row.
    static ReportTable fromMaps(const QList<QVariantMap> &rows, const QStringList &columns = {});
    // Reads every remaining row of an active query, keeping the query's column order.
    static ReportTable fromQuery(QSqlQuery &query);

    void appendRow(const QVariantList &row);

    int rowCount() const override { return int(m_rows.size()); }
    QStringList columns() const override { return m_columns; }
    QVariant value(int row, int column) const override;
    using ReportData::value;

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

}  // namespace quorin::report
