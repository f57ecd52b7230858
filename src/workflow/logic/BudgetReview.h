#pragma once
// Sending and review of budgets: the owner sends a budget to a level-"2" reviewer, who returns it
// to its owner or passes it on, which makes it an approved budget index (budget_auditing) with a
// first open hop (budget_check) to a level-"3" reviewer; from there each reviewer passes the index
// on to a person one level above his own, closing his hop and opening the next, or records a
// return at his level (3 or 4).
//
// Persons are display names (Budgets.h). Every step is the session's operator: the reviewer's
// right (his `levelid`) is checked first, and the budget or hop must be addressed to him; every
// step needs a recipient of the right level. Each command owns its transaction.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/ListQuery.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::workflow {

// The persons of a level (display names), the recipient lists' rows.
QStringList BudgetRecipients(const db::Database &db, const QString &level);
// The operator's level ("" when he has none).
QString BudgetOperatorLevel(const db::Database &db, const Session &session);

// The send list's "发送": the operator's budget still with him and still as loaded (BudgetRow) goes
// to the level-2 person `recipient`.
void SendBudget(const db::Database &db, const Session &session, const QString &number, const QVariantMap &loaded,
                const QString &recipient);

// The second-level review list: the budgets sent to the operator, of the number prefix and year
// (empty: any), with the columns of the owner's lists and budget_state, budget_date, budget_per and
// budget_goodsno (the list rows hold the budget's ListedBudgetColumns).
ListQuery SecondLevelBudgets(const Session &session, const QString &numberPrefix = {}, const QString &year = {});

// "通过" at the second level: the budget sent to the operator, still as loaded, becomes an approved
// index ("启用") with the operator as its reviewer, his opinion, and an open hop to the level-3
// `recipient`.
void PassBudgetAtSecondLevel(const db::Database &db, const Session &session, const QString &number,
                             const QVariantMap &loaded, const QString &opinion, const QString &recipient);
// "退回" at the second level: the budget goes back to its owner's lists.
void ReturnBudgetAtSecondLevel(const db::Database &db, const Session &session, const QString &number,
                               const QVariantMap &loaded);

// The review page's level list: level "3" the indices passed to the operator at the second level,
// level "4" those passed to him at the third; any other level none. Columns auditing_no,
// auditing_type, auditing_year, auditing_inputsum, imname, dtname, sjname, auditing_opera ("上报").
ListQuery ReviewLevelList(const db::Database &db, const Session &session);
// "查询": the indices with an open hop to the operator, of the number prefix and year (empty: any).
ListQuery ReviewInbox(const Session &session, const QString &numberPrefix = {}, const QString &year = {});

// The review page's "通过": closes the operator's open hop of the index and opens one to
// `recipient`, a person one level above the operator; passing to level "4" also makes the index
// answer that person's level list.
void PassBudgetOn(const db::Database &db, const Session &session, const QString &number, const QString &opinion,
                  const QString &recipient);
// The review page's "退回": records the return (the number, the opinion, decision 2) in the
// columns of the operator's level, 3 or 4; the hop stays open.
void ReturnBudgetAtLevel(const db::Database &db, const Session &session, const QString &number,
                         const QString &opinion);

}  // namespace quorin::workflow
