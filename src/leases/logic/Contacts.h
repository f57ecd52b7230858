#pragma once
// The lessees' contacts: rows of zlk filed under a unit (officecode, the unit's code). zlk also
// holds the furniture register's manufacturers, which are filed under no unit; the lessee lists
// never show them, and the manufacturer lists never show a lessee.
//
// A unit's lessees are the contacts filed under the unit or under a unit below it, the codes
// compared whole. Every list and write takes the session's scope of the current unit and the units
// below it; a change or deletion passes the contact as its list loaded it and is refused when
// another operator changed it since.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
class UnitScope;
}  // namespace quorin

namespace quorin::leases {

// The columns a contact's fields fill, in the order of the form: dw, name, xb, yb, phone, call,
// sj, email, wz, zh, address, czf.
QStringList ContactColumns();
// The captions of those columns, as messages name them.
QString ContactCaption(const QString &column);
// The longest text the form takes for the column (0: the column's own width).
int ContactFieldLength(const QString &column);

// The lessee contacts (whole zlk rows, by dw and bh) of the unit and the units below it; of every
// unit of the scope when the code is empty. A unit outside the scope gives none.
QList<QVariantMap> LesseeContacts(const db::Database &db, const Session &session, const UnitScope &scope,
                                  const QString &unitCode = {});

// "增加": a contact with the fields (by ContactColumns; missing ones empty) filed under the unit.
// Returns the row as stored (with its bh).
QVariantMap AddContact(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                       const QVariantMap &fields);
// "修改": the contact as its list loaded it gets the fields and is filed under the unit. Returns
// the row as stored.
QVariantMap ModifyContact(const db::Database &db, const UnitScope &scope, const QVariantMap &loaded,
                          const QString &unitCode, const QVariantMap &fields);
// "删除": the contact as its list loaded it.
void DeleteContact(const db::Database &db, const UnitScope &scope, const QVariantMap &loaded);

// "联系资料预览表": the listed contacts, landscape, 10 mm margins.
report::LaidOutDocument ContactsDocument(const QList<QVariantMap> &contacts);

}  // namespace quorin::leases
