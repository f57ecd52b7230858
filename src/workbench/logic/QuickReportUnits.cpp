/*
 * Answers the workbench's unit list and period questions straight from the database, holding no
 * state between calls. The list functions build a condition, add the operator's scope to it and
 * turn the rows into a UnitList through one shared reader, so lists from fmb, hzfmb and kb_hzfmb
 * look alike to the window. The walk instead follows the superior codes in kb_gdzcqkb and relies
 * on the data kinds that the recompute step writes there. Covers are matched across all periods,
 * while the walk is bound to one year and quarter.
 */
#include "workbench/logic/QuickReportUnits.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"

#include <functional>

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// Rows() reads these columns by name, so a column dropped here would come out as an empty field
// without an error. The child count refers to the alias u, so each query using it must name its
// table u.
const QString kListedUnitColumns = u"shenh, a1, dwdm, a7, updwdm, yl2"_s;
// A unit with received units under it.
const QString kHasChildren =
    u", (select count(*) from kb_hzfmb c where c.updwdm=u.a7 and coalesce(u.a7,'')<>'') as children"_s;

QList<UnitRow> Rows(const db::Database &db, const QString &sql, const QVariantList &params)
{
    QList<UnitRow> rows;
    for (const QVariantMap &r : db.rows(sql, params)) {
        UnitRow row;
        row.shenh = r.value(u"shenh"_s).toString();
        row.a1 = r.value(u"a1"_s).toString();
        row.dwdm = r.value(u"dwdm"_s).toString();
        row.a7 = r.value(u"a7"_s).toString();
        row.updwdm = r.value(u"updwdm"_s).toString();
        row.dataKind = r.value(u"yl2"_s).toString();
        row.hasChildren = r.value(u"children"_s).toInt() > 0;
        rows << row;
    }
    return rows;
}

// The received units matching a condition, by position.
UnitList Received(const db::Database &db, const UnitScope &scope, const SqlCondition &where)
{
    // Both conditions start with " and", which is why the query opens with "where 1=1". The
    // caller's condition comes first so that its parameters match the placeholders in order.
    const SqlCondition all = where + scope.condition(u"u.a7"_s);
    return {Rows(db, u"select "_s + kListedUnitColumns + kHasChildren + u" from kb_hzfmb u where 1=1"_s + all.text
                         + u" order by shenh, a7"_s,
                 all.params),
            0};
}

}  // namespace

UnitList OwnUnitList(const db::Database &db, const UnitScope &scope)
{
    // the clerk's own unit, not whichever unit's cover the database holds first
    const SqlCondition own = scope.currentCondition(u"u.dwdm"_s);
    const QList<UnitRow> rows =
        Rows(db, u"select "_s + kListedUnitColumns + kHasChildren + u" from fmb u where 1=1"_s + own.text, own.params);
    // mid(0, 1) keeps at most one row and yields an empty list when there is no cover.
    return {rows.mid(0, 1), 0};
}

UnitList ChildUnitList(const db::Database &db, const UnitScope &scope, const QString &parent)
{
    // Without this check a blank code would match the units whose superior is stored as an empty
    // text.
    if (parent.trimmed().isEmpty())
        return {};
    return Received(db, scope, {u" and u.updwdm=?"_s, {parent}});
}

UnitList UnitsNamed(const db::Database &db, const UnitScope &scope, const QString &text)
{
    return Received(db, scope, {u" and u.a1 like ?"_s, {db::likeContaining(text)}});
}

// Going up shows the level the superior stands on, found by reading the superior's own updwdm and
// listing the units that share it. With units 4101 and 4102 under 41, going up from a row below
// 4101 lists both and stands on 4101.
UnitList UnitListUp(const db::Database &db, const UnitScope &scope, const QString &loggedInUnit, const UnitRow &row)
{
    const QString parent = row.updwdm.trimmed();
    // The logged-in unit is looked up in the unit library hzfmb, not among the received covers.
    if (!parent.isEmpty() && parent == loggedInUnit) {
        const SqlCondition own = SqlCondition{u" and u.dwdm=?"_s, {loggedInUnit}} + scope.condition(u"u.dwdm"_s);
        return {Rows(db, u"select "_s + kListedUnitColumns + kHasChildren + u" from hzfmb u where 1=1"_s + own.text, own.params),
                0};
    }
    const QVariantMap superior = parent.isEmpty() ? QVariantMap()
                                                  : db.row(u"select updwdm from kb_hzfmb where dwdm=?"_s
                                                               + scope.condition(u"dwdm"_s).text,
                                                           QVariantList{parent} + scope.condition(u"dwdm"_s).params);
    // Empty both for a row without a superior and for a superior that has no received cover within
    // the scope.
    if (superior.isEmpty())
        return OwnUnitList(db, scope);
    UnitList list = Received(db, scope, {u" and u.updwdm=?"_s, {SqlText(superior.value(u"updwdm"_s))}});
    // current stays 0, the first row, when the superior is not in the list.
    for (int i = 0; i < list.rows.size(); ++i)
        if (list.rows.at(i).dwdm == parent)
            list.current = i;
    return list;
}

void SetUnitPosition(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &position)
{
    // An empty position is a silent no-op, tested before the unit, so it neither clears a stored
    // position nor asks for a unit.
    if (position.isEmpty())
        return;
    if (unit.trimmed().isEmpty())
        throw Refusal(u"请先选择单位"_s);
    scope.require(unit);
    CheckLength(position, {u"shenh"_s, u"单位位置"_s}, 50);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // No period in the condition: the position changes on the unit's covers of every quarter.
    db.execute(u"update kb_hzfmb set shenh=? where a7=?"_s, {position, unit});
    transaction.commit();
}

// Walks depth first, each unit listed before those below it. If A has a summary unit B (with C and
// D below it) and a reporting unit E, the units are A, B, C, D, E, with direct 2, summaryUnits 1
// and reportingUnits 3.
ReachedUnits WalkReceivedUnits(const db::Database &db, const UnitScope &scope, const QString &unit,
                               const QString &year, const QString &quarter)
{
    ReachedUnits reached;
    reached.units << unit;
    const QString sql = u"select dwbm, yl2 from kb_gdzcqkb where updwdm=? and nd=? and jd=?"_s
                        + scope.condition(u"dwbm"_s).text + u" order by dwbm"_s;
    const auto below = [&](const QString &parent) {
        return db.rows(sql, QVariantList{parent, SqlText(year), SqlText(quarter)} + scope.condition(u"dwbm"_s).params);
    };
    // The depth limit also ends the walk if the superior codes form a loop. A summary unit at the
    // tenth level is not opened and counts as a reporting unit.
    constexpr int kDeepest = 10;
    std::function<void(const QString &, int)> walk = [&](const QString &parent, int level) {
        for (const QVariantMap &row : below(parent)) {
            const QString code = row.value(u"dwbm"_s).toString();
            reached.units << code;
            const bool summary = row.value(u"yl2"_s).toString() == u"汇总数据"_s;
            if (!summary || level == kDeepest) {
                ++reached.reportingUnits;
            } else {
                walk(code, level + 1);
                // Summary units deeper down are walked through but not counted here.
                if (level == 1)
                    ++reached.summaryUnits;
            }
            if (level == 1)
                ++reached.direct;
        }
    };
    if (!unit.isEmpty())
        walk(unit, 1);
    return reached;
}

void RecomputeDataKinds(const db::Database &db)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The order matters: every row is first set to the reporting kind, then the superiors are
    // overwritten. Reversed, the summary marks would be lost.
    db.execute(u"update kb_gdzcqkb set yl2='填报单位'"_s);
    db.execute(u"update kb_gdzcqkb set yl2='汇总数据' where dwbm in (select updwdm from kb_gdzcqkb)"_s);
    transaction.commit();
}

QuarterState CurrentQuarter(const db::Database &db)
{
    // If several rows are marked current, the one with the highest id wins.
    const QVariantMap row = db.row(u"select nd, jd from nownd where state='当前季度' order by id desc"_s);
    return {row.value(u"nd"_s).toString(), row.value(u"jd"_s).toString()};
}

// The year must be written as nownd holds it, with its suffix ("2008年"), unlike the four digits in
// the received tables.
bool QuarterClosed(const db::Database &db, const QString &yearText, const QString &quarter)
{
    return db.scalar(u"select count(*) from nownd where state='已结帐' and nd=? and jd=?"_s,
                     {SqlText(yearText), SqlText(quarter)})
               .toInt()
           > 0;
}

}  // namespace quorin::workbench
