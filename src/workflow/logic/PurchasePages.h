#pragma once
// The purchase approval list and query: documents of the units of the operator's selection (lsh,
// FillSelectedUnits) within the session's unit scope, one list row per document with its total
// (the sum of the item totals), on four pages by state; and the higher-level rule the list applies
// each time it becomes active.

#include <QDate>
#include <QString>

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
// ordered by code. Every document lands on exactly one page or, while nothing is pending and the
// supervisor approved it needing no more, on "已申请通过".
ListQuery PurchasePageQuery(const Session &session, const UnitScope &scope, PurchasePage page,
                            const PurchasePageFilter &filter);

// The list's rule on activation: every document still marked as needing no state-assets review
// ("1") whose total is above the unit self-approval limit becomes "待审批" at that level. Returns
// the number of documents marked.
int ApplyPurchaseActivationRule(const db::Database &db, const UnitScope &scope);

// The query: every item row of the documents of the operator's selection, ordered by unit name.
ListQuery PurchaseItemQuery(const Session &session, const UnitScope &scope);

}  // namespace quorin::workflow
