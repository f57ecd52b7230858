/*
 * Fills the caller's query object with rows of hzfmbqc for the list window: the opening list, a
 * search, and steps down and up the hierarchy. Each function chooses a condition and a shared
 * helper adds the operator's barred units and opens the query. Going up can switch the list to
 * hzfmb, so its columns then come from that table.
 */
#include "workbench/logic/UnreportedUnits.h"

#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// Not received, or a summary unit: the rows 上级 and 下级 move through.
const QString kListed = u"(wbbz='0' or wbtype='汇总')"_s;

// The barred filter is appended directly to the condition, so an "or" in it needs its own
// brackets, as kListed has.
void Show(SharedQuery &list, const Session &session, const QString &where, const QVariantList &params,
          const QString &order = {})
{
    const SqlCondition barred = BarredUnitFilter(session, u"hzfmbqc.dwdm"_s);
    list.setSql(u"select * from hzfmbqc where "_s + where + barred.text + order, params + barred.params);
    list.open();
}

}  // namespace

void OpenUnreportedUnits(SharedQuery &list, const Session &session)
{
    Show(list, session, u"wbbz='0'"_s, {}, u" order by dwdm"_s);
}

// coalesce turns a missing name or code into an empty text, since null "not in" a list is never
// true and would hide the unit. The subqueries skip nulls for the same reason.
void FindUnreportedUnits(SharedQuery &list, const Session &session, const QString &text)
{
    // a unit whose name or codes the library knows was received under another entry
    Show(list, session,
         u"a1 like ? and coalesce(a1,'') not in (select a1 from hzfmb where a1 is not null)"
         " and coalesce(c,'') not in (select a7 from hzfmb where a7 is not null)"
         " and coalesce(e,'') not in (select a7 from hzfmb where a7 is not null) and wbbz='0'"_s,
         {db::likeContaining(text)}, u" order by dwdm"_s);
}

bool UnreportedUnitsBelow(SharedQuery &list, const Session &session, const QString &unitCode)
{
    const SqlCondition barred = BarredUnitFilter(session, u"hzfmbqc.dwdm"_s);
    // Counted with the same conditions as the list, before the query object is touched, so a unit
    // with nothing below it leaves the shown rows alone.
    const int below = list.database()
                          .scalar(u"select count(*) from hzfmbqc where "_s + kListed + u" and updwdm=?"_s + barred.text,
                                  QVariantList{unitCode} + barred.params)
                          .toInt();
    if (below == 0)
        return false;
    Show(list, session, kListed + u" and updwdm=?"_s, {unitCode}, u" order by dwdm"_s);
    return true;
}

void UnreportedUnitsAbove(SharedQuery &list, const Session &session, const QString &unitCode, const QString &parentCode)
{
    const QString current = session.CurUnitCode;
    if (parentCode == current || unitCode == current) {
        // This branch reads hzfmb, so the filter is built without the hzfmbqc column.
        const SqlCondition barred = BarredUnitFilter(session);
        list.setSql(u"select * from hzfmb where dwdm=?"_s + barred.text, QVariantList{current} + barred.params);
        list.open();
        return;
    }
    const SqlCondition barred = BarredUnitFilter(session, u"hzfmbqc.dwdm"_s);
    const QList<QVariantMap> superior = list.database().rows(
        u"select updwdm from hzfmbqc where "_s + kListed + u" and dwdm=?"_s + barred.text,
        QVariantList{parentCode} + barred.params);
    // The fallback filters on code length alone, whatever the units' marks.
    if (superior.isEmpty()) {
        Show(list, session, u"length(dwdm)=2"_s, {}, u" order by dwdm"_s);
        return;
    }
    Show(list, session, kListed + u" and updwdm=?"_s, {superior.first().value(u"updwdm"_s)}, u" order by dwdm"_s);
}

}  // namespace quorin::workbench
