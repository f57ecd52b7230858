#include "quickreports/logic/DisposalDetails.h"

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// The rows of the units and period: a run with the same end and another start keeps its own. The
// rows built before the start was kept (none) belong to every run of their end, which replaces them.
SqlCondition runRows(const UnitScope &scope, const DisposalDetailsRequest &request)
{
    return SqlCondition{u" and nd=? and (startdate=? or coalesce(startdate,'')='')"_s, {request.end, request.start}}
           + InListCondition(u"dwbm"_s, scope.within(request.units));
}

}  // namespace

DisposalDetailsRun BuildDisposalDetails(const db::Database &db, const Session &, const UnitScope &scope,
                                        const DisposalDetailsRequest &request)
{
    const QStringList units = scope.within(request.units);
    if (units.isEmpty())
        throw Refusal(u"请先选择要统计的单位！"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // a second run of the same units and period at once waits and replaces these lines, not adds to them
    LockRun(db, {u"mxlose"_s, units, request.end});
    const DisposalLines lines = ReadDisposalLines(db, units, request.start, request.end);
    const SqlCondition replaced = runRows(scope, request);
    db.execute(u"delete from mxlose where 1=1"_s + replaced.text, replaced.params);
    const QStringList fields = DisposalLineFields();
    db::BatchInsert batch = db.batchInsert(u"mxlose"_s, fields + QStringList{u"startdate"_s});
    for (const QVariantMap &row : lines.rows) {
        QVariantList values;
        for (const QString &f : fields)
            values << row.value(f);
        values << request.start;
        batch.add(values);
    }
    DisposalDetailsRun result;
    result.written = batch.finish();
    result.left = lines.left;
    tx.commit();
    return result;
}

ListQuery DisposalDetailsList(const UnitScope &scope, const DisposalDetailsRequest &request, DisposalOrder order,
                              const QString &kind)
{
    SqlCondition where = runRows(scope, request);
    if (!kind.isEmpty())
        where += SqlCondition{u" and astyle=?"_s, {kind}};
    return {u"select * from mxlose where 1=1"_s + where.text + DisposalOrderBy(order), where.params};
}

ListQuery DisposalKindSums(const UnitScope &scope, const DisposalDetailsRequest &request)
{
    const SqlCondition where = runRows(scope, request);
    return {u"select sum(nnum) as num, sum(nprice) as price, astyle, dwname from mxlose where 1=1"_s + where.text
                + u" group by astyle, dwname order by astyle, dwname"_s,
            where.params};
}

}  // namespace quorin::quickreports
