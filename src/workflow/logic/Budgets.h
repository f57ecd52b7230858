#pragma once
// Procurement budgets: the tables of the budget register, the approved budget indices with their
// review hops, the staging of uploaded budget spreadsheets and the four name dictionaries, and the
// numbering of budgets. The budget form is the only writer of these tables; the purchase-plan
// review reads the subject dictionary.
//
// People are named in every budget table by their display name (users.displayname: the session's
// CurUserName of the operator who logged in), not by their user id. Approval levels are the text
// column users.levelid: a budget is sent to a level-"2" person, a level-2 reviewer passes it on to
// level "3", and from there each reviewer to his own level plus one.
//
// Tables (names as the database knows them, lower case here):
//   budget_detail      one budget before approval, keyed by budget_no; its budget_send is its state
//                      (BudgetSend below), budget_sendunit the level-2 person it was sent to,
//                      budget_per its owner, budget_opera the label of the lists' "操作" column.
//                      Amounts (budget_inputsum, budget_currsum) are in 10,000 yuan; budget_date is
//                      "YYYY-MM-DD"; budget_year four digits.
//   budget_number      every budget number given out (budgetno, unique).
//   budget_auditing    an approved budget index ("启用"), written when a level-2 reviewer passes a
//                      budget on or a spreadsheet is imported; auditing_no is its budget number.
//                      auditing_one*/auditing_two* hold a return at the third/fourth level
//                      (*pass 2 = returned).
//   budget_check       one hop of an approved index from sender to addressee: stockbillcode (the
//                      budget number), sendhuman, sendstate "1", recievehuman, checkstate
//                      (HopOpen "0" waiting for the addressee, HopClosed "1" passed on),
//                      checkopinion.
//   budget_import_file one uploaded spreadsheet waiting for import (if_no unique).
//   budget_filetemp    its rows, with subject, goods, project and unit by name.
//   budget_subject (sjno, sjname), budget_goods (dtno, dtname), budget_item (imno, imname),
//   budget_department (dmno, dm_unit, dm_department, dm_master): dictionaries whose numbers the
//                      database assigns (identity columns); rows point to them by number.
//   payment            read only, by the payment query.
// Every table has an auto-numbered id as well, by which a form's loaded rows are found again.

#include <QDate>
#include <QString>
#include <QStringList>

namespace quorin::db {
class Database;
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::workflow {

void DeclareBudgetTables(db::SchemaRegistry &schema, const QString &owner);

// Budget_Detail.budget_send: where a budget is.
enum BudgetSend : int {
    BudgetWithOwner = 0,   // saved by its owner: his modify, delete and send lists, the budget query
    BudgetSent = 1,        // sent to a level-2 reviewer (budget_sendunit): that reviewer's list
    BudgetHandled = 2,     // passed on (a budget_auditing row and a first hop written); no list
};

// Budget_Detail.budget_state of every saved budget, and budget_auditing.auditing_state of a passed one.
QString BudgetNotInForceText();   // "未启用"
QString BudgetInForceText();      // "启用"
// The two budget kinds ("指标类型"), in the entry's order.
QStringList BudgetKinds();        // "其他预算", "调整预算"
// budget_check.checkstate.
QString HopOpen();                // "0"
QString HopClosed();              // "1"

// Gives out the next budget number of the year of `at`: "QT", the four-digit year and a five-digit
// serial, one above the year's highest number in budget_number (00001 for the first), recorded in
// budget_number. A number deleted with its budget is given out again only when it was the year's
// highest. Must run inside the caller's writing transaction (db::TransactionStart::Writing): it
// takes the numbering's run lock for the year, so two workstations never take the same number,
// and the number goes with the caller's rollback. Refuses when the year's 99,999 numbers are used.
QString TakeBudgetNumber(const db::Database &db, const QDate &at);
// The same for `count` budgets at once (an import): the year's highest is read once and the next
// `count` numbers are given out in order. Refuses, taking none, when they do not all fit.
QStringList TakeBudgetNumbers(const db::Database &db, const QDate &at, int count);
// Forgets a number given out (with its budget); inside the caller's transaction.
void DropBudgetNumber(const db::Database &db, const QString &number);

}  // namespace quorin::workflow
