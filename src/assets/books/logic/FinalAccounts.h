#pragma once
// The final-account amounts of the eleven book categories (tscwzs, one row: code01 .. code11),
// which the inventory-check table compares its check results with; kept by the card kit's
// final-account amounts (assets/common/logic/FinalAccounts.h).

#include <QString>
#include <QStringList>

#include "assets/common/logic/FinalAccounts.h"
#include "core/db/Database.h"

namespace quorin::books {

// The table and the captions of its eleven edits.
const assets::FinalAccountTable &BookFinalAccounts();
QStringList FinalAccountColumns();
QStringList FinalAccountCaptions();

QStringList ReadFinalAccounts(const db::Database &db);
void RequireFinalAccountsComplete(const QStringList &typed);
void SaveFinalAccounts(const db::Database &db, const QStringList &typed);

}  // namespace quorin::books
