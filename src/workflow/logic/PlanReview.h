#pragma once
// The review of purchase plans: a chain of hops (CheckDetail) from reviewer to reviewer, each
// forwarding to a person one approval level up (`levelid` of `users`), until a level-6 reviewer
// gives the final approval, which turns the plan into a purchase bill with its goods lines
// (T_StockBill, T_StockBillDetail) that the card registers read. Persons are user ids here.
//
// The plans, their goods lines and their first hops come from outside; this part only reads them
// and writes the hops, the plan's approval mark and the bill.
//
// Every step is the operator's (the session's login, never a typed name): it refuses unless the
// operator has an approval level and the plan has a hop addressed to him (the final approval also
// needs level "6"). A step on a hop passes the hop as loaded and is refused when another operator
// changed it meanwhile. Plans carry no unit: the inbox is the operator's, not a unit's.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/ListQuery.h"

namespace quorin {
struct Session;
namespace db {
class Database;
class SchemaRegistry;
}  // namespace db
}  // namespace quorin

namespace quorin::workflow {

void DeclarePlanReviewTables(db::SchemaRegistry &schema, const QString &owner);


// The inbox filters; an unset one does not filter. The registration dates are both included.
struct PlanFilter {
    std::optional<QString> serial;   // 流水号, a prefix
    std::optional<QString> name;     // 计划名称, a prefix
    std::optional<QDate> from;       // 登记时间
    std::optional<QDate> to;
    std::optional<QString> sender;   // 发送人, a user id
};

// One row per hop addressed to the operator: stockbillcode, planstockname, stockway, subjectno,
// sjname, outlaysource, outlayamount, billdate, director, sendhuman, checkresult.
ListQuery PlanInbox(const Session &session, const PlanFilter &filter = {});

// The plan's goods lines: planstockname, billcode, goodcode, goodname, goodnum, goodunit, goodspec.
QList<QVariantMap> PlanGoodsLines(const db::Database &db, const QString &serial);

// The plan's state for the operator and the buttons it allows.
struct PlanState {
    QString text;
    bool pass = false;
    bool reject = false;
    bool withdraw = false;
    bool forward = false;
    std::optional<bool> finalApproval;   // unset: left as it is
    bool operator==(const PlanState &) const = default;
};
// forwardedState: the `checkstate` of the operator's forwarded hop (none when not forwarded);
// ownState: the `checkstate` of the hop addressed to him.
PlanState PlanStateOf(const std::optional<QString> &forwardedState, const QString &ownState, const QString &level);

// What the operator's click on a plan loads: the hop addressed to him from `sender` (whole row),
// his forwarded hop (whole row, empty when none), and the state.
struct PlanHops {
    QVariantMap own;
    QVariantMap forwarded;
    PlanState state;
};
PlanHops LoadPlanHops(const db::Database &db, const Session &session, const QString &serial, const QString &sender);

// "通过": the hop addressed to the operator passes with the opinion and the review date.
void PassPlan(const db::Database &db, const Session &session, const PlanHops &loaded, const QString &opinion,
              const QDate &reviewDate);
// "不通过".
void RejectPlan(const db::Database &db, const Session &session, const PlanHops &loaded, const QString &opinion);
// "撤消": deletes the operator's forwarded hop while the next person has not passed it.
void WithdrawPlan(const db::Database &db, const Session &session, const PlanHops &loaded);

// The persons the operator may forward to (level one above his): userid, displayname.
QList<QVariantMap> ForwardRecipients(const db::Database &db, const Session &session);
// "发送": a new open hop to the recipient (one of ForwardRecipients), dated `sendDate`. Refused
// without a recipient, when already forwarded, and unless the operator has passed the plan.
void ForwardPlan(const db::Database &db, const Session &session, const QString &serial, const QString &recipient,
                 const QDate &sendDate);

// "终审" (level "6"): marks the plan approved, passes the operator's hop and writes the purchase
// bill with every goods line of the plan. Refused for a plan without goods lines and for one
// already approved.
void FinalApprovePlan(const db::Database &db, const Session &session, const PlanHops &loaded, const QString &opinion,
                      const QDate &reviewDate);

}  // namespace quorin::workflow
