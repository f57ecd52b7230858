/*
 * Deletes units' rows from the summary database, either across a fixed list of tables or just the
 * cards priced below a threshold. Both ways check for the administrator, narrow the requested
 * units by the scope, open a writing transaction, save the units as the window's choice and then
 * delete, so a failure at one table undoes the whole run. Conditions are built as text with a
 * matching list of values, and both must keep the same order. The count offered beforehand uses
 * the same conditions as the deletion below the threshold.
 */
#include "summary/logic/SummaryClearing.h"

#include <cmath>

#include "core/util/Decimal.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Thresholds.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "summary/logic/SummaryImport.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// The table and its column are there to delete by (a table the database lacks, or rows without the
// column, are passed over).
bool Clearable(const LiveSchema &live, const QString &table, const QString &column)
{
    return db::SchemaRegistry::instance().knowsTable(table) && live.hasTable(table) &&
           (column.isEmpty() || live.hasColumn(table, column));
}

// The rows a clearing reaches: the units' rows, or with the root every row but the barred units'.
SqlCondition Reach(const QString &column, const QStringList &units, bool root, const QStringList &barred)
{
    if (!root)
        return InListCondition(column, units);
    if (barred.isEmpty())
        return {};
    SqlCondition notBarred = InListCondition(column, barred);
    // The text of InListCondition starts with " and ", five characters that mid(5) cuts off: " and
    // dwbm in (?,?)" becomes " and (dwbm is null or not (dwbm in (?,?)))". Without the null test a
    // row naming no unit would stay, since NOT of an unknown result is not true.
    notBarred.text = u" and ("_s + column + u" is null or not ("_s + notBarred.text.mid(5) + u"))"_s;
    return notBarred;
}

int DeleteReached(const db::Database &db, const LiveSchema &live, const QString &table, const SqlCondition &reach,
                  const QString &column)
{
    // With an empty reach no column appears in the statement, so a table without the unit column
    // can still be emptied.
    if (!Clearable(live, table, reach.isEmpty() ? QString() : column))
        return 0;
    return db.execute(u"delete from "_s + table + u" where 1=1"_s + reach.text, reach.params);
}

QStringList ReachedUnits(const UnitScope &scope, const QStringList &units)
{
    return scope.within(units);
}

double ThresholdOf(const db::Database &db)
{
    // the threshold as the form shows it, to the cent
    return MoneyOf(ReadThresholds(db).equipment);
}

}  // namespace

const QList<ClearedTable> &ClearedTables()
{
    static const QList<ClearedTable> tables = [] {
        QList<ClearedTable> list;
        // every fixed-asset register's cards and their disposal rows
        QStringList cleared;
        // Should two kinds share a table, it is listed once, and the first kind met decides the
        // unit column.
        for (const AssetKind &kind : AssetKinds::instance().all())
            for (const QString &t : {kind.table, kind.disposals.table})
                if (kind.fixedAsset && !t.isEmpty() && !cleared.contains(t)) {
                    cleared << t;
                    list << ClearedTable{t, kind.unitColumn};
                }
        // These name their unit in dwbm, the next group in comid. The list may hold more tables
        // than a database has, as Clearable passes over the missing ones.
        for (const QString &t :
             {u"bdk"_s,      u"fqzj"_s,     u"class_10"_s, u"housestates"_s, u"classify"_s,  u"room"_s,
              u"ry_zdd"_s,   u"zjbase"_s,   u"sydwqkdb7"_s, u"sydwyhzkqcmxb"_s, u"xz35j11"_s, u"xz36j12"_s,
              u"xz6j05"_s,   u"xz7j06"_s,   u"xz8j07"_s,   u"dfixlose"_s,    u"vrk_wdgl"_s,  u"sydwzkb0"_s,
              u"kb_apparatus"_s, u"kb_bdk"_s, u"kb_bmc"_s, u"kb_gdzcqkb"_s,  u"kb_gz11zj"_s, u"kb_gz6zj"_s,
              u"kb_mxlose"_s})
            list << ClearedTable{t, u"dwbm"_s};
        for (const QString &t :
             {u"kb_tgroundmxb"_s, u"kb_tgzgluser"_s, u"kb_thousemxb"_s, u"kb_tvehiclemxb"_s, u"g_gdzcb"_s,
              u"g_mgaexcel"_s,    u"g_tassetreg"_s,  u"g_tgroundmxb"_s, u"g_tgzgluser"_s,   u"g_thousemxb"_s,
              u"g_tvehiclemxb"_s, u"g_yearbbmxb"_s,  u"g_zcfzb"_s,      u"n_apparatus"_s,   u"n_gdzcb"_s,
              u"n_tassetreg"_s,   u"n_tgroundmxb"_s, u"n_tgzgluser"_s,  u"n_thousemxb"_s,   u"n_thousemxb_zy"_s,
              u"n_tvehiclemxb"_s, u"n_yearbbmxb"_s,  u"n_zcfzb"_s,      u"n_soft_sy"_s,     u"dwtz"_s,
              u"zccz"_s,          u"zccz_new"_s})
            list << ClearedTable{t, u"comid"_s};
        list << ClearedTable{u"n_czb_gzbb"_s, u"dwbm"_s} << ClearedTable{u"n_czb_hzbb"_s, u"dwbm"_s}
             << ClearedTable{u"my_files"_s, u"comid"_s} << ClearedTable{u"n_wxzc"_s, u"comid"_s};
        return list;
    }();
    return tables;
}

void RequireAdministrator(const Session &session)
{
    if (session.CurUserID != u"00000"_s)
        throw Refusal(u"只有系统管理员才能清除汇总数据！"_s);
}

UnitTreeNode ClearingTree(const db::Database &db, const Session &session)
{
    if (db.scalar(u"select count(*) from fmb"_s).toInt() == 0)
        throw Refusal(u"封面信息表不能为空！"_s);
    return OwnUnitTree(db, session);
}

int ClearSummaryData(const db::Database &db, const Session &session, const UnitScope &scope, const ClearRequest &request,
                     ScratchRun &chosen)
{
    RequireAdministrator(session);
    const QStringList units = ReachedUnits(scope, request.units);
    const QStringList barred = session.BarredUnits;
    int deleted = 0;
    db::Transaction tx(db, db::TransactionStart::Writing);
    const LiveSchema live(db);
    // The new choice is worked out on a copy and handed back only after the commit, so an
    // exception leaves the caller's run matching the database that was rolled back.
    ScratchRun choice = chosen;
    SaveCheckedUnits(db, session, units, choice);
    for (const ClearedTable &t : ClearedTables())
        deleted += DeleteReached(db, live, t.table, Reach(t.column, units, request.rootChecked, barred), t.column);
    if (request.includeUnitRecords) {
        // These four are emptied whole or not touched at all: no unit column is given, so a choice
        // of single units cannot reach them.
        if (request.rootChecked)
            for (const QString &t : {u"ghzb"_s, u"tzc_hshz"_s, u"tzc_hsmx"_s, u"zlk"_s})
                deleted += DeleteReached(db, live, t, {}, {});
        // These tables name their units in dwdm, so the condition is built anew for that column.
        for (const QString &t : {u"hzfmb_nb"_s, u"kb_hzfmb"_s, u"hzfmb"_s})
            deleted += DeleteReached(db, live, t, Reach(u"dwdm"_s, units, request.rootChecked, barred), u"dwdm"_s);
    }
    tx.commit();
    chosen = choice;
    return deleted;
}

namespace {

// The cards the equipment threshold applies to, held on the books (in use or idle: the cards no
// statistic counts below it) and under it: the kinds and the statement's " from ... where ..." of
// each.
QList<QPair<QString, QString>> belowThreshold(const SqlCondition &units)
{
    // Callers rely on the order, equipment at 0 and accessories at 1, and on the placeholders:
    // first those of the units, then one for the threshold.
    QList<QPair<QString, QString>> below;
    for (const QString &key : {u"equipment"_s, u"accessories"_s}) {
        const AssetKind &k = KindOf(key);
        // The text starts at " from" so that a count or a delete can be put before it. The
        // comparison is strict: with a threshold of 1000 a card at 999.99 is taken, one at exactly
        // 1000 stays, and so does one whose price is NULL.
        below << qMakePair(k.table, u" from "_s + k.table + u" where 1=1"_s + k.heldCondition({}) + units.text + u" and "_s +
                                        k.thresholdColumn + u"<?"_s);
    }
    return below;
}

}  // namespace

BelowThreshold CountBelowThreshold(const db::Database &db, const Session &session, const UnitScope &scope,
                                   const QStringList &units)
{
    RequireAdministrator(session);
    BelowThreshold below;
    below.threshold = ThresholdOf(db);
    const SqlCondition in = InListCondition(u"dwbm"_s, ReachedUnits(scope, units));
    const QVariantList params = in.params + QVariantList{below.threshold};
    const QList<QPair<QString, QString>> parts = belowThreshold(in);
    below.cards = db.scalar(u"select count(*)"_s + parts.at(0).second, params).toInt();
    // The equipment table is taken to exist; accessories are counted only where their table and
    // threshold column do, and otherwise stay 0.
    if (Clearable(LiveSchema(db), parts.at(1).first, KindOf(u"accessories"_s).thresholdColumn))
        below.accessories = db.scalar(u"select count(*)"_s + parts.at(1).second, params).toInt();
    return below;
}

int DeleteBelowThreshold(const db::Database &db, const Session &session, const UnitScope &scope, const QStringList &units,
                         ScratchRun &chosen)
{
    RequireAdministrator(session);
    const QStringList reached = ReachedUnits(scope, units);
    const SqlCondition in = InListCondition(u"dwbm"_s, reached);
    db::Transaction tx(db, db::TransactionStart::Writing);
    ScratchRun choice = chosen;
    SaveCheckedUnits(db, session, reached, choice);
    // The threshold is read again here, so a change made since the count takes effect in the
    // deletion.
    const QVariantList params = in.params + QVariantList{ThresholdOf(db)};
    const QList<QPair<QString, QString>> below = belowThreshold(in);
    int deleted = db.execute(u"delete"_s + below.at(0).second, params);
    if (Clearable(LiveSchema(db), below.at(1).first, KindOf(u"accessories"_s).thresholdColumn))
        deleted += db.execute(u"delete"_s + below.at(1).second, params);
    tx.commit();
    chosen = choice;
    return deleted;
}

}  // namespace quorin::summary
