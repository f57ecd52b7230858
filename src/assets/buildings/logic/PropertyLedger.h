#pragma once
// The building property ledger "房屋及构筑物财产账": the buildings, structures or expansions
// registered within a period that are still on the books (state "0"), or all three together,
// with their count and sums, ending in a totals row. Every unit the operator may see is covered.
//
// The modes 房屋, 室外构筑物 and 房屋扩建 leave their result in housels, the mode 所有房屋 in
// AllHouse, each as a run of its own (ResultTables.h), the totals row last.

#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::buildings {

enum class LedgerMode { Buildings, Structures, Expansions, All };

struct LedgerRequest {
    LedgerMode mode = LedgerMode::Buildings;
    QString startDate;   // registration dates "YYYY-MM-DD", both included
    QString endDate;
    // Only the cards of one second-level department (field1; office_2 of expansions); not applied
    // in the mode 所有房屋.
    bool bySecondLevel = false;
    QString secondLevel;
};

struct LedgerResult {
    int count = 0;
    // The sums; null when nothing matched (the status text then shows them empty).
    QVariant engrossArea, buildArea, useArea, total;
    QString statusText;
};

// Runs the ledger in one transaction. `run` is the caller's earlier result on entry, whose rows
// go, and the new one once it is written (unchanged when the ledger fails).
LedgerResult RunPropertyLedger(const db::Database &db, const Session &session, const UnitScope &scope, const LedgerRequest &request, ScratchRun &run);

// The ledger's columns (field names in the list's order) and their captions.
QStringList LedgerFields();
QStringList LedgerCaptions();

// A result of the mode, in the list's columns, the totals row last.
ListQuery LedgerList(const ScratchRun &run, LedgerMode mode);

// The print flags of the ledger's columns (tempfw), a form's own: every flag set again, as a
// new run that replaces `flags` (the form's earlier one).
void ResetLedgerPrintFlags(const db::Database &db, const Session &session, ScratchRun &flags);
// One column's flag (field is one of LedgerPrintFields()).
void SetLedgerPrintFlag(const db::Database &db, const ScratchRun &flags, const QString &field, bool print);
bool LedgerPrintFlag(const db::Database &db, const ScratchRun &flags, const QString &field);
// The fields of the eighteen column boxes cb1 ... cb18, in order.
QStringList LedgerPrintFields();

}  // namespace quorin::buildings
