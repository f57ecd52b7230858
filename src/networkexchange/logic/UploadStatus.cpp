#include "networkexchange/logic/UploadStatus.h"

#include <QSet>

#include "core/data/AssetKinds.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

// " exists(select 1 from <table> where <unit>=hzfmb.dwdm) or ..." over every card table of the
// described kinds, each table once (program text: the names are the descriptions' own).
QString HoldsCards()
{
    QStringList tests;
    QSet<QString> seen;
    for (const AssetKind &kind : AssetKinds::instance().all()) {
        if (kind.table.isEmpty() || seen.contains(kind.table.toLower()))
            continue;
        seen.insert(kind.table.toLower());
        tests << u"exists(select 1 from %1 c where c.%2=hzfmb.dwdm)"_s.arg(kind.table, kind.unitColumn);
    }
    return tests.isEmpty() ? u"1=0"_s : tests.join(u" or "_s);
}

}  // namespace

UnitReportStatus ReportStatusOfUnits(const db::Database &db, const UnitScope &scope)
{
    // one statement, so that both lists are of one moment
    const SqlCondition within = scope.condition(u"hzfmb.dwdm"_s);
    const QString sql = u"select a1, dwdm, xx_1, a2, a6, case when "_s + HoldsCards() +
                        u" then 1 else 0 end as reported from hzfmb where hzbz<>'汇总'"_s + within.text +
                        u" order by xx_1, dwdm"_s;
    UnitReportStatus status;
    for (const QVariantMap &r : db.rows(sql, within.params)) {
        const ReportingUnit unit{r.value(u"a1"_s).toString(), r.value(u"dwdm"_s).toString(), r.value(u"xx_1"_s).toString(),
                                 r.value(u"a2"_s).toString(), r.value(u"a6"_s).toString()};
        (r.value(u"reported"_s).toInt() == 1 ? status.reported : status.notReported) << unit;
    }
    return status;
}

}  // namespace quorin::networkexchange
