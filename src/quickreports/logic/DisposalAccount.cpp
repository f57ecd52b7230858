#include "quickreports/logic/DisposalAccount.h"

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

DisposalDetailsRun RunDisposalAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                                      const DisposalDetailsRequest &request, ScratchRun &run)
{
    const QStringList units = scope.within(request.units);
    if (units.isEmpty())
        throw Refusal(u"请先选择要查询的单位！"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const DisposalLines lines = ReadDisposalLines(db, units, request.start, request.end);
    ScratchRun next = StartScratchRun(db, u"mxlosels"_s, session, run);
    const QStringList fields = DisposalLineFields();
    QList<QVariantList> rows;
    for (const QVariantMap &line : lines.rows) {
        QVariantList values;
        for (const QString &f : fields)
            values << line.value(f);
        rows << values;
    }
    AppendRows(db, next, fields, rows);
    tx.commit();
    run = next;
    return {int(rows.size()), lines.left};
}

ListQuery DisposalAccountList(const ScratchRun &run, DisposalOrder order, const QString &kind)
{
    SqlCondition where = run.rows();
    if (!kind.isEmpty())
        where += SqlCondition{u" and astyle=?"_s, {kind}};
    return {u"select * from mxlosels where 1=1"_s + where.text + DisposalOrderBy(order), where.params};
}

ListQuery DisposalAccountReportRows(const UnitScope &scope, const QStringList &units)
{
    const SqlCondition where = InListCondition(u"dwbm"_s, scope.within(units));
    return {u"select * from mxlose where 1=1"_s + where.text + DisposalOrderBy(DisposalOrder::ByClass), where.params};
}

}  // namespace quorin::quickreports
