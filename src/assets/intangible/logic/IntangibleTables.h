#pragma once
// The tables of intangible assets (wxzc), their follow-up items (wxfj) and disposals (wxbs), the
// property account's scratch rows (wxzctemp) and its printed columns (tempwx).

#include <QList>
#include <QPair>
#include <QString>

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::intangible {

void DeclareIntangibleTables(db::SchemaRegistry &schema);

// The property account's columns as tempwx holds them at first: caption and account column, in
// the list's order.
QList<QPair<QString, QString>> IntangibleAccountColumns();

}  // namespace quorin::intangible
