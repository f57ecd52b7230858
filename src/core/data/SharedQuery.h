#pragma once
// A named query that several forms share, as the data module's lookup and list queries are:
// a caller closes it, gives it a text and values, opens it and walks its rows; a card editor
// opened on "the current row" reads the row another form left current.
//
// The rows are read into memory when the query opens. The text is written in the system's
// SQL idiom and translated by the connection's dialect; values are always bound. A Qt model
// can follow it through the signals.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include "core/db/Database.h"

namespace quorin {

class SharedQuery : public QObject {
    Q_OBJECT
public:
    // A remembered row: the key field's value (and the row index, used when no key field is given).
    struct Bookmark {
        QString keyField;
        QVariant key;
        int row = -1;
        bool isValid() const { return row >= 0; }
    };

    SharedQuery(const QString &name, const QString &role, const db::Database &database, const QString &designSql = {},
                QObject *parent = nullptr);

    QString name() const { return m_name; }
    QString role() const { return m_role; }
    const db::Database &database() const { return m_db; }

    // Text and values. Setting a text closes the query; the design-time text stays known.
    QString sql() const { return m_sql; }
    QString designSql() const { return m_designSql; }
    void setSql(const QString &sql, const QVariantList &params = {});
    void resetSql();   // back to the design-time text, without values
    QVariantList params() const { return m_params; }
    void setParams(const QVariantList &params);
    // A named value (":name" in the text). Named and positional values are not mixed.
    void setParam(const QString &name, const QVariant &value);

    // Runs the text and reads every row; the first row becomes current. Throws DbError (the
    // query is then closed).
    void open();
    void close();
    void reopen() { open(); }
    bool isOpen() const { return m_open; }

    // Rows and fields (field names in lower case; lookups ignore case).
    int rowCount() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    QStringList fields() const { return m_fields; }
    bool hasField(const QString &field) const { return m_fieldIndex.contains(field.toLower()); }
    QVariant valueAt(int row, const QString &field) const;
    QVariantMap rowAt(int row) const;
    QList<QVariantMap> rows() const;

    // The current row: -1 when closed or empty.
    int currentIndex() const { return m_current; }
    bool hasCurrentRow() const { return m_current >= 0; }
    bool setCurrentIndex(int row);
    // No row is current any more (the rows stay): a list that highlights none.
    void clearCurrentRow() { moveTo(-1); }
    bool first();
    bool last();
    bool next();    // false (and stays) on the last row
    bool prior();   // false (and stays) on the first row
    // A field of the current row; an invalid QVariant when there is no current row or no such field.
    QVariant value(const QString &field) const;
    QVariantMap currentRow() const { return rowAt(m_current); }

    Bookmark bookmark(const QString &keyField = {}) const;
    // Makes the bookmarked row current again, also after a reopen: the first row whose key
    // field has the same value, or the same row index when the bookmark has no key field.
    // False, leaving the current row as it is, when that row is gone.
    bool gotoBookmark(const Bookmark &bookmark);

signals:
    void aboutToReset();            // rows are about to be replaced (open, close)
    void reset();                   // rows replaced
    void currentRowChanged(int row);

private:
    QString m_name;
    QString m_role;
    db::Database m_db;
    QString m_designSql;
    QString m_sql;
    QVariantList m_params;
    QVariantMap m_named;
    bool m_open = false;
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;
    QVector<QVariantList> m_rows;
    int m_current = -1;

    void moveTo(int row);
};

}  // namespace quorin
