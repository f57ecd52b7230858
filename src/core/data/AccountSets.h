#pragma once
// The lists of the account-set picker: the account sets of the main database (alldatabase) and
// the units of a chosen set's database.

#include "core/data/ListQuery.h"
#include "core/db/Database.h"

namespace quorin {

struct Session;

// The account sets of the main database, by name: dwname, alldatabase, username, sqlname1. The
// password column is never read: a server's password comes from libpq's password file.
ListQuery AccountSetList();

// An account set of the main database, as the client set-up tool reads the list of them.
struct AccountSet {
    QString unitName;   // dwname
    QString database;   // alldatabase
    QString user;       // username
    QString server;     // sqlname1
};

// Every account set of the main database, by name. Throws DbError.
QList<AccountSet> ReadAccountSets(const db::Database &db);

// Which units of an account set's database are listed.
enum class AccountSetUnits {
    Library,   // the summarised units (hzfmb), without the operator's barred units
    OwnCover,  // the set's own cover (fmb)
};

// The units of an account set's database, ordered by yl2, xx_1, to be run on that database. The
// operator's barred units are read from the main database. Throws DbError.
ListQuery AccountSetUnitList(const db::Database &main, const Session &session, AccountSetUnits units);

}  // namespace quorin
