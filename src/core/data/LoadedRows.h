#pragma once
// Several workstations edit the same rows. A form loads rows (a card and what hangs on it, a sheet,
// a list of units, a unit's contacts or figures of a date), the operator edits, and the save writes
// the form's values back. Meanwhile another operator may have saved the same rows; writing over
// them would silently undo that change.
//
// So every save of rows a form loaded is given them as loaded, beside the new ones, and first
// thing in its writing transaction reads them again and compares; when they differ it refuses
// before its first write (ChangedByOtherText(), the kit's cards their own sentence) and the form
// keeps what the operator typed. A save that replaces a set of rows (delete and insert) takes the
// run's lock of the set first (RunLock.h: on PostgreSQL a row lock cannot hold rows that are not
// there yet, so two saves of an empty set would both pass); a save that writes over rows it finds
// reads them locked (ReadStoredRows: "for update" on PostgreSQL; on SQLite a transaction that read
// cannot write over a commit made after its read).
//
// The loaded values themselves are the reference, not a version column: the tables stay as other
// programs and upload files know them, and rows written by those programs are checked as well.
// They are compared in the loader's own form: the save reads them again with the loader.

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <type_traits>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/db/Database.h"

namespace quorin {

// "数据已被其他操作员修改，请重新调出后再修改。"
QString ChangedByOtherText();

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

// Refuses with the message unless the rows are still the loaded ones.
void RequireSameRows(const QList<QVariantMap> &loaded, const QList<QVariantMap> &now,
                     const QString &message = ChangedByOtherText());
void RequireRowsAsLoaded(const db::Database &db, const StoredRows &rows, const QList<QVariantMap> &loaded,
                         const RowReading &reading, const QString &message = ChangedByOtherText());
// The same for one row loaded whole ("select *"), compared as it is read: refuses unless the stored
// row that the condition finds (the program's own text with its values) is still the loaded one.
void RequireRowAsLoaded(const db::Database &db, const QString &table, const QString &where, const QVariantList &params,
                        const QVariantMap &loaded, const QString &message = ChangedByOtherText());

// The check of a save that replaces the rows a form loaded, first thing in its writing
// transaction: waits for any other save of the same rows (the key), then reads them again with
// the form's loader (`readNow`) and refuses with ChangedByOtherText() unless they are what the
// form loaded (compared with ==, rows of maps with SameRows).
template <typename Loaded, typename ReadNow>
void RequireStillAsLoaded(const db::Database &db, const RunKey &key, const Loaded &loaded, ReadNow &&readNow)
{
    LockRun(db, key);
    const Loaded now = readNow();
    bool same = false;
    if constexpr (std::is_same_v<Loaded, QList<QVariantMap>>)
        same = SameRows(loaded, now);
    else
        same = loaded == now;
    if (!same)
        throw Refusal(ChangedByOtherText());
}

}  // namespace quorin
