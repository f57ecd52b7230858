#include <QSet>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/OutOfScope.h"
#include "core/data/UnitScope.h"
#include "financeexchange/logic/OfflineReceive.h"
#include "financeexchange/logic/OfflineValues.h"
#include "financeexchange/logic/TaskColumns.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The kinds whose cards and disposal rows a unit's cover replaces. Accessories and a card's
// change records stay: the package does not carry them, and the cards come back with the same
// numbers.
const QStringList &offlineReplacedKinds()
{
    static const QStringList kinds = {u"equipment"_s, u"furniture"_s, u"buildings"_s, u"books"_s,
                                      u"land"_s,      u"relics"_s,    u"clothing"_s,  u"things"_s};
    return kinds;
}

// The cover rows of every unit table of the package, in package order; a unit given twice (by
// its level code) by its last record. A record whose values do not fit the unit library refuses.
QList<QVariantMap> offlineCovers(const OfflinePackage &package, const ReceiveLookups &lookups)
{
    QList<QVariantMap> covers;
    QHash<QString, qsizetype> byLevel;
    for (const QString &file : package.filesWith(u"sys_orgunit")) {
        PackageTableReader reader(package, file, TaskColumns(TaskKind::Cover));
        while (reader.next()) {
            QVariantMap cover = CoverOf(reader, lookups);
            CheckReceivedRow(u"hzfmb"_s, cover.keys(), cover.values(), ReceivedRow{file, reader.recordNumber()},
                             CoverFieldNames());
            const QString level = cover.value(u"xx_1"_s).toString();
            if (const auto at = byLevel.constFind(level); at != byLevel.cend()) {
                covers[*at] = std::move(cover);
            } else {
                byLevel.insert(level, covers.size());
                covers.append(std::move(cover));
            }
        }
    }
    return covers;
}

QString offlineUnitText(const QVariantMap &cover)
{
    return u"%1（%2，%3）"_s.arg(cover.value(u"a1"_s).toString(), cover.value(u"dwdm"_s).toString(),
                                cover.value(u"xx_1"_s).toString());
}

// Refuses covers that would merge two units into one code: two of the package, or one of the
// package and a library unit of another level code.
void offlineCheckCodes(const db::Database &db, const QList<QVariantMap> &covers)
{
    QHash<QString, QVariantMap> byCode;
    for (const QVariantMap &cover : covers) {
        const QString code = cover.value(u"dwdm"_s).toString();
        if (const auto other = byCode.constFind(code); other != byCode.cend())
            throw Refusal(u"数据包中的单位%1与%2的单位编码相同，未导入任何单位。"_s.arg(offlineUnitText(*other),
                                                                                   offlineUnitText(cover)));
        byCode.insert(code, cover);
    }
    if (byCode.isEmpty())
        return;
    const SqlCondition in = InListCondition(u"dwdm"_s, byCode.keys());
    const QList<QVariantMap> library =
        db.rows(u"select dwdm, a1, xx_1 from hzfmb where 1=1"_s + in.text + u" order by dwdm"_s, in.params);
    for (const QVariantMap &unit : library) {
        const QVariantMap cover = byCode.value(unit.value(u"dwdm"_s).toString());
        if (unit.value(u"xx_1"_s).toString() != cover.value(u"xx_1"_s).toString())
            throw Refusal(u"数据包中的单位%1与单位库中的单位%2的单位编码相同，未导入任何单位。"_s.arg(
                offlineUnitText(cover), offlineUnitText(unit)));
    }
}

// Refuses covers of a unit outside the scope, and covers that replace, by their level code, a
// library unit outside it: that unit's rows are written too.
void offlineRequireCoveredUnits(const db::Database &db, const UnitScope &scope, const QList<QVariantMap> &covers)
{
    for (const QVariantMap &cover : covers)
        if (!scope.contains(cover.value(u"dwdm"_s).toString()))
            throw Refusal(OutOfScopeText(offlineUnitText(cover)));
    if (covers.isEmpty())
        return;
    QStringList levels;
    for (const QVariantMap &cover : covers)
        levels << cover.value(u"xx_1"_s).toString();
    const SqlCondition in = InListCondition(u"xx_1"_s, levels);
    for (const QVariantMap &unit :
         db.rows(u"select dwdm, a1, xx_1 from hzfmb where 1=1"_s + in.text + u" order by dwdm"_s, in.params))
        if (!scope.contains(unit.value(u"dwdm"_s).toString()))
            throw Refusal(OutOfScopeText(offlineUnitText(unit)));
}

// Units still without a parent take the unit whose level code their finance code names, else the
// own unit (none when fmb is empty). A unit is never made its own parent.
void offlineLinkParents(const db::Database &db, const UnitScope &scope)
{
    const QList<QVariantMap> units =
        db.rows(u"select dwdm, xx_1, xx_4, updwdm from hzfmb order by dwdm, xx_1"_s);
    QHash<QString, QString> codeOfLevel;
    for (const QVariantMap &unit : units) {
        const QString level = unit.value(u"xx_1"_s).toString();
        if (!level.isEmpty() && !codeOfLevel.contains(level))
            codeOfLevel.insert(level, unit.value(u"dwdm"_s).toString());
    }
    const QString own = db.scalar(u"select a7 from fmb order by a7"_s).toString();
    for (const QVariantMap &unit : units) {
        const QString code = unit.value(u"dwdm"_s).toString();
        if (!unit.value(u"updwdm"_s).toString().isEmpty() || !scope.contains(code))
            continue;
        QString parent = codeOfLevel.value(unit.value(u"xx_4"_s).toString());
        if (parent.isEmpty() || parent == code)
            parent = own;
        if (parent.isEmpty() || parent == code)
            continue;
        db.execute(u"update hzfmb set updwdm=? where dwdm=? and xx_1=? and (updwdm is null or updwdm='')"_s,
                   {parent, code, unit.value(u"xx_1"_s)});
    }
}

}  // namespace

QList<QPair<QString, QString>> OfflineUnitTables()
{
    QList<QPair<QString, QString>> tables;
    const auto add = [&](const QString &table, const QString &unitColumn) {
        if (!table.isEmpty() && !tables.contains(qMakePair(table, unitColumn)))
            tables.append({table, unitColumn});
    };
    for (const QString &key : offlineReplacedKinds()) {
        const AssetKind *kind = AssetKinds::instance().find(key);
        if (!kind)
            continue;
        add(kind->table, kind->unitColumn);
        add(kind->disposals.table, kind->disposals.unitColumn);
    }
    add(u"n_czb_gzbb"_s, u"dwbm"_s);
    return tables;
}

QStringList PackageUnitCodes(const db::Database &db, const OfflinePackage &package)
{
    QStringList codes;
    const ReceiveLookups lookups = ReceiveLookups::load(db);
    for (const QVariantMap &cover : offlineCovers(package, lookups))
        codes << cover.value(u"dwdm"_s).toString();
    return codes;
}

ReceiveResult ReceiveUnitCovers(const db::Database &db, const Session &session, const OfflinePackage &package,
                                const ReceiveProgressFn &progress)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ReceiveLookups lookups = ReceiveLookups::load(db);
    const QList<QVariantMap> covers = offlineCovers(package, lookups);
    QStringList codes;
    for (const QVariantMap &cover : covers)
        codes << cover.value(u"dwdm"_s).toString();
    LockRun(db, {kOfflineReceiveRun, codes, {}});
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    offlineRequireCoveredUnits(db, scope, covers);
    offlineCheckCodes(db, covers);

    const QList<QPair<QString, QString>> tables = OfflineUnitTables();
    int n = 0;
    for (const QVariantMap &cover : covers) {
        if (progress)
            progress({u"正在接收单位"_s, ++n, int(covers.size()), cover.value(u"a1"_s).toString()});
        db.execute(u"delete from hzfmb where xx_1=?"_s, {cover.value(u"xx_1"_s)});
        for (const auto &[table, unitColumn] : tables)
            db.execute(u"delete from %1 where %2=?"_s.arg(table, unitColumn), {cover.value(u"dwdm"_s)});
    }
    if (!covers.isEmpty()) {
        db::BatchInsert batch = db.batchInsert(u"hzfmb"_s, covers.first().keys());
        for (const QVariantMap &cover : covers)
            batch.add(cover.values());
        batch.finish();
    }
    offlineLinkParents(db, scope);
    transaction.commit();
    ReceiveResult result;
    result.units = int(covers.size());
    return result;
}

ReceiveResult ReceiveCodeList(const db::Database &db, const Session &session, const OfflinePackage &package,
                              OfflineCodeList kind)
{
    const bool departments = kind == OfflineCodeList::Departments;
    const QString list = departments ? u"单位"_s : u"领/管员"_s;
    // code and name, in the order of the finance software's code tables
    QList<QPair<QString, QString>> entries;
    QHash<QString, qsizetype> byCode;
    const ReceivedRowCheck check(u"classify"_s, {u"code"_s, u"name"_s}, {{u"code"_s, u"STDCODE"_s}, {u"name"_s, u"STDNAME"_s}});
    for (const QString &file : package.filesWith(departments ? u"JC_BM" : u"JC_ZY")) {
        PackageTableReader reader = PackageTableReader::byPosition(package, file, {3, 4});
        while (reader.next()) {
            check.check(QVariantList{reader.value(0), reader.value(1)}, ReceivedRow{file, reader.recordNumber()});
            const QString code = reader.value(0);
            if (const auto at = byCode.constFind(code); at != byCode.cend()) {
                entries[*at].second = reader.value(1);
            } else {
                byCode.insert(code, entries.size());
                entries.append({code, reader.value(1)});
            }
        }
    }
    db::Transaction transaction(db, db::TransactionStart::Writing);
    ReceiveResult result;
    if (!departments) {
        LockRun(db, {kOfflineReceiveRun, {}, {}});
        // a second run replaces the entries of the same codes
        for (const auto &entry : entries)
            db.execute(u"delete from classify where classify=? and code=?"_s, {list, entry.first});
        db::BatchInsert batch = db.batchInsert(u"classify"_s, {u"classify"_s, u"fieldname"_s, u"code"_s, u"name"_s,
                                                               u"bz"_s, u"up"_s, u"dwbm"_s, u"user_tel"_s});
        for (const auto &entry : entries)
            batch.add({list, u"username"_s, entry.first, entry.second, 0, u"00000.本级单位"_s, QString(), QString()});
        batch.finish();
        transaction.commit();
        result.codes = int(entries.size());
        return result;
    }

    // A department belongs to a unit: the package's list is the list of the package's units (its
    // covers), and replaces the entries of the same codes of those units alone.
    const QList<QVariantMap> covers = offlineCovers(package, ReceiveLookups::load(db));
    if (covers.isEmpty() && !entries.isEmpty())
        throw Refusal(u"数据包中没有单位封面，部门不能归属任何单位，未导入任何部门。"_s);
    QStringList units;
    for (const QVariantMap &cover : covers) {
        const QString code = cover.value(u"dwdm"_s).toString();
        if (!units.contains(code))
            units << code;
    }
    LockRun(db, {kOfflineReceiveRun, units, {}});
    // the units are checked as the covers step checks them: the departments belong to the units
    // the covers make, which replace the library's units of their level codes
    offlineRequireCoveredUnits(db, session.unitScopeOfVisibleUnits(), covers);
    for (const QString &unit : units)
        for (const auto &entry : entries)
            db.execute(u"delete from classify where classify=? and dwbm=? and code=?"_s, {list, unit, entry.first});
    db::BatchInsert batch = db.batchInsert(u"classify"_s, {u"classify"_s, u"fieldname"_s, u"code"_s, u"name"_s,
                                                           u"bz"_s, u"up"_s, u"dwbm"_s, u"user_tel"_s});
    for (const QString &unit : units)
        for (const auto &entry : entries)
            batch.add({list, u"office"_s, entry.first, entry.second, 0, u"00000"_s, unit, QString()});
    batch.finish();
    transaction.commit();
    result.codes = int(entries.size());
    return result;
}

}  // namespace quorin::financeexchange
