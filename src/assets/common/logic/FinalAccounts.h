#pragma once
// The final-account amounts an inventory-check table compares its check results with: one row of
// a table whose columns code01, code02 ... hold the amount of each line of the check (the eleven
// book categories, the eleven asset classes), typed on a form of plain amount edits Ed_01 ...

#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin::assets {

struct FinalAccountTable {
    QString table;            // program text, a declared table
    QStringList captions;     // one per amount column, in column order
    QStringList zeroed;       // reserved columns every save writes 0 into
};

// The amount columns, code01 .. codeNN for the table's captions.
QStringList FinalAccountColumns(const FinalAccountTable &table);

// The stored amounts as the edits show them (the shortest form), in column order; empty texts when
// the table has no row or a value is null.
QStringList ReadFinalAccounts(const db::Database &db, const FinalAccountTable &table);

// Refused with "数据未完全录入！" (field: its edit, "Ed_01" ...) at the first empty amount.
void RequireFinalAccountsComplete(const FinalAccountTable &table, const QStringList &typed);

// Stores the typed amounts in column order: refused with "数据未完全录入！" at the first empty one
// (field: its edit) and for one that is no amount, before anything is written. Every row of the
// table takes them, the reserved columns 0; a table without its row gets it, so the amounts typed
// are kept rather than silently dropped.
void SaveFinalAccounts(const db::Database &db, const FinalAccountTable &table, const QStringList &typed);

}  // namespace quorin::assets
