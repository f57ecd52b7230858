#pragma once
// The fixed-asset general ledger "财务总帐" of one calendar year: the line carried forward from
// the previous year ("       上年结转"), for every month up to the current one a month-total line
// ("   本月合计": the month's additions as debit, its reductions as credit, no balance) and a
// cumulative line ("    累  计": the sums so far and the running balance), after December the line
// carried to the next year ("      结转下年"), then blank rows to whole pages of 19 lines. Each line
// also splits its amount over the six classes (zc1 … zc6).
//
// The months come from the six-class movement (SixClassMovement.h), computed in memory: the
// running balance starts from January's opening and moves by each month's additions less its
// reductions, so it equals each month's closing. The rows go into cwmx under a run of the
// caller's own, in book order.

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::ledgers {

inline const QString kGeneralLedgerTable = QStringLiteral("cwmx");

void DeclareGeneralLedgerTable(db::SchemaRegistry &schema, const QString &owner);

// The years the year chooser offers.
QStringList GeneralLedgerYears();

// The last day of the month ("YYYY-MM-DD"), leap years by the Gregorian rule.
QString MonthEnd(int year, int month);

// The year of the typed text, or the refusal "输入的年份无效!" (field "year").
int LedgerYear(const QString &yearText);

// Runs the ledger of the year (its text as typed) up to the month of `today`, in one transaction
// into a new run of cwmx; `run` is the caller's previous ledger on entry and the new one after.
// Refuses "输入的年份无效!" (field "year") for a text that is no year, before anything is written.
// Returns the number of rows written, fillers included.
int RunGeneralLedger(const db::Database &db, const Session &session, const UnitScope &scope, const QString &yearText,
                     const QDate &today, ScratchRun &run);

// The columns of cwmx the grid and the pages read, in order, and the grid's captions.
QStringList GeneralLedgerFields();
QStringList GeneralLedgerCaptions();
ListQuery GeneralLedgerRows(const ScratchRun &run);

}  // namespace quorin::ledgers
