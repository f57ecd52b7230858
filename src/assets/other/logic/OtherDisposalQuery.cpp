#include "assets/other/logic/OtherDisposalQuery.h"

#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

QList<QVariantMap> OtherDisposals(const db::Database &db, const UnitScope &scope, OtherAsset kind)
{
    SqlCondition where{u" where classify=?"_s, {DisposalCodeOf(kind)}};
    where += scope.condition();
    return db.rows(u"select * from qtlose"_s + where.text + u" order by id"_s, where.params);
}

QString OtherDisposalTotals::text() const
{
    return u" 总报损数： %1  总报损金额：%2元"_s.arg(QString::number(count), QString::number(RoundTo(amount, 2), 'f', 2));
}

OtherDisposalTotals OtherDisposalTotalsOf(const QList<QVariantMap> &rows, OtherAsset kind)
{
    OtherDisposalTotals t;
    for (const QVariantMap &r : rows) {
        t.count += kind == OtherAsset::Land ? 1 : r.value(u"num"_s).toDouble();
        t.amount += r.value(u"total"_s).toDouble();
    }
    return t;
}

void UndoOtherDisposal(const db::Database &db, const Session &session, OtherAsset kind, int disposalId)
{
    assets::UndoDisposal(db, session.unitScopeWithSubunits(db), CardTableOf(kind), disposalId);
}

}  // namespace quorin::other
