/*
 * Runs a text, copies the whole result into memory and keeps one current row shared by whoever
 * holds the object. Text and values are set first, open() then fills the rows and the field index,
 * and the cursor methods move through moveTo() while value() reads at the current row. Content
 * changes are announced by aboutToReset() and reset(), followed by currentRowChanged().
 */
#include "core/data/SharedQuery.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace quorin {

SharedQuery::SharedQuery(const QString &name, const QString &role, const db::Database &database, const QString &designSql,
                         QObject *parent)
    : QObject(parent), m_name(name), m_role(role), m_db(database), m_designSql(designSql), m_sql(designSql)
{
    setObjectName(name);
}

void SharedQuery::setSql(const QString &sql, const QVariantList &params)
{
    close();
    m_sql = sql;
    m_params = params;
    m_named.clear();
}

void SharedQuery::resetSql()
{
    setSql(m_designSql);
}

void SharedQuery::setParams(const QVariantList &params)
{
    // Rows already read stay as they are; the new values count from the next open().
    m_params = params;
    m_named.clear();
}

void SharedQuery::setParam(const QString &name, const QVariant &value)
{
    // Positional values have to go, since open() uses the named ones as soon as there are any.
    m_params.clear();
    m_named.insert(name.startsWith(QLatin1Char(':')) ? name.mid(1) : name, value);
}

void SharedQuery::open()
{
    // Closing before the checks leaves no old rows behind when the text is empty or the statement
    // fails.
    close();
    if (m_sql.trimmed().isEmpty())
        throw db::DbError(QStringLiteral("查询%1没有SQL语句").arg(m_name));
    QSqlQuery q = m_named.isEmpty() ? m_db.exec(m_sql, m_params) : m_db.exec(m_sql, m_named);
    // Sent only after the statement has run, so a DbError cannot leave a follower between
    // aboutToReset() and reset().
    emit aboutToReset();
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i) {
        const QString f = record.fieldName(i).toLower();
        m_fields << f;
        // The first of two equal names wins the lookup, while m_fields keeps both to stay aligned
        // with the row values: id, name, id maps id to 0.
        if (!m_fieldIndex.contains(f))
            m_fieldIndex.insert(f, i);
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        m_rows << row;
    }
    m_open = true;
    m_current = m_rows.isEmpty() ? -1 : 0;
    emit reset();
    emit currentRowChanged(m_current);
}

void SharedQuery::close()
{
    if (!m_open)
        return;
    emit aboutToReset();
    m_open = false;
    m_rows.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_current = -1;
    emit reset();
    emit currentRowChanged(-1);
}

QVariant SharedQuery::valueAt(int row, const QString &field) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const auto it = m_fieldIndex.constFind(field.toLower());
    if (it == m_fieldIndex.constEnd())
        return {};
    return m_rows.at(row).at(it.value());
}

QVariantMap SharedQuery::rowAt(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= m_rows.size())
        return map;
    for (int i = 0; i < m_fields.size(); ++i)
        if (!map.contains(m_fields.at(i)))
            map.insert(m_fields.at(i), m_rows.at(row).at(i));
    return map;
}

QList<QVariantMap> SharedQuery::rows() const
{
    QList<QVariantMap> result;
    result.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        result << rowAt(i);
    return result;
}

void SharedQuery::moveTo(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

bool SharedQuery::setCurrentIndex(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    moveTo(row);
    return true;
}

bool SharedQuery::first()
{
    return setCurrentIndex(0);
}

bool SharedQuery::last()
{
    // With no rows this asks for -1, which setCurrentIndex() rejects.
    return setCurrentIndex(m_rows.size() - 1);
}

bool SharedQuery::next()
{
    // Without a current row this does not start at row 0; first() does that.
    return m_current >= 0 && setCurrentIndex(m_current + 1);
}

bool SharedQuery::prior()
{
    return m_current > 0 && setCurrentIndex(m_current - 1);
}

QVariant SharedQuery::value(const QString &field) const
{
    return valueAt(m_current, field);
}

SharedQuery::Bookmark SharedQuery::bookmark(const QString &keyField) const
{
    Bookmark b;
    b.row = m_current;
    if (!keyField.isEmpty() && m_current >= 0) {
        b.keyField = keyField.toLower();
        b.key = value(keyField);
    }
    return b;
}

bool SharedQuery::gotoBookmark(const Bookmark &bookmark)
{
    if (!bookmark.isValid())
        return false;
    if (bookmark.keyField.isEmpty())
        return setCurrentIndex(bookmark.row);
    // Without this test a missing field would read as null in every row, and a null key would
    // match row 0.
    if (!hasField(bookmark.keyField))
        return false;
    // Compare as text: the same key may come back as int or as long, depending on the engine.
    const QString wanted = bookmark.key.toString();
    const bool wantedNull = bookmark.key.isNull();
    for (int i = 0; i < m_rows.size(); ++i) {
        const QVariant v = valueAt(i, bookmark.keyField);
        // Null and '' both give an empty text, so the null test keeps them apart.
        if (v.isNull() == wantedNull && v.toString() == wanted)
            return setCurrentIndex(i);
    }
    return false;
}

}  // namespace quorin

#include "moc_SharedQuery.cpp"
