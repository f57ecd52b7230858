#include "networkexchange/logic/DirectReport.h"

#include <QDateTime>
#include <QSqlQuery>

#include "core/data/AssetKinds.h"
#include "core/data/DbSettings.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

namespace quorin::networkexchange {

using namespace Qt::StringLiterals;

namespace {

const QString kReportingUnit = u"填报单位"_s;
// the column the web edition keeps a card's disposal date in, and the one of an item's value now
const QString kDisposalDateColumn = u"bsdate"_s;
const QString kCurrentValueColumn = u"nprice"_s;
const QString kEnteredBy = u"系统管理员"_s;
const QString kManner = u"报废"_s;

// The kinds reported, in the order of the report, with their log lines and the remark of the
// disposal rows the web edition derives from their disposed cards. Furniture and books go in two
// parts: the cards not wholly disposed of, and one row per disposal of the card.
struct ReportedKind {
    const char *key;
    QString log;
    QString partsLog;   // empty: copied whole
    QString remark;
    // In a disposal table several kinds share, the count column of another kind that the derived
    // rows fill too: with the card's count (land's area is also its rows' quantity there), or
    // with 0 (the area of a relic's or an animal's row).
    const char *countAlsoOf = nullptr;
    const char *countZeroOf = nullptr;
};

const QList<ReportedKind> &ReportedKinds()
{
    static const QList<ReportedKind> kinds = {
        {"equipment", u"  正在导设备表..."_s, {}, u"p设备处置"_s},
        {"furniture", u"  正在导家具表..."_s, u"  正在导家具报废信息..."_s, u"p家具处置"_s},
        {"buildings", u"  正在导房屋表..."_s, {}, u"p设备处置"_s},
        {"books", u"  正在导图书表..."_s, u"  正在导图书报废信息..."_s, u"p图书处置"_s},
        {"land", u"  正在导土地表..."_s, {}, u"p设备处置"_s, "relics"},
        {"relics", u"  正在导文物表..."_s, {}, u"p设备处置"_s, nullptr, "land"},
        {"things", u"  正在导动植物表..."_s, {}, u"p设备处置"_s, nullptr, "land"},
    };
    return kinds;
}

// Rows of a unit that are no cards, copied as they stand: the classification lists and the
// finance-format report sets.
struct PlainTable {
    QString table;
    QStringList columns;
    QString log;
};

QStringList Numbered(const QString &prefix, int last)
{
    QStringList columns;
    for (int i = 1; i <= last; ++i)
        columns << prefix + QString::number(i);
    return columns;
}

const PlainTable &ClassifyTable()
{
    static const PlainTable t{u"classify"_s, {u"classify"_s, u"fieldname"_s, u"code"_s, u"name"_s}, u"  正在导参数表..."_s};
    return t;
}

const QList<PlainTable> &ReportSetTables()
{
    static const QList<PlainTable> tables = {
        {u"n_czb_gzbb"_s, Numbered(u"a"_s, 16) + QStringList{u"pxl"_s, u"biaoshi"_s, u"times"_s, u"vrk_guid"_s},
         u"  正在导财政要求报表..."_s},
        {u"n_czb_hzbb"_s, Numbered(u"f"_s, 25) + QStringList{u"pxl"_s, u"biaoshi"_s, u"times"_s}, u"  正在导财政要求报表..."_s},
    };
    return tables;
}

const QString kUnit = u"dwbm"_s;   // the unit column of the tables that are no cards

// " and <alias>.<kind column>=?" of a disposal table several kinds share.
SqlCondition KindMarkOf(const AssetDisposals &d, const QString &alias)
{
    if (d.kindColumn.isEmpty())
        return {};
    return {u" and %1%2=?"_s.arg(alias, d.kindColumn), {d.kindValue}};
}

// Copies every row the select gives into the web edition's table, the unit's web code and the
// row's own extra values appended; `shape` may change a row's values before it goes.
int CopyRows(const db::Database &local, const QString &sql, const QVariantList &params, const db::Database &web,
             const QString &table, const QStringList &columns,
             const std::function<QVariantList(const QSqlQuery &)> &shape)
{
    QSqlQuery query = local.exec(sql, params);
    db::BatchInsert batch = web.batchInsert(table, columns);
    while (query.next())
        batch.add(shape(query));
    return batch.finish();
}

QVariantList ValuesOf(const QSqlQuery &query, int count)
{
    QVariantList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values << query.value(i);
    return values;
}

// The first disposal date of a card, by the disposal rows' own order.
QString FirstDisposalDate(const AssetKind &k, const QString &card, SqlCondition &params)
{
    const AssetDisposals &d = k.disposals;
    if (!k.hasDisposals() || k.exchange.disposalDate.isEmpty())
        return u"null"_s;
    const SqlCondition mark = KindMarkOf(d, u"d."_s);
    params += mark;
    return u"(select d.%1 from %2 d where d.%3=%4.%5 and d.%6=%4.%7%8 order by d.%9 limit 1)"_s.arg(
        k.exchange.disposalDate, d.table, d.codeColumn, card, k.codeColumn, d.unitColumn, k.unitColumn, mark.text,
        d.rowKey);
}

QStringList Qualified(const QStringList &columns, const QString &alias)
{
    QStringList out;
    for (const QString &c : columns)
        out << alias + u'.' + c;
    return out;
}

// The cards of the unit (those not wholly disposed of when the kind goes in two parts), with the
// date of their first disposal.
int CopyCards(const db::Database &local, const db::Database &web, const UnitScope &scope, const AssetKind &k,
              bool notDisposedOnly, const QString &localCode, const QString &webCode)
{
    SqlCondition dated;
    const QString firstDate = FirstDisposalDate(k, u"c"_s, dated);
    SqlCondition where = SqlCondition{u" and c.%1=?"_s.arg(k.unitColumn), {localCode}} + scope.condition(u"c."_s + k.unitColumn);
    if (notDisposedOnly)
        where += SqlCondition{k.notDisposedCondition(u"c"_s), {}};
    const QStringList &columns = k.exchange.webColumns;
    const QString sql = u"select %1, %2 from %3 c where 1=1%4 order by c.%5"_s.arg(
        Qualified(columns, u"c"_s).join(u", "_s), firstDate, k.table, where.text, k.codeColumn);
    const int n = columns.size();
    return CopyRows(local, sql, dated.params + where.params, web, k.table,
                    columns + QStringList{k.unitColumn, kDisposalDateColumn}, [&](const QSqlQuery &q) {
                        QVariantList row = ValuesOf(q, n);
                        row << webCode << q.value(n);
                        return row;
                    });
}

// One row per disposal of a card: the card numbered with "#" and the disposal's key, holding what
// the disposal took, disposed of on the disposal's day.
int CopyDisposedParts(const db::Database &local, const db::Database &web, const UnitScope &scope, const AssetKind &k,
                      const QString &localCode, const QString &webCode)
{
    const AssetDisposals &d = k.disposals;
    const QStringList &columns = k.exchange.webColumns;
    QStringList taken{u"b."_s + d.rowKey, u"b."_s + d.count, u"b."_s + d.value,
                      u"b."_s + (d.unitPrice.isEmpty() ? d.value : d.unitPrice), u"b."_s + k.exchange.disposalDate};
    const SqlCondition where = SqlCondition{u" and a.%1=?"_s.arg(k.unitColumn), {localCode}}
                               + scope.condition(u"a."_s + k.unitColumn) + KindMarkOf(d, u"b."_s);
    const QString sql = u"select %1, %2 from %3 a join %4 b on b.%5=a.%6 and b.%7=a.%8 where 1=1%9 order by a.%6, b.%10"_s
                            .arg(Qualified(columns, u"a"_s).join(u", "_s), taken.join(u", "_s), k.table, d.table,
                                 d.codeColumn, k.codeColumn, d.unitColumn, k.unitColumn, where.text)
                            .arg(d.rowKey);
    const int n = columns.size();
    const auto at = [&columns](const QString &column) { return column.isEmpty() ? -1 : columns.indexOf(column); };
    const int code = at(k.codeColumn), state = at(k.stateColumn);
    const int count = at(k.count), registeredCount = at(k.registeredCount);
    const int value = at(k.value), registeredValue = at(k.registeredValue);
    const int unitPrice = d.unitPrice.isEmpty() ? -1 : at(k.unitPrice);
    return CopyRows(local, sql, where.params, web, k.table, columns + QStringList{k.unitColumn, kDisposalDateColumn},
                    [&](const QSqlQuery &q) {
                        QVariantList row = ValuesOf(q, n);
                        const auto put = [&row](int index, const QVariant &v) {
                            if (index >= 0)
                                row[index] = v;
                        };
                        put(code, q.value(code).toString() + u'#' + q.value(n).toString());
                        put(count, q.value(n + 1));
                        put(registeredCount, q.value(n + 1));
                        put(value, q.value(n + 2));
                        put(registeredValue, q.value(n + 2));
                        put(unitPrice, q.value(n + 3));
                        put(state, k.disposedState);
                        row << webCode << q.value(n + 4);
                        return row;
                    });
}

// The web edition's disposal rows of the unit's copied cards that are disposed of, made there.
void DeriveDisposals(const db::Database &web, const AssetKind &k, const ReportedKind &r, const QString &webCode)
{
    const AssetDisposals &d = k.disposals;
    QStringList columns, values;
    QVariantList params;
    const auto copy = [&](const QString &to, const QString &from) {
        if (!to.isEmpty() && !from.isEmpty() && !columns.contains(to)) {
            columns << to;
            values << from;
        }
    };
    const auto bound = [&](const QString &to, const QVariant &value) {
        if (!to.isEmpty() && !columns.contains(to)) {
            columns << to;
            values << u"?"_s;
            params << value;
        }
    };
    copy(d.classColumn, k.nationalClass);
    copy(k.nameColumn, k.nameColumn);
    copy(d.codeColumn, k.codeColumn);
    copy(d.count, k.count);
    if (r.countAlsoOf)
        copy(KindOf(QString::fromLatin1(r.countAlsoOf)).disposals.count, k.count);
    copy(d.value, k.value);
    if (!d.unitPrice.isEmpty())
        copy(d.unitPrice, k.unitPrice);
    copy(d.elevenClassColumn, k.elevenClassColumn);
    copy(d.sixClassColumn, k.sixClassColumn);
    copy(d.acquiredFromCard, k.dateColumn);
    copy(d.occupiedArea, k.exchange.occupiedArea);
    bound(k.exchange.disposalRemark, r.remark);
    copy(k.exchange.disposalDate, kDisposalDateColumn);
    bound(d.enteredBy, kEnteredBy);
    bound(k.exchange.disposalManner, kManner);
    const QString zeroCount = r.countZeroOf ? KindOf(QString::fromLatin1(r.countZeroOf)).disposals.count : QString();
    for (const QString &figure : {d.appraised, d.proceeds, zeroCount})
        if (!figure.isEmpty() && !columns.contains(figure)) {
            columns << figure;
            values << u"0"_s;
        }
    copy(d.unitColumn, k.unitColumn);
    bound(d.kindColumn, d.kindValue);
    web.execute(u"insert into %1 (%2) select %3 from %4 where %5 and %6=?"_s.arg(
                    web.qualified(d.table), columns.join(u','), values.join(u','), web.qualified(k.table),
                    k.stateTest(CardSet::Disposed, {}), k.unitColumn),
                params + QVariantList{webCode});
}

// The unit's rows of the web edition's tables, removed before the copies (rows of a shared
// disposal table only of the kinds copied: another kind's rows there stay).
void DeleteWebRows(const db::Database &web, const QString &webCode, const std::function<void(const QString &)> &say)
{
    web.execute(u"delete from %1 where %2=?"_s.arg(web.qualified(ClassifyTable().table), kUnit), {webCode});
    say(u"  正在删除现在数据..."_s);
    for (const ReportedKind &r : ReportedKinds()) {
        const AssetKind &k = KindOf(QString::fromLatin1(r.key));
        web.execute(u"delete from %1 where %2=?"_s.arg(web.qualified(k.table), k.unitColumn), {webCode});
        if (k.hasDisposals()) {
            const SqlCondition mark = KindMarkOf(k.disposals, {});
            web.execute(u"delete from %1 where %2=?%3"_s.arg(web.qualified(k.disposals.table), k.disposals.unitColumn, mark.text),
                        QVariantList{webCode} + mark.params);
        }
    }
    for (const PlainTable &t : ReportSetTables())
        web.execute(u"delete from %1 where %2=?"_s.arg(web.qualified(t.table), kUnit), {webCode});
}

void CopyPlain(const db::Database &local, const db::Database &web, const PlainTable &t, const QString &localCode,
               const QString &webCode)
{
    const int n = t.columns.size();
    CopyRows(local, u"select %1 from %2 where %3=?"_s.arg(t.columns.join(u", "_s), t.table, kUnit), {localCode}, web,
             t.table, t.columns + QStringList{kUnit}, [&](const QSqlQuery &q) {
                 QVariantList row = ValuesOf(q, n);
                 row << webCode;
                 return row;
             });
}

// The web edition's tables the report writes and the columns it needs of them (those it adds
// when missing aside).
QHash<QString, QStringList> WebTables()
{
    QHash<QString, QStringList> tables;
    tables.insert(u"hzfmb"_s, {u"dwdm"_s, u"a1"_s, u"tblx"_s});
    tables.insert(ClassifyTable().table, ClassifyTable().columns + QStringList{kUnit});
    for (const PlainTable &t : ReportSetTables())
        tables.insert(t.table, t.columns + QStringList{kUnit});
    for (const ReportedKind &r : ReportedKinds()) {
        const AssetKind &k = KindOf(QString::fromLatin1(r.key));
        tables.insert(k.table, k.exchange.webColumns + QStringList{k.unitColumn});
        if (k.hasDisposals()) {
            QStringList &columns = tables[k.disposals.table];
            for (const QString &c : {k.disposals.codeColumn, k.disposals.unitColumn, k.disposals.kindColumn})
                if (!c.isEmpty() && !columns.contains(c))
                    columns << c;
        }
    }
    return tables;
}

// The columns the web edition may lack: the disposal date on every card table, the value now on
// equipment. Added before the unit's transaction, as the web edition's schema is its own.
void AddMissingColumns(const db::Database &web)
{
    QList<QPair<QString, QPair<QString, db::ColumnType>>> wanted;
    for (const ReportedKind &r : ReportedKinds())
        wanted.append({KindOf(QString::fromLatin1(r.key)).table, {kDisposalDateColumn, db::ColumnType::Text}});
    wanted.append({KindOf(u"equipment"_s).table, {kCurrentValueColumn, db::ColumnType::Float}});
    for (const auto &w : wanted)
        if (!web.fieldExists(w.first, w.second.first))
            web.execRaw(web.dialect().addColumn(web.qualified(w.first), w.second.first, w.second.second,
                                                w.second.second == db::ColumnType::Text ? 20 : 0));
}

}  // namespace

ReportedUnit ReportedUnitOfNode(const QString &nodeText)
{
    ReportedUnit unit;
    unit.localCode = UnitCodeOfNodeText(nodeText).trimmed();
    const qsizetype dot = nodeText.indexOf(u'.');
    if (dot >= 0) {
        QString name = nodeText.mid(dot + 1);
        const qsizetype bracket = name.indexOf(u'[');
        if (bracket >= 0)
            name.truncate(bracket);
        unit.name = name.trimmed();
    }
    return unit;
}

std::optional<QString> MatchWebUnit(const db::Database &web, const ReportedUnit &unit)
{
    QString bare = unit.localCode;
    bare.remove(u'-');
    if (!bare.isEmpty()) {
        const QVariant code = web.scalar(u"select dwdm from %1 where replace(dwdm,'-','')=? and tblx=? order by dwdm"_s.arg(
                                             web.qualified(u"hzfmb"_s)),
                                         {bare, kReportingUnit});
        if (code.isValid() && !code.isNull())
            return code.toString();
    }
    if (unit.name.isEmpty())
        return std::nullopt;
    const QList<QVariantMap> named =
        web.rows(u"select dwdm from %1 where a1=? and tblx=? order by dwdm"_s.arg(web.qualified(u"hzfmb"_s)), {unit.name, kReportingUnit});
    if (named.size() != 1)
        return std::nullopt;
    return named.first().value(u"dwdm"_s).toString();
}

QString ReportLogLine(const QString &text)
{
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) + u' ' + text;
}

DirectReportOutcome ReportUnitToWeb(const db::Database &local, const db::Database &web, const Session &session,
                                    const ReportedUnit &unit, const std::function<void(const QString &)> &log)
{
    DirectReportOutcome outcome;
    const auto say = [&log](const QString &text) {
        if (log)
            log(ReportLogLine(text));
    };
    try {
        if (unit.localCode.isEmpty())
            throw Refusal(NoReportedUnitText());
        const UnitScope scope = session.unitScopeOfVisibleUnits();
        scope.require(unit.localCode);
        // before anything of it is read
        CheckForeignTables(web, WebTables(), RoleLabel(QString::fromLatin1(kRoleWebEdition)));
        const std::optional<QString> match = MatchWebUnit(web, unit);
        if (!match) {
            outcome.skipped = true;
            say(UnitSkippedText());
            return outcome;
        }
        const QString S = *match;
        const QString &L = unit.localCode;
        outcome.webCode = S;
        AddMissingColumns(web);

        db::Transaction transaction(web, db::TransactionStart::Writing);
        LockRun(web, {u"数据直报"_s, {S}, {}});
        DeleteWebRows(web, S, say);
        say(ClassifyTable().log);
        CopyPlain(local, web, ClassifyTable(), L, S);
        for (const ReportedKind &r : ReportedKinds()) {
            const AssetKind &k = KindOf(QString::fromLatin1(r.key));
            const bool parts = !r.partsLog.isEmpty() && k.hasDisposals();
            say(r.log);
            CopyCards(local, web, scope, k, parts, L, S);
            if (parts) {
                say(r.partsLog);
                CopyDisposedParts(local, web, scope, k, L, S);
            }
            if (k.hasDisposals())
                DeriveDisposals(web, k, r, S);
        }
        for (const PlainTable &t : ReportSetTables()) {
            say(t.log);
            CopyPlain(local, web, t, L, S);
        }
        const AssetKind &equipment = KindOf(u"equipment"_s);
        web.execute(u"update %1 set %2=%3 where %4=?"_s.arg(web.qualified(equipment.table), kCurrentValueColumn, equipment.value,
                                                            equipment.unitColumn),
                    {S});
        web.execute(u"update %1 set classify=? where dwbm=? and classify=?"_s.arg(web.qualified(u"classify"_s)),
                    {u"使用部门"_s, S, u"单位"_s});
        transaction.commit();
    } catch (const Refusal &e) {
        outcome.failure = e.message();
    } catch (const db::DbError &e) {
        outcome.failure = e.message();
    }
    return outcome;
}

QString NoReportedUnitText()
{
    return u"请先登入后在进行数据上报！"_s;
}

QString ReportFailedText(const QString &unitName, const QString &failure)
{
    return unitName + u" 数据上传失败！"_s + failure;
}

QString ReportFinishedText(const QStringList &failed, const QStringList &skipped)
{
    QString text = u"数据处理完成！"_s;
    if (!failed.isEmpty())
        text += u"\n上传失败的单位："_s + ShortList(failed);
    if (!skipped.isEmpty())
        text += u"\n未找到对应单位而跳过的单位："_s + ShortList(skipped);
    return text;
}

QString UnitSkippedText()
{
    return u"  未找到对应单位，已跳过"_s;
}

}  // namespace quorin::networkexchange
