#pragma once
// A read-only grid model over one SELECT in the system's SQL idiom, with bound values.
//
// Opening counts the rows (select count(*) over the statement) and reads the first page only;
// further pages are read as the view scrolls to them (canFetchMore/fetchMore), so a list of
// 100,000 cards opens as fast as a list of 100. Pages are read with "limit/offset" appended to
// the statement, or, when a key column is given (a unique column the statement's rows are
// listed by), with keyset paging: "where key > last key order by key limit n", which reads a
// deep page as fast as the first.
//
// A statement that begins "select [distinct] top N" shows at most N rows.

#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include "core/db/Database.h"
#include "ui/grid/GridModel.h"

namespace quorin::ui {

class SqlGridModel : public GridModel {
    Q_OBJECT
public:
    static constexpr int kDefaultPageSize = 256;

    explicit SqlGridModel(QObject *parent = nullptr);

    // Gives the statement and its values (positional "?" or named ":name") and opens it.
    // Throws DbError (the model is then closed).
    void setQuery(const db::Database &db, const QString &sql, const QVariantList &params = {});
    void setQuery(const db::Database &db, const QString &sql, const QVariantMap &params);
    // Keyset paging by this column of the result (a unique key, e.g. "id"); empty for limit/offset.
    // The rows are then listed in the key's order. Takes effect at the next open.
    void setKeyColumn(const QString &column);
    QString keyColumn() const { return m_keyColumn; }
    void setPageSize(int rows);
    int pageSize() const { return m_pageSize; }

    // Runs the statement again (the rows read so far are dropped). Throws DbError.
    void open();
    void refresh() { open(); }
    void close();
    bool isOpen() const override { return m_open; }

    QString sql() const { return m_sql; }
    // Rows in the whole result, known without reading them.
    int totalRowCount() const override { return m_total; }
    // The text of the last failure while reading a further page (reading then stops).
    QString lastError() const { return m_lastError; }

    int rowCount(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;
    void fetchAll() override;
    QVariant rawValue(int row, int column) const override;
    using GridModel::rawValue;
    // Summed by the database over the whole result, without reading the rows.
    QVariant columnSum(int column) override;
    db::Database database() const override { return m_db; }

signals:
    // Reading a further page failed (the message is also in lastError()).
    void fetchFailed(const QString &message);

private:
    db::Database m_db;
    QString m_sql;          // as given
    QString m_body;         // the statement without its "top N"
    int m_top = -1;         // N of "top N", -1 when none
    QVariantList m_params;
    QVariantMap m_named;
    bool m_useNamed = false;
    QString m_keyColumn;
    int m_pageSize = kDefaultPageSize;

    bool m_open = false;
    int m_total = 0;
    int m_keyIndex = -1;
    QVector<QVariantList> m_rows;
    QString m_lastError;

    void prepareStatement(const db::Database &db, const QString &sql);
    int limitTotal(int count) const;
    QSqlQuery run(const QString &sql, const QVariantList &extra = {}) const;
    // Reads up to `rows` further rows (all remaining when rows < 0) into `out`; returns the fields.
    QSqlRecord readRows(int rows, QVector<QVariantList> &out) const;
    void appendRows(QVector<QVariantList> &&rows);
};

}  // namespace quorin::ui
