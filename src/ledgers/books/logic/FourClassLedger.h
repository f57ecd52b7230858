#pragma once
// The budget-unit detail ledger "预算单位资产明细帐": the cards of one class of the budget-unit
// scheme, each as a debit followed by its disposals, a stocktaking loss as one credit, a running
// balance, the total row and blank rows to whole pages of 20 rows (as the eleven-class ledger).
//
// 01 buildings; 02 vehicles (classification 5…); 03 general equipment (class 03 or 06 and the
// general prefixes), then furniture, books, relics, animals and plants, bedding and clothing
// under one balance; 04 special equipment (prefixes 43, 45, 46, 70, 74 and classes 08 and 09, less
// the general prefixes) and its parts 41 medical (45…), 42 broadcasting (70… less 707, 708), 43
// scientific (class 08 less 748…), 44 culture and sports (class 09) and 45 press, public security
// and the rest (43… or 46… less 4631, 464, 465).

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/ElevenClassLedger.h"

namespace quorin::ledgers {

// The items of the class picker, in order.
QStringList FourClassItems();

// Runs the class's ledger in one transaction into a new run of zcmx (replacing `run`), in book
// order. Returns the number of rows written. Refuses "请选择资产类别！" (field "class6") without a
// class, a threshold that is no number (field "price") and a date that is none.
int RunFourClassLedger(const db::Database &db, const Session &session, const UnitScope &scope,
                       const DetailLedgerRequest &request, ScratchRun &run);

}  // namespace quorin::ledgers
