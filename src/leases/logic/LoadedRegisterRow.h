#pragma once
// The stored row a register form loaded (by its `id`): still there, of a unit the session may write,
// and as the form loaded it; refused otherwise.

#include <QString>
#include <QVariantMap>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

enum class UnstampedRows { Refused, Allowed };

// `noRowText` refuses an id that is no number or a row never loaded ("请选择要修改的记录！").
qint64 RequireLoadedRegisterRow(const db::Database &db, const UnitScope &scope, const QString &table,
                                const QString &id, const QVariantMap &loaded, const QString &noRowText,
                                UnstampedRows unstamped);

}  // namespace quorin::leases
