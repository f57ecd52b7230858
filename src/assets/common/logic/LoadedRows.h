#pragma once
// Several workstations edit the same cards. A form loads a card (or the rows that hang on it: the
// depreciation base, the department shares), the operator edits, and the save writes the form's
// values back. Meanwhile another operator may have saved the same rows; writing over them would
// silently undo that change and put it in the change log under the wrong name.
//
// So a save that writes over loaded rows first reads them again inside its own transaction, locked
// until the transaction ends (PostgreSQL: "for update"; on SQLite a transaction that read cannot
// write over a commit made after its read), turns each row into the form its loader gives, and
// compares. When they differ it refuses before its first write with changedByOther(); the form
// keeps what the operator typed.
//
// The loaded values themselves are the reference, not a version column: the tables stay as other
// programs and upload files know them, and rows written by those programs are checked as well.

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "core/db/Database.h"

namespace quorin::assets {

namespace msg {
inline QString changedByOther() { return QStringLiteral("该卡片已被其他操作员修改，请重新调出后再修改。"); }
}  // namespace msg

// Where a save finds the stored rows it writes over: a table and a condition on it ("id=?"), both
// the program's own text, with the condition's bound values.
struct StoredRows {
    QString table;
    QString where;
    QVariantList params;
};

// Turns a row as read (lower-case column names) into the loader's form: the same normalisation the
// form's values went through when they were loaded.
using RowReading = std::function<QVariantMap(const QVariantMap &row)>;

// The rows read again in the loader's form, locked for the rest of the caller's transaction (which
// must be open).
QList<QVariantMap> ReadStoredRows(const db::Database &db, const StoredRows &rows, const RowReading &reading);

// True when both lists hold the same rows, in any order: each loaded row has a counterpart whose
// values agree in every column of the loaded row. NULL and empty text are the same value, and a
// number compares with a number (or a text that reads as one) by value.
bool SameRows(const QList<QVariantMap> &loaded, const QList<QVariantMap> &now);
bool SameStoredValue(const QVariant &loaded, const QVariant &now);

// Refuses with changedByOther() unless the rows are still the loaded ones.
void RequireSameRows(const QList<QVariantMap> &loaded, const QList<QVariantMap> &now);
void RequireRowsAsLoaded(const db::Database &db, const StoredRows &rows, const QList<QVariantMap> &loaded,
                         const RowReading &reading);
// The same for one row loaded whole ("select *"), compared as it is read: refuses unless the stored
// row that the condition finds (the program's own text with its values) is still the loaded one.
void RequireRowAsLoaded(const db::Database &db, const QString &table, const QString &where, const QVariantList &params,
                        const QVariantMap &loaded);

}  // namespace quorin::assets
