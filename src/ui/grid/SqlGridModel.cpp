/*
 * Runs one SELECT and hands its rows to the grid a page at a time. prepareStatement splits a
 * leading "top N" from the statement, then open counts the result, reads the first page and sets
 * the columns. After that the view calls canFetchMore and fetchMore, and appendRows adds what
 * readRows brings. The number of rows in m_rows doubles as the paging position and m_total marks
 * the end, so both must be right before readRows runs. A failure in open is thrown, while a
 * failure in a later page is stored and signalled.
 */
#include "ui/grid/SqlGridModel.h"

#include <QRegularExpression>
#include <QSqlField>

namespace quorin::ui {

namespace {

// Carries the last key when the statement uses named values. run() inserts it over any value of
// the same name, so a statement must not use this name itself.
const QString kKeyParam = QStringLiteral(":q_page_key");

// The statement is later wrapped in parentheses or has a limit appended, and a semicolon left
// inside would break both. The loop trims after each cut, so "select 1 ; ;" becomes "select 1".
QString withoutTrailingSemicolons(QString sql)
{
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql = sql.chopped(1).trimmed();
    return sql;
}

// The statement without its closing "order by" (outside parentheses and quotes): a count or a sum
// over the rows does not need them sorted, and PostgreSQL would sort them all the same.
QString withoutFinalOrder(const QString &sql)
{
    static const QRegularExpression orderBy(QStringLiteral("^order\\s+by\\b"), QRegularExpression::CaseInsensitiveOption);
    int depth = 0;
    QChar quote;
    qsizetype last = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        // A doubled quote needs no case of its own: in 'it''s' the second mark closes the text and
        // the third opens it again, so the scan is back outside only after the last one.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (c == QLatin1Char('o') || c == QLatin1Char('O')) && (i == 0 || !sql.at(i - 1).isLetterOrNumber())
                 && orderBy.match(QStringView(sql).mid(i)).hasMatch())
            last = i;
    }
    // an order that binds values keeps them: the values are counted against the marks
    if (last < 0 || sql.indexOf(QLatin1Char('?'), last) >= 0 || sql.indexOf(QLatin1Char(':'), last) >= 0)
        return sql;
    return sql.left(last).trimmed();
}

}  // namespace

SqlGridModel::SqlGridModel(QObject *parent) : GridModel(parent) {}

void SqlGridModel::setQuery(const db::Database &db, const QString &sql, const QVariantList &params)
{
    prepareStatement(db, sql);
    m_params = params;
    m_named.clear();
    m_useNamed = false;
    open();
}

void SqlGridModel::setQuery(const db::Database &db, const QString &sql, const QVariantMap &params)
{
    prepareStatement(db, sql);
    m_params.clear();
    m_named = params;
    m_useNamed = true;
    open();
}

void SqlGridModel::prepareStatement(const db::Database &db, const QString &sql)
{
    m_db = db;
    m_sql = sql;
    m_body = withoutTrailingSemicolons(sql);
    // Cleared first, so the limit of an earlier statement does not carry over to one without
    // "top".
    m_top = -1;
    // "top N" is taken off the statement so pages can be appended; the count honours it.
    static const QRegularExpression top(QStringLiteral("^\\s*select\\s+(distinct\\s+)?top\\s+(\\d+)\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = top.match(m_body);
    if (m.hasMatch()) {
        // For "select distinct top 20 id from t" this gives m_top = 20 and m_body = "select
        // distinct id from t".
        m_top = m.captured(2).toInt();
        m_body = QStringLiteral("select ") + m.captured(1) + m_body.mid(m.capturedEnd());
    }
}

void SqlGridModel::setKeyColumn(const QString &column)
{
    // The name is pasted into the SQL text, where a bound value cannot stand for a column, so
    // anything but a plain identifier is refused. An empty name passes and turns keyset paging
    // off.
    if (!column.isEmpty() && !db::Dialect::isPlainIdentifier(column))
        throw db::DbError(QStringLiteral("列名不合法：%1").arg(column));
    m_keyColumn = column.toLower();
}

void SqlGridModel::setPageSize(int rows)
{
    m_pageSize = qMax(1, rows);
}

int SqlGridModel::limitTotal(int count) const
{
    // With "top 20" a count of 500 becomes 20 and a count of 7 stays 7; "top 0" gives 0, which is
    // why the test is for -1 and not for zero.
    return m_top >= 0 ? qMin(count, m_top) : count;
}

// Positional values are matched by order, so the extra value goes last, just as its mark stands
// after the whole statement body. Named values are copied first, which keeps the page key out of
// m_named and so out of the next count or sum.
QSqlQuery SqlGridModel::run(const QString &sql, const QVariantList &extra) const
{
    if (!m_useNamed)
        return m_db.exec(sql, m_params + extra);   // list runner
    QVariantMap named = m_named;
    if (!extra.isEmpty())
        named.insert(kKeyParam, extra.first());
    return m_db.exec(sql, named);   // list runner
}

QSqlRecord SqlGridModel::readRows(int rows, QVector<QVariantList> &out) const
{
    const int loaded = int(m_rows.size());
    // The last page is cut to what the count promised: with 600 rows in total, 512 loaded and a
    // page of 256, the limit is 88.
    const int limit = rows < 0 ? m_total - loaded : qMin(rows, m_total - loaded);
    // keyset paging would list the rows of a "top N" statement in another order than its own
    const bool keyset = !m_keyColumn.isEmpty() && m_top < 0;
    QString sql;
    QVariantList extra;
    if (keyset) {
        sql = QStringLiteral("select * from (") + m_body + QStringLiteral(") q_page");
        // The first page has no key to start after. Later ones continue from the key of the last
        // loaded row, so m_keyIndex must be set by then; open() does that before it stores any
        // rows.
        if (loaded > 0) {
            sql += QStringLiteral(" where q_page.") + m_keyColumn + QStringLiteral(" > ")
                + (m_useNamed ? kKeyParam : QStringLiteral("?"));
            extra << m_rows.last().value(m_keyIndex);
        }
        sql += QStringLiteral(" order by q_page.") + m_keyColumn + QStringLiteral(" limit ") + QString::number(qMax(limit, 0));
    } else {
        // The loaded rows are the offset: after one page of 256 the next statement ends in "limit
        // 256 offset 256".
        sql = m_body + QStringLiteral(" limit ") + QString::number(qMax(limit, 0)) + QStringLiteral(" offset ")
            + QString::number(loaded);
    }
    // The pages after the first, their fields known, are read past Qt's driver, each value made
    // as the driver makes it: reading every page of a list of a million cards cost more in the
    // driver than in the engine. (A page of named values, and any statement the engine's own
    // interface cannot take, goes the driver's way.)
    if (m_open && !m_useNamed) {
        const bool read = m_db.eachNativeRow(sql, m_params + extra, [&out](const db::NativeRow &native) {
            const int columns = native.columnCount();
            QVariantList row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << native.value(c);
            out << row;
        });
        // The empty record is enough here, because only open() uses the returned fields, and it
        // runs with m_open false and so takes the driver's way below.
        if (read)
            return {};
    }
    QSqlQuery query = run(sql, extra);
    const QSqlRecord record = query.record();
    const int columns = record.count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        out << row;
    }
    return record;
}

void SqlGridModel::open()
{
    beginResetModel();
    // These resets come before any reading: a false m_open sends readRows through the driver,
    // which supplies the field names, and empty rows make it start at the first page.
    m_open = false;
    m_rows.clear();
    m_total = 0;
    m_keyIndex = -1;
    m_lastError.clear();
    try {
        if (!m_db.isValid())
            throw db::DbError(QStringLiteral("数据库没有连接"));
        QSqlQuery count = run(QStringLiteral("select count(*) from (") + withoutFinalOrder(m_body) + QStringLiteral(") q_count"));
        // Must be set before readRows, which derives its limit from m_total.
        m_total = limitTotal(count.next() ? count.value(0).toInt() : 0);
        QVector<QVariantList> rows;
        // Run even when the count is 0: a statement with "limit 0" returns no rows but still
        // describes its columns, so an empty list keeps its headers.
        const QSqlRecord record = readRows(m_pageSize, rows);
        QStringList names;
        QList<QMetaType> types;
        for (int c = 0; c < record.count(); ++c) {
            names << record.fieldName(c);
            types << record.field(c).metaType();
        }
        setFields(names, types);
        // Checked at opening, so that a key missing from the result fails here and not when the
        // second page needs its value.
        if (!m_keyColumn.isEmpty()) {
            m_keyIndex = fieldIndex(m_keyColumn);
            if (m_keyIndex < 0)
                throw db::DbError(QStringLiteral("查询结果中没有列：%1").arg(m_keyColumn));
        }
        for (const QVariantList &row : rows)
            for (int c = 0; c < row.size(); ++c)
                noteValueType(c, row.at(c));
        m_rows = std::move(rows);
        m_open = true;
    } catch (...) {
        // The reset begun above has to be ended before the exception leaves, or the attached views
        // would stay in the middle of it.
        m_rows.clear();
        m_total = 0;
        setFields({});
        endResetModel();
        throw;
    }
    endResetModel();
}

void SqlGridModel::close()
{
    // The statement, its values and the database stay in place, so open() can run the same query
    // again.
    beginResetModel();
    m_open = false;
    m_rows.clear();
    m_total = 0;
    setFields({});
    endResetModel();
}

int SqlGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool SqlGridModel::canFetchMore(const QModelIndex &parent) const
{
    // A stored error stops further reading; otherwise the view would repeat the failing statement
    // whenever it asks for more. The next open() clears it.
    return !parent.isValid() && m_open && m_lastError.isEmpty() && m_rows.size() < m_total;
}

void SqlGridModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    QVector<QVariantList> rows;
    try {
        readRows(m_pageSize, rows);
    } catch (const db::DbError &e) {
        m_lastError = e.message();
        emit fetchFailed(m_lastError);
        return;
    }
    appendRows(std::move(rows));
}

void SqlGridModel::fetchAll()
{
    if (!canFetchMore())
        return;
    QVector<QVariantList> rows;
    try {
        // A negative count asks for all the remaining rows in one statement.
        readRows(-1, rows);
    } catch (const db::DbError &e) {
        m_lastError = e.message();
        emit fetchFailed(m_lastError);
        return;
    }
    appendRows(std::move(rows));
}

void SqlGridModel::appendRows(QVector<QVariantList> &&rows)
{
    if (rows.isEmpty()) {
        m_total = int(m_rows.size());   // rows were deleted since the count: nothing further to read
        return;
    }
    const int first = int(m_rows.size());
    // Qt expects the last index inclusive: 88 rows added to 256 are announced as 256 to 343.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    for (QVariantList &row : rows) {
        for (int c = 0; c < row.size(); ++c)
            noteValueType(c, row.at(c));
        m_rows << std::move(row);
    }
    endInsertRows();
}

QVariant SqlGridModel::rawValue(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).value(column);
}

QVariant SqlGridModel::columnSum(int column)
{
    const QString name = field(column);
    if (!m_open || name.isEmpty() || !isNumericColumn(column))
        return {};
    // The sum below runs over m_body, which has lost its "top N" and would include rows beyond it.
    // A name that is not a plain identifier cannot be pasted after "q_sum." either.
    if (m_top >= 0 || !db::Dialect::isPlainIdentifier(name))
        return GridModel::columnSum(column);   // the database cannot sum these without reading them
    try {
        QSqlQuery query = run(QStringLiteral("select sum(q_sum.") + name + QStringLiteral(") from (") + withoutFinalOrder(m_body)
                              + QStringLiteral(") q_sum"));
        const QVariant sum = query.next() ? query.value(0) : QVariant();
        // SQL gives null for a sum over no values, shown as 0; a failed query gives an invalid
        // QVariant instead, so the two can be told apart.
        return sum.isNull() ? QVariant(0.0) : QVariant(sum.toDouble());
    } catch (const db::DbError &) {
        return {};
    }
}

}  // namespace quorin::ui

#include "moc_SqlGridModel.cpp"
