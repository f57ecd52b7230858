#include "transfer/logic/UploadStamp.h"

#include <QDate>

#include "core/data/OutOfScope.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "transfer/logic/RegisterTables.h"

namespace quorin::transfer {

using namespace Qt::StringLiterals;

namespace {

QString cellText(const QVariant &v) { return v.isNull() ? QString() : v.toString().trimmed(); }

QString progressText(const QString &table) { return u"正在更新数据"_s + table + u"......"_s; }

}  // namespace

QStringList StampedCardTables(const db::SchemaRegistry &schema)
{
    // the unit's annual check, every register's tables, the departments, the unit's own statistics
    // and the change records that travel with the cards
    return QStringList{u"ndjc"_s} + RegisterTables(schema) + QStringList{u"classify"_s, u"fzj"_s, u"bdk"_s};
}

QStringList StampedCardTables()
{
    return StampedCardTables(db::SchemaRegistry::instance());
}

QStringList StampedStatisticsTables()
{
    return {u"zichang"_s, u"gz16zj"_s, u"gz16tj"_s, u"zcqc"_s,  u"gzbdb"_s,
            u"gz4tj"_s,   u"gz4zj"_s,  u"gdzcqkb"_s, u"mxlose"_s, u"gyzcgl"_s};
}

QString StampYear()
{
    const QString nd = ReadIniStr({}, u"单位信息"_s, u"nd"_s).trimmed();
    return nd.isEmpty() ? QString::number(QDate::currentDate().year()) : nd.left(4);
}

UploadUnit CurrentUploadUnit(const db::Database &db, const Session &session)
{
    const QList<QVariantMap> covers = db.rows(u"select dwdm, updwdm, a1 from fmb"_s);
    if (covers.isEmpty())
        throw Refusal(u"请先填写单位基本信息表!!"_s);
    const QString own = cellText(covers.first().value(u"dwdm"_s));
    if (own.isEmpty())
        throw Refusal(u"请填写好单位基本信息表中的各个项"_s);
    // The database's own unit, or a unit below it whose clerk keeps its rows in this database and
    // hands in its own upload file.
    const QString unit = session.CurUnitCode.trimmed().isEmpty() ? own : session.CurUnitCode.trimmed();
    QVariantMap identity = covers.first();
    if (unit != own) {
        identity = db.row(u"select dwdm, updwdm, a1 from fmb where dwdm=?"_s, {unit});
        if (identity.isEmpty())
            identity = db.row(u"select dwdm, updwdm, a1 from hzfmb where dwdm=?"_s, {unit});
    }
    UploadUnit result{unit, cellText(identity.value(u"updwdm"_s)), cellText(identity.value(u"a1"_s)), unit == own};
    // The upload is the unit's: an operator barred from it makes none, and is told which unit it is.
    if (!session.unitScope().contains(unit))
        throw Refusal(OutOfScopeText((unit + u' ' + result.name).trimmed()));
    if (identity.isEmpty())
        throw Refusal(u"单位%1不在单位库中，请先在单位库中登记该单位。"_s.arg(unit));
    return result;
}

StampResult StampUnitTables(const db::Database &db, const Session &session, const StampRequest &request)
{
    const UploadUnit unit = CurrentUploadUnit(db, session);
    StampResult result;
    result.unitCode = unit.code;
    result.upperCode = unit.upperCode;
    result.unitName = unit.name;
    result.year = request.year.trimmed();

    const auto tell = [&request](const QString &table) {
        if (request.progress)
            request.progress(progressText(table));
    };
    // Rows of this unit, and for the database's own unit the rows no unit has claimed yet (written
    // before every register stamped its unit); another unit's rows stay its own.
    const QString ours = unit.own ? u" where (dwbm=? or dwbm is null or dwbm='')"_s : u" where dwbm=?"_s;
    db::Transaction tx(db, db::TransactionStart::Writing);
    for (const QString &table : StampedCardTables()) {
        db::requireKnown(table, u"dwbm"_s);
        tell(table);
        db.execute(u"update "_s + table + u" set dwbm=?,updwdm=?,dwname=?,nd=?"_s + ours,
                   {result.unitCode, result.upperCode, result.unitName, result.year, result.unitCode});
        ++result.tables;
    }
    // The cover row already names the unit; it takes the year.
    tell(u"fmb"_s);
    db.execute(u"update fmb set nd=? where dwdm=?"_s, {result.year, result.unitCode});
    ++result.tables;
    for (const QString &table : StampedStatisticsTables()) {
        db::requireKnown(table, u"dwbm"_s);
        tell(table);
        db.execute(u"update "_s + table + u" set nd=?,dwbm=?,dwname=?"_s + ours,
                   {result.year, result.unitCode, result.unitName, result.unitCode});
        ++result.tables;
    }
    tx.commit();
    return result;
}

}  // namespace quorin::transfer
