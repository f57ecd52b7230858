#pragma once
// What the database configuration does, apart from its dialog: create a new database from the
// registered schema, attach an existing one, keep its row in alldatabase and write section
// "配置数据库" of qmr.ini. The schema must be registered (registerSharedSchema) before.

#include <QString>

#include "core/data/AccountSets.h"
#include "core/data/DbSettings.h"
#include "core/db/Database.h"

namespace quorin {

struct NewDatabaseOptions {
    QString unitName;        // the own unit's name; empty keeps the schema's default
    QString unitCode;        // the own unit's code; empty keeps the schema's default
    QString adminPassword;   // the first password of operator "00000" (stored hashed)
};

// The message for an administrator password that cannot be taken ("" when it can): not
// empty, and the two entries equal.
QString CheckAdminPassword(const QString &password, const QString &repeated);

// Creates the schema and the seed rows on an empty database, then names the own unit and sets
// the administrator's password in one transaction. Throws DbError.
void InitializeDatabase(const db::Database &db, const NewDatabaseOptions &options);

// True when the database holds this system's tables (an operator table and a unit cover).
bool IsQuorinDatabase(const db::Database &db);

// Keeps one alldatabase row for the configured main database (unit name, database, user,
// server; never a password), replacing an earlier row of the same database.
void RecordAccountSet(const db::Database &db, const DbSettings &settings);

// The settings for a SQLite main database: a file in the folder is kept by its name only, a
// file elsewhere by its full path.
DbSettings SqliteSettings(const QString &folder, const QString &path);

// Creates a new SQLite database file (it must not exist yet) in the folder, or at the path when
// the name is absolute, and returns its settings. A failed creation removes the file. Throws DbError.
DbSettings CreateSqliteDatabase(const QString &folder, const QString &fileName, const NewDatabaseOptions &options);
// Checks an existing SQLite file and returns its settings. Throws DbError when the file is
// missing or is no database of this system.
DbSettings AttachSqliteDatabase(const QString &folder, const QString &path);
// Opens a PostgreSQL database; when it holds no tables of this system yet, creates them with
// the options (newDatabase is then set). Throws DbError; an empty database without options is
// refused with a message that asks for the administrator's password.
DbSettings ConnectServerDatabase(const QString &folder, const DbSettings &server, const NewDatabaseOptions *options,
                                 bool *newDatabase = nullptr);
// Opens the database of the settings and reports whether it is reachable ("" when it is).
QString TestConnection(const DbSettings &settings);

// Records the account set in the database and writes section "配置数据库" of qmr.ini in the
// folder; returns every account set the database then lists. Throws DbError (also when qmr.ini
// cannot be written).
QList<AccountSet> SaveConfiguration(const QString &folder, const DbSettings &settings);

}  // namespace quorin
