#pragma once
// The names of a code list (rows of classify of one kind, with a name), as the query and ledger
// forms offer them in their choosers.

#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin::assets {

// The non-empty names of the code list, by code and name. Throws db::DbError.
QStringList CodeListNames(const db::Database &db, const QString &listName);

// How an editor's chooser orders a code list.
enum class CodeListOrder { Stored, Code, Name };
// Every name of the code list in that order, as the editors' choosers offer them (an entry
// without a name gives an empty choice); none when the list cannot be read.
QStringList CodeListChoices(const db::Database &db, const QString &listName, CodeListOrder order);

}  // namespace quorin::assets
