/*
 * Builds the SQL text and bound values for the purchase approval list and the item query, and
 * leaves running them to the caller. Both queries narrow table Pzlcsp by the operator's selected
 * units and the session's unit scope. The list also takes a state condition for its page, the
 * typed filters and, on one page, a minimum total read from the approval limits. Conditions are
 * joined as text with their values alongside, so the values must stay in the order of the question
 * marks.
 */
#include "workflow/logic/PurchasePages.h"

#include "assets/common/logic/UnitSelection.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow {

namespace {

// Both restrictions apply to the same column, so a selected unit outside the session's scope
// yields no rows. The text continues an existing where clause, which callers must supply.
SqlCondition SelectionCondition(const ScratchRun &chosen, const UnitScope &scope)
{
    return assets::SelectedUnitsCondition(chosen, QStringLiteral("Pzlcsp.dwbm"))
           + scope.condition(QStringLiteral("Pzlcsp.dwbm"));
}

QString Total() { return QStringLiteral("sum(%1)").arg(FigureOrZeroSql(QStringLiteral("jhze"))); }

// The state condition of a page. Supervisor-approved documents needing no more (Czspqk "1") count
// as approved, and a refusal at either level as refused, so that no decided document is lost.
SqlCondition StateCondition(PurchasePage page)
{
    const QString pending = PurchasePending(), approved = PurchaseApproved(), rejected = PurchaseRejected(),
                  none = PurchaseNoHigherReview();
    switch (page) {
    case PurchasePage::Pending:
        // Czspqk is not tested, so a new document appears here whether or not its total also calls
        // for the state-assets level.
        return {QStringLiteral(" and Spqk=?"), {pending}};
    case PurchasePage::AwaitingUpper:
        return {QStringLiteral(" and Spqk=? and Czspqk=?"), {approved, pending}};
    case PurchasePage::Approved:
        return {QStringLiteral(" and Spqk=? and (Czspqk=? or Czspqk=?)"), {approved, approved, none}};
    case PurchasePage::Rejected:
        return {QStringLiteral(" and (Spqk=? or (Spqk=? and Czspqk=?))"), {rejected, approved, rejected}};
    }
    return {};
}

}  // namespace

QString PurchasePageCaption(PurchasePage page)
{
    switch (page) {
    case PurchasePage::Pending: return QStringLiteral("待处理申请");
    case PurchasePage::AwaitingUpper: return QStringLiteral("等待上级审批");
    case PurchasePage::Approved: return QStringLiteral("已申请通过");
    case PurchasePage::Rejected: return QStringLiteral("已驳回申请");
    }
    return {};
}

QString PurchasePageAction(PurchasePage page)
{
    return page == PurchasePage::Pending || page == PurchasePage::AwaitingUpper ? QStringLiteral("审核")
                                                                                : QStringLiteral("查看");
}

ListQuery PurchasePageQuery(const db::Database &db, const ScratchRun &chosen, const UnitScope &scope,
                            PurchasePage page, const PurchasePageFilter &filter)
{
    // An empty filter becomes "%%", which matches any text, so no separate case is needed.
    SqlCondition where{QStringLiteral(" where code like ? and Sbdw like ?"),
                       {QStringLiteral("%") + filter.code.trimmed() + QStringLiteral("%"),
                        QStringLiteral("%") + filter.unit.trimmed() + QStringLiteral("%")}};
    where += StateCondition(page);
    // Dates are compared as text; year-month-day with leading zeros makes that order
    // chronological.
    if (filter.dated)
        where += SqlCondition{QStringLiteral(" and Sbrq>=? and Sbrq<=?"),
                              {filter.from.toString(u"yyyy-MM-dd"), filter.to.toString(u"yyyy-MM-dd")}};
    where += SelectionCondition(chosen, scope);
    QString having;
    QVariantList havingParams;
    // The total exists only after grouping, hence having instead of where. With a DwTotal of 5000,
    // items of 3000 and 2000 keep their document here, while 4999 drops it. A missing limit reads
    // as 0.
    if (page == PurchasePage::AwaitingUpper) {
        having = QStringLiteral(" having %1>=?").arg(Total());
        havingParams << ReadPurchaseLimits(db).unitFirst;
    }
    ListQuery q;
    q.sql = QStringLiteral("select code,Sbdw,Sbrq,Jbr,%1 as zje,? as caozuo from Pzlcsp%2"
                           " group by code,Sbdw,Sbrq,Jbr%3 order by code,Sbdw,Sbrq,Jbr")
                .arg(Total(), where.text, having);
    // Follows the statement's order: the action text in the select list, then the where values,
    // then the having limit.
    q.params = QVariantList{PurchasePageAction(page)} + where.params + havingParams;
    return q;
}

ListQuery PurchaseItemQuery(const ScratchRun &chosen, const UnitScope &scope)
{
    // The condition begins with "and", which is why the statement below opens with "where 1=1".
    const SqlCondition where = SelectionCondition(chosen, scope);
    // the three amounts as numbers, for the footer's sums
    return {QStringLiteral("select sbdw,code,sbrq,zcname,zgsprq,spqk,wh,%1 as sl,%2 as jhdj,%3 as jhze from Pzlcsp"
                           " where 1=1%4 order by dwname,code,id")
                .arg(FigureOrZeroSql(QStringLiteral("sl"), SqlNull::Kept),
                     FigureOrZeroSql(QStringLiteral("jhdj"), SqlNull::Kept),
                     FigureOrZeroSql(QStringLiteral("jhze"), SqlNull::Kept), where.text),
            where.params};
}

}  // namespace quorin::workflow
