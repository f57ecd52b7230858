#pragma once
// The purchase approval list and query: documents of the units of the operator's selection (lsh,
// FillSelectedUnits) within the session's unit scope, one list row per document with its total
// (the sum of the item totals), on four pages by state; and the higher-level rule the list applies
// each time it becomes active (PassLargePurchasesUp).

#include <QDate>
#include <QString>

#include "core/data/ScratchRuns.h"
#include "core/data/ListQuery.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::workflow {

enum class PurchasePage {
    Pending,        // "待处理申请": the supervisor level pending
    AwaitingUpper,  // "等待上级审批": approved by the supervisor, the state-assets level pending
    Approved,       // "已申请通过": approved by the supervisor and either approved above or needing no more
    Rejected,       // "已驳回申请": refused at either level
};
QString PurchasePageCaption(PurchasePage page);
// "审核" on the two pages of documents to decide, "查看" on the others.
QString PurchasePageAction(PurchasePage page);

struct PurchasePageFilter {
    QString code;     // part of the document number; empty: any
    QString unit;     // part of the unit name; empty: any
    bool dated = false;
    QDate from;
    QDate to;         // both applied (the end date included) when dated
};

// The page's list: code, sbdw, sbrq, jbr, zje (the document total) and caozuo (the action text),
// ordered by code. "等待上级审批" keeps the documents whose total is at least the unit self-approval
// limit (DwTotal). A document the supervisor approved needing no more (czspqk "1") is on
// "已申请通过", one refused at either level on "已驳回申请". The list applies PassLargePurchasesUp
// each time it becomes active, before its page.
ListQuery PurchasePageQuery(const db::Database &db, const ScratchRun &chosen, const UnitScope &scope,
                            PurchasePage page, const PurchasePageFilter &filter);

// The query: every item row of the documents of the operator's selection, ordered by unit name:
// sbdw, code, sbrq, zcname, zgsprq, spqk, wh and the numbers sl, jhdj, jhze.
ListQuery PurchaseItemQuery(const ScratchRun &chosen, const UnitScope &scope);

}  // namespace quorin::workflow
