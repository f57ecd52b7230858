/*
 * Builds the SQL conditions that keep an operator's barred units out of bureau queries, and moves
 * one shared unit list up, down and across the tree. The list steps join a first condition with
 * the bar condition and reopen the same query through one helper, so its SQL and current row are
 * the only state between steps. Drilling starts from that current row, so a list must be open and
 * positioned first.
 */
#include "annualreports/logic/BureauUnits.h"

#include "core/data/Session.h"
#include "core/data/SharedQuery.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

// Ends in "where", so what follows must begin with a bare condition; the bar conditions start with
// " and " and can only come after one.
const QString kUnits = u"select * from 管理局数型 where "_s;
const QString kOrder = u" order by id, 单位组织代码"_s;

void OpenOn(SharedQuery &units, const QString &where, const QVariantList &params)
{
    units.setSql(kUnits + where + kOrder, params);
    units.open();
}

}  // namespace

const UnitTreeTable &BureauUnitTree()
{
    static const UnitTreeTable tree{u"管理局数型"_s, u"单位组织代码"_s, u"上级单位代码"_s};
    return tree;
}

SqlCondition BureauNotBarred(const Session &session, const QString &column)
{
    return NotBarredCondition(column, SqlText(session.CurUserID), BureauUnitTree());
}

// Two barred codes give "(c is null or c not in (?,?))". The null test is needed because "not in"
// is not true for a null column, which would drop rows of no unit.
SqlCondition BureauNotBarred(const db::Database &db, const Session &session, const QString &column)
{
    const QStringList barred = BarredUnitCodes(db, session.CurUserID, BureauUnitTree());
    if (barred.isEmpty())
        return {};
    QVariantList params;
    for (const QString &code : barred)
        params << code;
    return {u" and (%1 is null or %1 not in (%2))"_s.arg(column, QStringList(barred.size(), u"?"_s).join(u',')),
            params};
}

// The walk starts from the unit itself, so with B under A and C under B, A yields A, B and C. Its
// single parameter comes before the barred codes, matching the order of the placeholders.
SqlCondition BureauSubtreeCondition(const db::Database &db, const Session &session, const QString &column,
                                    const QString &unitCode)
{
    // walked down by code to any depth; "union" drops a unit met again, so a cycle in bad data ends
    // the walk
    SqlCondition subtree{u" and %1 in (with recursive bureau_tree(code) as (select cast(? as varchar(50))"
                         " union select cast(u.单位组织代码 as varchar(50)) from 管理局数型 u"
                         " join bureau_tree t on u.上级单位代码=t.code where u.单位组织代码 is not null)"
                         " select code from bureau_tree)"_s.arg(column),
                         {SqlText(unitCode)}};
    return subtree + BureauNotBarred(db, session, column);
}

bool OpenBureauTopUnits(SharedQuery &units, const Session &session)
{
    // the flagged top rows, and for an operator barred from them the highest units he may see: those
    // right under a unit barred to him (a unit allowed again below a barred one, as a school's
    // operator has his school below the bureau)
    const SqlCondition barred = BureauNotBarred(session, u"单位组织代码"_s);
    QString top = u"标志 ='1'"_s;
    QVariantList params;
    const QStringList barredCodes = BarredUnitCodes(units.database(), session.CurUserID, BureauUnitTree());
    if (!barredCodes.isEmpty()) {
        // The brackets keep the "or" together; without them the bar condition appended below would
        // bind to the second half only.
        top = u"(标志 ='1' or 上级单位代码 in (%1))"_s.arg(QStringList(barredCodes.size(), u"?"_s).join(u','));
        for (const QString &code : barredCodes)
            params << code;
    }
    OpenOn(units, top + barred.text, params + barred.params);
    return true;
}

bool DrillDownBureauUnits(SharedQuery &units, const Session &session)
{
    if (!units.hasCurrentRow())
        return false;
    const SqlCondition barred = BureauNotBarred(session, u"单位组织代码"_s);
    const QVariantList params = QVariantList{SqlText(units.value(u"单位组织代码"_s))} + barred.params;
    const QString where = u"上级单位代码=?"_s + barred.text;
    // Counted before reopening, so a unit with no children to show leaves the list and its current
    // row untouched.
    if (units.database().scalar(u"select count(*) from 管理局数型 where "_s + where, params).toInt() == 0)
        return false;
    OpenOn(units, where, params);
    return true;
}

bool DrillUpBureauUnits(SharedQuery &units, const Session &session)
{
    if (!units.hasCurrentRow())
        return false;
    const SqlCondition barred = BureauNotBarred(session, u"单位组织代码"_s);
    // From C under B under A, this reads B, and the list then opens on the units under A, B among
    // them.
    const QVariantMap parent = units.database().row(kUnits + u"单位组织代码=?"_s + barred.text,
                                                    QVariantList{SqlText(units.value(u"上级单位代码"_s))} + barred.params);
    // Empty when the parent does not exist or is barred to the operator.
    if (parent.isEmpty())
        return OpenBureauTopUnits(units, session);
    OpenOn(units, u"上级单位代码=?"_s + barred.text,
           QVariantList{SqlText(parent.value(u"上级单位代码"_s))} + barred.params);
    return true;
}

bool OpenBureauUnitsBySearch(SharedQuery &units, const Session &session, const QString &text, QString *message)
{
    if (text.startsWith(u',')) {
        if (message)
            *message = NameFilterRefusal();
        return false;
    }
    const SqlCondition barred = BureauNotBarred(session, u"单位组织代码"_s);
    const QString pattern = db::likeContaining(text);
    // The pattern is bound twice, once per column, ahead of the bar's parameters.
    OpenOn(units, u"(单位名称 like ? or 编号 like ?)"_s + barred.text, QVariantList{pattern, pattern} + barred.params);
    return true;
}

}  // namespace quorin::annualreports
