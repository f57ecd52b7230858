#pragma once
// The approval limits both workflows read: the parameter sets (`cz_Cssz_total`), their expansion
// into one row per industry and asset class (`cz_class_total`) and the approval-amount warnings
// (`cz_Lcyj_total`, read by the parameter form alone).
//
// The purchase and disposal workflows read their limits with one fixed key of `cz_class_total`:
// `Property` "行政单位", `WayType` "党的机关", `class` "生产车间用地" (the set's name, business type
// and level are not part of it). A limit is stored as the text typed; it is read as a number. In the
// purchase rules a missing row or a limit that is no number reads as 0, so a purchase never stops
// on an empty parameter table: every positive total then needs the higher level. The disposal
// declarations have no unit limit then (UnitSelfApprovalLimit): nothing seeds the row, and a new
// database's supervisors approve what their units declare.

#include <QString>
#include <optional>

namespace quorin::db {
class Database;
class SchemaRegistry;
}

namespace quorin::workflow {

void DeclareApprovalLimitTables(db::SchemaRegistry &schema, const QString &owner);

// The fixed key of the workflows' limit rows.
QString LimitKeyProperty();   // "行政单位"
QString LimitKeyWayType();    // "党的机关"
QString LimitKeyClass();      // "生产车间用地"

// The two limits of a limit row: the supervisor's approval upper limit (`ZgTotal`) and the
// unit's self-approval upper limit (`DwTotal`).
struct ApprovalLimits {
    double supervisor = 0;   // ZgTotal
    double unit = 0;         // DwTotal
};

// The limits of the first row with the workflow key (in the order rows were written); both 0
// when there is none.
ApprovalLimits FirstKeyLimits(const db::Database &db);

// The unit's self-approval limit the disposal declarations are held to: `DwTotal` of the first row
// with the workflow key. None when no approval parameters were ever saved (no such row) or its
// limit is no number: then no total makes a declaration the bureau's.
std::optional<double> UnitSelfApprovalLimit(const db::Database &db);

// The sum of `ZgTotal` over every row with the workflow key (the purchase rule at saving
// compares with it); 0 when there is none.
double SummedSupervisorLimit(const db::Database &db);

// The rule of every limit: a total needs the higher level only when it is strictly greater than
// the limit (a total equal to the limit stays with the lower level).
inline bool AboveLimit(double total, double limit) { return total > limit; }

// Who must approve a purchase application of `total` at saving: true when it goes on to the
// state-assets level (its `Czspqk` "待审批"), the total being above the summed supervisor limit.
bool PurchaseNeedsStateAssetsAtSave(const db::Database &db, double total);

// The rule of the approval list (purchases) and of the finance-level pass (disposals): true when
// a document of `total` still marked as needing no higher approval must now be marked "待审批",
// the total being above the first key row's unit self-approval limit.
bool NeedsHigherApproval(const ApprovalLimits &limits, double total);

// The rule of the purchase cancel review: true when the document of `total` goes back to the
// state-assets level too, the total being above the first key row's supervisor limit.
bool CancelledReviewNeedsStateAssets(const ApprovalLimits &limits, double total);

}  // namespace quorin::workflow
