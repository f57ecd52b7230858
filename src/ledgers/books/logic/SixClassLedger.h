#pragma once
// The six-class detail ledger "固定资产六类明细帐" of one class over one calendar year: the balance
// carried from the earlier years ("   上年结转", the class's opening at 1 January of the six-class
// movement), then month by month up to the current month the cards registered in the month (an
// entry) and the disposals of the month of those cards and earlier ones, a month total
// ("   本月合计：") and a cumulative row ("    累  计：") with the running balance, and blank rows
// to whole pages of 19 rows.
//
// The class lists the cards the movement sums (statistics::SixClassSources), those on the books:
// held (in use or idle) or disposed of since (AssetKind's held or disposed set), so the year closes
// at the next year's opening; a card lost or found at a stocktaking or not yet accepted is on no
// book. A card is listed in the month it was registered in, once; a card's accessories or
// expansions raise its entry ("+附件", "+扩建"), and its disposals are those of its number in its
// own unit. Equipment under the threshold base and furniture under base1 are left out, as the
// movement leaves them out. Class 6 (land, animals and plants, bedding and clothing) keeps no
// quantity in its totals and balance.

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/ElevenClassLedger.h"

namespace quorin::ledgers {

// The items of the class picker, in order.
QStringList SixClassItems();
// The class name of an item: the text after "、" ("01、房屋及建筑物" gives 房屋及建筑物).
QString SixClassName(const QString &item);

struct SixClassLedgerRequest {
    QString classItem;
    QString startDate;   // its year is the ledger's
    LedgerSort sort = LedgerSort::DateAndNumber;
};

// The rows in book order, up to the month of `today`. Refuses "请选择资产类别！" (field "class6")
// and a start date that is none (field "startdate").
QList<LedgerRow> SixClassLedgerRows(const db::Database &db, const UnitScope &scope, const SixClassLedgerRequest &request,
                                    const QDate &today);
int RunSixClassLedger(const db::Database &db, const Session &session, const UnitScope &scope,
                      const SixClassLedgerRequest &request, const QDate &today, ScratchRun &run);

}  // namespace quorin::ledgers
