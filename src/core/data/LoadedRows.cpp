/*
 * Reads the stored rows again inside the caller's transaction and throws a Refusal when they no
 * longer match what the form loaded. The one-row check wraps its row in a list and goes through
 * the many-row check, which chains the read and the comparison. Rows are paired off in any order,
 * their values compared column by column. The checks belong before the first write of the same
 * transaction.
 */
#include "core/data/LoadedRows.h"

#include <algorithm>
#include <cmath>

namespace quorin {

namespace {

// A value the layer read as a number (a double, an integer), not as text or bytes.
bool isNumber(const QVariant &value)
{
    const int type = value.typeId();
    return type != QMetaType::QString && type != QMetaType::QByteArray && value.canConvert<double>();
}

// Only the loaded row's columns count: an extra column in the stored row is ignored, and one
// missing there compares as empty.
bool sameRow(const QVariantMap &loaded, const QVariantMap &now)
{
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it) {
        if (!SameStoredValue(it.value(), now.value(it.key())))
            return false;
    }
    return true;
}

}  // namespace

QString ChangedByOtherText() { return QStringLiteral("数据已被其他操作员修改，请重新调出后再修改。"); }

bool SameStoredValue(const QVariant &loaded, const QVariant &now)
{
    const bool loadedEmpty = db::isNullValue(loaded) || loaded.toString().isEmpty();
    const bool nowEmpty = db::isNullValue(now) || now.toString().isEmpty();
    if (loadedEmpty || nowEmpty)
        return loadedEmpty == nowEmpty;
    // A number may come back as text (PostgreSQL numeric) or as a double (SQLite real); texts that
    // merely look like numbers ("00001") stay texts.
    if (isNumber(loaded) || isNumber(now)) {
        bool okA = false, okB = false;
        const double a = loaded.toDouble(&okA);
        const double b = now.toDouble(&okB);
        // The tolerance is relative above 1 and absolute below: 1000000 allows a difference of
        // 0.001, 0.5 only 1e-9.
        if (okA && okB)
            return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
        return false;
    }
    return loaded.toString() == now.toString();
}

bool SameRows(const QList<QVariantMap> &loaded, const QList<QVariantMap> &now)
{
    if (loaded.size() != now.size())
        return false;
    QList<bool> matched(now.size(), false);
    for (const QVariantMap &row : loaded) {
        bool found = false;
        for (qsizetype i = 0; i < now.size() && !found; ++i) {
            // A match uses up its stored row, so duplicates count: A, A against A, B fails at the
            // second A.
            if (!matched.at(i) && sameRow(row, now.at(i))) {
                matched[i] = true;
                found = true;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

QList<QVariantMap> ReadStoredRows(const db::Database &db, const StoredRows &rows, const RowReading &reading)
{
    // A row lock ends with its transaction; without an open one the rows could change again before
    // the write.
    if (!db.inTransaction())
        throw db::DbError(QStringLiteral("读取待修改的记录须在事务中进行"), rows.table);
    QList<QVariantMap> result;
    const QList<QVariantMap> read =
        db.rows(QStringLiteral("select * from %1 where %2 for update").arg(rows.table, rows.where), rows.params);
    for (const QVariantMap &row : read)
        result << (reading ? reading(row) : row);
    return result;
}

void RequireSameRows(const QList<QVariantMap> &loaded, const QList<QVariantMap> &now, const QString &message)
{
    if (!SameRows(loaded, now))
        throw Refusal(message);
}

void RequireRowsAsLoaded(const db::Database &db, const StoredRows &rows, const QList<QVariantMap> &loaded,
                         const RowReading &reading, const QString &message)
{
    RequireSameRows(loaded, ReadStoredRows(db, rows, reading), message);
}

void RequireRowAsLoaded(const db::Database &db, const QString &table, const QString &where, const QVariantList &params,
                        const QVariantMap &loaded, const QString &message)
{
    // The empty reading leaves the row as read. A condition that finds no row, or two, also
    // refuses, since the counts differ.
    RequireRowsAsLoaded(db, {table, where, params}, {loaded}, {}, message);
}

}  // namespace quorin
