#pragma once
// What the logic of the equipment lists and writers shares: the statement of a list, which the
// logic makes and a form's grid reads page by page, and the failure of a store that the operator
// is told about with "数据存储错误，请重试".

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "core/db/Database.h"

namespace quorin::equipment {

// A list's SELECT in the system's SQL idiom and the values it binds; empty before any query.
struct ListQuery {
    QString sql;
    QVariantList params;

    bool isEmpty() const { return sql.isEmpty(); }
    // Every row of the list (none while it is empty). Throws db::DbError.
    QList<QVariantMap> rows(const db::Database &db) const { return isEmpty() ? QList<QVariantMap>() : db.rows(sql, params); }
};

// "数据存储错误，请重试": a refusal of a value that cannot be stored, and the head of a failed write.
inline QString StoreErrorText()
{
    return QStringLiteral("数据存储错误，请重试");
}

// A write that failed in the engine, as the operator reads it: the store error, then the engine's text.
inline db::DbError StoreFailure(const db::DbError &error)
{
    return db::DbError(StoreErrorText() + QLatin1Char('\n') + error.message(), error.sql());
}

}  // namespace quorin::equipment
