#pragma once
// The statement of a list a form shows (a card list, a catalogue, a query's result): the logic
// writes the text in the system's SQL idiom with its bound values; the form's grid runs it and
// reads it page by page. Forms never compose SQL themselves.

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "core/db/Database.h"

namespace quorin {

struct ListQuery {
    QString sql;
    QVariantList params;

    bool isEmpty() const { return sql.isEmpty(); }
    // Every row of the list (none while it is empty). Throws db::DbError.
    QList<QVariantMap> rows(const db::Database &db) const { return isEmpty() ? QList<QVariantMap>() : db.rows(sql, params); }
};

}  // namespace quorin
