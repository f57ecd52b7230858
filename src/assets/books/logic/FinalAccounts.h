#pragma once
// The final-account amounts of the eleven book categories (tscwzs, one row: code01 .. code11),
// which the inventory-check table compares its check results with.

#include <QString>
#include <QStringList>

#include "core/db/Database.h"

namespace quorin::books {

// The eleven columns, code01 .. code11, and the captions of their edits.
QStringList FinalAccountColumns();
QStringList FinalAccountCaptions();

// The stored amounts as the edits show them (the shortest form), in column order; empty texts when
// the table has no row or a value is null.
QStringList ReadFinalAccounts(const db::Database &db);

// Refused with "数据未完全录入！" (field: its edit, "Ed_01" .. "Ed_11") at the first empty amount.
void RequireFinalAccountsComplete(const QStringList &typed);

// Stores the eleven typed amounts in column order: refused with "数据未完全录入！" at the first empty
// one (field: its edit, "Ed_01" .. "Ed_11") and for one that is no amount, before anything is
// written. Every row of the table takes them; a table without its row gets it.
void SaveFinalAccounts(const db::Database &db, const QStringList &typed);

}  // namespace quorin::books
