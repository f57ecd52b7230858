#pragma once
// The card kit's still-as-loaded check: the core's (core/data/LoadedRows.h) with the cards' own
// sentence. A save that writes over a card, its depreciation base or its department shares is given
// them as loaded and refuses with msg::changedByOther() when another workstation changed them since.

#include "core/data/LoadedRows.h"

namespace quorin::assets {

namespace msg {
inline QString changedByOther() { return QStringLiteral("该卡片已被其他操作员修改，请重新调出后再修改。"); }
}  // namespace msg

using quorin::ReadStoredRows;
using quorin::RowReading;
using quorin::SameRows;
using quorin::SameStoredValue;
using quorin::StoredRows;

inline void RequireSameRows(const QList<QVariantMap> &loaded, const QList<QVariantMap> &now)
{
    quorin::RequireSameRows(loaded, now, msg::changedByOther());
}
inline void RequireRowsAsLoaded(const db::Database &db, const StoredRows &rows, const QList<QVariantMap> &loaded,
                                const RowReading &reading)
{
    quorin::RequireRowsAsLoaded(db, rows, loaded, reading, msg::changedByOther());
}
inline void RequireRowAsLoaded(const db::Database &db, const QString &table, const QString &where,
                               const QVariantList &params, const QVariantMap &loaded)
{
    quorin::RequireRowAsLoaded(db, table, where, params, loaded, msg::changedByOther());
}

}  // namespace quorin::assets
