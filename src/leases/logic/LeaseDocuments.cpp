/*
 * Numbers, loads, lists and deletes lease documents. A new number comes from scanning the lease
 * tables under a lock on its prefix and year, and a save takes the same lock through
 * LockDocumentNumber. Loading and deleting find the ry_zdd row first, because its unit decides
 * whether the scope allows the rest. Lists carry the scope as a condition in the query instead.
 */
#include "leases/logic/LeaseDocuments.h"

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"

#include <QHash>

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// The tables whose rows carry a document number.
constexpr const char16_t *kDocumentNumberedTables[] = {u"ry_zdd", u"zd_xmmx", u"zdzjmx", u"zdtsbz", u"zdqtbzmx", u"zjskmx"};

// The tables a document's deletion empties of its rows (its receipts and other rent standards stay).
constexpr const char16_t *kDocumentDeletedTables[] = {u"ry_zdd", u"zdzjmx", u"zd_xmmx", u"zdtsbz"};

// A minimum width, not a limit: sequence 42 becomes "00042", while 100000 would keep its six
// digits.
constexpr int kDocumentSequenceDigits = 5;

// prefix and year: the part of a number before its sequence
QString NumberSeriesOf(const QString &djh)
{
    // Three characters of prefix and four of year: "DJ-202600001" gives "DJ-2026". This must equal
    // the series NextDocumentNumber builds, or the two would lock different keys; a prefix of
    // another length would break it.
    return djh.left(7);
}

// The series is the whole key apart from the fixed name, so operators who share a prefix wait for
// each other, and different series do not.
void LockNumberSeries(const db::Database &db, const QString &series)
{
    LockRun(db, {u"租赁单号"_s, {}, series});
}

QString MissingDocumentText(const QString &djh)
{
    return u"租赁单%1不存在，请重新查询！"_s.arg(djh);
}

// The stored document's unit, required to be in the scope.
QString StoredDocumentUnit(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    const QVariantMap row = db.row(u"select dwbm from ry_zdd where djh=?"_s, {djh});
    if (row.isEmpty())
        throw Refusal(MissingDocumentText(djh));
    const QString unit = row.value(u"dwbm"_s).toString().trimmed();
    scope.require(unit);
    return unit;
}

}  // namespace

QString DocumentNumberPrefix(const QString &operatorId)
{
    static const QHash<QString, QString> prefixes = {
        {u"00000"_s, u"DJ-"_s}, {u"00001"_s, u"DH-"_s}, {u"00002"_s, u"DA-"_s}, {u"00003"_s, u"DB-"_s},
        {u"00004"_s, u"DC-"_s}, {u"00005"_s, u"DD-"_s}, {u"00006"_s, u"DE-"_s}, {u"00007"_s, u"DF-"_s},
        {u"00008"_s, u"DG-"_s}, {u"00009"_s, u"DH-"_s}, {u"00010"_s, u"DK-"_s},
    };
    // Operators not in the table share "DN-" and therefore one sequence per year.
    return prefixes.value(operatorId.trimmed(), u"DN-"_s);
}

QString NextDocumentNumber(const db::Database &db, const QString &operatorId, const QString &today)
{
    const QString series = DocumentNumberPrefix(operatorId) + today.left(4);
    // The lock comes before the scan, so the highest number is read under it. The transaction ends
    // without storing the new number; the number is therefore a proposal, and the save has to
    // check under LockDocumentNumber that it is still free.
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockNumberSeries(db, series);
    QStringList selects;
    QVariantList params;
    // Receipts and other rent standards are scanned too because deletion leaves them behind;
    // without them a deleted document's number could come up again and adopt those rows. One
    // parameter is added per select, to match its placeholder.
    for (const char16_t *table : kDocumentNumberedTables) {
        selects << u"select distinct djh from %1 where djh like ?"_s.arg(QString::fromUtf16(table));
        params << db::likePrefix(series);
    }
    qint64 highest = 0;
    for (const QVariantMap &row : db.rows(selects.join(u" union "_s), params)) {
        // the sequence is what follows prefix and year; a number of another shape takes none
        bool number = false;
        // With series "DJ-2026", "DJ-202600041" gives 41, while "DJ-2026A1" fails to parse and is
        // passed over. A negative result such as that of "DJ-2026-1" never exceeds the starting 0.
        const qint64 sequence = row.value(u"djh"_s).toString().mid(series.size()).trimmed().toLongLong(&number);
        if (number && sequence > highest)
            highest = sequence;
    }
    tx.commit();
    // A highest sequence of 41 gives "00042"; a series with no numbers yet starts at "00001".
    return series + QString::number(highest + 1).rightJustified(kDocumentSequenceDigits, u'0');
}

void LockDocumentNumber(const db::Database &db, const QString &djh)
{
    LockNumberSeries(db, NumberSeriesOf(djh));
}

// Unit and number together form the key, so a caller must pass the document's stored unit; another
// unit would give another lock.
void LockLeaseDocument(const db::Database &db, const QString &unit, const QString &djh)
{
    // the key the rent items' writer takes too
    LockRun(db, {u"租金明细"_s, {unit}, djh});
}

LeaseDocument LoadLeaseDocument(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    LeaseDocument document;
    document.header = db.row(u"select * from ry_zdd where djh=?"_s, {djh});
    if (document.header.isEmpty())
        throw Refusal(MissingDocumentText(djh));
    // The scope is checked before items and particulars are read, so a document of a foreign unit
    // is refused on its header alone.
    scope.require(document.header.value(u"dwbm"_s).toString().trimmed());
    document.items = db.rows(u"select * from zd_xmmx where djh=? order by id"_s, {djh});
    document.particulars = db.rows(u"select * from zdtsbz where djh=? order by jkqx, id"_s, {djh});
    return document;
}

ListQuery LeaseDocumentList(const UnitScope &scope, const LeaseDocumentFilter &filter)
{
    ListQuery query{u"select * from ry_zdd where 1=1"_s, {}};
    const struct {
        const char16_t *column;
        // References into the caller's filter, which outlives this local table.
        const QString &text;
        bool whole;
    } tests[] = {
        {u"djh", filter.djh, false},
        {u"hth", filter.hth, false},
        {u"czkh", filter.czkh, false},
        {u"zrbm", filter.zrbm, true},
    };
    // Blank filters add nothing. The column names come from the table above and the typed text is
    // bound; zrbm is compared whole, the others by containment.
    for (const auto &test : tests) {
        if (test.text.trimmed().isEmpty())
            continue;
        query.sql += u" and %1 %2 ?"_s.arg(QString::fromUtf16(test.column), test.whole ? u"="_s : u"like"_s);
        query.params << (test.whole ? QVariant(test.text.trimmed()) : QVariant(db::likeContaining(test.text.trimmed())));
    }
    // Added last in both text and parameters, as the placeholders are filled in order.
    const SqlCondition unit = scope.condition(u"dwbm"_s);
    query.sql += unit.text + u" order by hth, djh"_s;
    query.params += unit.params;
    return query;
}

QList<QVariantMap> LeaseDocumentRows(const db::Database &db, const UnitScope &scope, const LeaseDocumentFilter &filter)
{
    return LeaseDocumentList(scope, filter).rows(db);
}

QStringList ContractNumbersOf(const db::Database &db, const UnitScope &scope, const QString &zrbm)
{
    // The scope's condition opens the text here, so its parameters come before the unit name.
    SqlCondition where = scope.condition(u"dwbm"_s);
    if (!zrbm.trimmed().isEmpty())
        where += SqlCondition{u" and zrbm=?"_s, {zrbm.trimmed()}};
    QStringList numbers;
    for (const QVariantMap &row : db.rows(u"select distinct hth from ry_zdd where coalesce(hth,'')<>''"_s + where.text +
                                              u" order by hth"_s,
                                          where.params))
        numbers << row.value(u"hth"_s).toString();
    return numbers;
}

void DeleteLeaseDocument(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    // Must precede the lock, whose key needs the unit; it also refuses a missing document or one
    // outside the scope before a row is deleted.
    const QString unit = StoredDocumentUnit(db, scope, djh);
    LockLeaseDocument(db, unit, djh);
    // Table names come from the fixed list and only the number is bound. A failure midway leaves
    // the commit unreached, so the document is not left half deleted.
    for (const char16_t *table : kDocumentDeletedTables)
        db.execute(u"delete from %1 where djh=?"_s.arg(QString::fromUtf16(table)), {djh});
    tx.commit();
}

}  // namespace quorin::leases
