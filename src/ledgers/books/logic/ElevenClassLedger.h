#pragma once
// The eleven-class detail ledger "固定资产明细帐": for one class, every card of the class as a
// debit (a building raised by its expansions, "+扩建"; an equipment card by its accessories,
// "+附件"), each of its disposals as a credit, a stocktaking loss (status '2') as one credit of
// the card itself, a running balance after every row, the total row "合计：" and blank rows to
// whole pages of 20 rows.
//
// Classes and their tables: 01 land (earth), 02 buildings (house), 03 to 09 equipment (apparatus
// of that class11), 10 books then relics, 11 furniture, then animals and plants, then bedding
// and clothing; one balance runs through the tables of a class. A card's expansions, accessories
// and disposals are those of its number in its own unit. The cards are those of the scope's units
// (and those of no unit yet), optionally registered within a period (both days included), of a
// department (the department column begins with the text) and of a least unit price or value.

#include <QString>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "ledgers/books/logic/DetailLedger.h"

namespace quorin::ledgers {

enum class LedgerSort { DateAndNumber, Classification, Number };

struct DetailLedgerRequest {
    QString classItem;            // the picked item, its first two characters the class ("03、专用设备")
    bool byDate = false;          // 登记日期：从 startDate 到 endDate ("YYYY-MM-DD")
    QString startDate;
    QString endDate;
    bool byDepartment = false;    // 领用部门: the department column begins with the text
    QString department;
    bool byThreshold = false;     // 单价大于等于: the typed number
    QString threshold;
    LedgerSort sort = LedgerSort::DateAndNumber;
};

// Runs the class's ledger in one transaction into a new run of zcmx, total and filler rows
// included, in book order; `run` is the caller's previous ledger on entry (its rows go) and the
// new one after. Returns the number of rows written. Refuses "请选择资产类别！" (field "class11")
// without a class, a threshold that is no number (field "price") and a date that is none, before
// anything is read or written.
int RunElevenClassLedger(const db::Database &db, const Session &session, const UnitScope &scope,
                         const DetailLedgerRequest &request, ScratchRun &run);

// The items of the class picker, in order.
QStringList ElevenClassItems();

}  // namespace quorin::ledgers
