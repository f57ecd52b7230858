/*
 * Maps exchange cards to and from the columns of their asset kind, and hands out numbers for new
 * cards. sourcesOf turns a kind's description into a list that pairs an SQL expression with a
 * reader and a writer for one card field. ForEachExchangeCard selects those expressions and fills
 * a card per row by position, while CardColumns walks the same list the other way to build the row
 * to store, so a field added to the list serves both directions. NumberRun stands apart: it looks
 * up the highest number in use when constructed and then counts on in memory.
 */
#include "verifypackages/logic/ExchangeCards.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <sqlite3.h>

#include "core/data/AssetKinds.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

// One field of the card and where it is read from: a column of the kind (or a class expression);
// empty: the kind has none and the field keeps its default.
struct Source {
    QString expression;
    std::function<void(ExchangeCard &, const QVariant &)> take;
    std::function<QVariant(const ExchangeCard &)> give;
};

// The captured member pointer serves both directions; toString() turns a database null into an
// empty string.
Source text(const QString &expression, QString ExchangeCard::*member)
{
    return {expression, [member](ExchangeCard &c, const QVariant &v) { c.*member = v.toString(); },
            [member](const ExchangeCard &c) { return QVariant(c.*member); }};
}

Source figure(const QString &expression, double ExchangeCard::*member)
{
    return {expression, [member](ExchangeCard &c, const QVariant &v) { c.*member = v.toDouble(); },
            [member](const ExchangeCard &c) { return QVariant(c.*member); }};
}

// A plain column name, not a class constant of a kind that is one class.
bool isColumn(const QString &expression)
{
    // A quoted constant can be selected but has no column to be written to, so CardColumns must
    // leave it out.
    return !expression.startsWith(u'\'');
}

QList<Source> sourcesOf(const AssetKind &k)
{
    const AssetExchange &x = k.exchange;
    // Order matters here: CardColumns keeps the first entry for a column, and value stands before
    // unitPrice, so where both name one column the card's value is stored.
    QList<Source> all = {
        text(k.codeColumn, &ExchangeCard::number),
        text(k.nationalClass, &ExchangeCard::classCode),
        text(k.nameColumn, &ExchangeCard::name),
        text(k.modelColumn, &ExchangeCard::model),
        text(x.standard, &ExchangeCard::standard),
        text(x.remark, &ExchangeCard::remark),
        text(x.acquired, &ExchangeCard::acquired),
        text(x.accountDate, &ExchangeCard::accountDate),
        text(k.departmentColumn, &ExchangeCard::department),
        text(x.condition, &ExchangeCard::condition),
        text(k.stateColumn, &ExchangeCard::status),
        figure(k.count, &ExchangeCard::count),
        figure(k.value, &ExchangeCard::value),
        figure(k.unitPrice, &ExchangeCard::unitPrice),
        text(k.measureColumn, &ExchangeCard::units),
        text(k.elevenClassOf({}), &ExchangeCard::class11),
        text(k.sixClassColumn.isEmpty() && k.sixClass.isEmpty() ? QString() : k.sixClassOf({}), &ExchangeCard::class6),
        text(x.plate, &ExchangeCard::plate),
        text(k.vehicles.displacement, &ExchangeCard::displacement),
        text(k.vehicles.mileage, &ExchangeCard::mileage),
        text(k.vehicles.use, &ExchangeCard::vehicleUse),
        figure(x.usedArea, &ExchangeCard::usedArea),
        figure(k.letArea, &ExchangeCard::letArea),
        figure(x.occupiedArea, &ExchangeCard::occupiedArea),
        text(x.floor, &ExchangeCard::floor),
        text(x.buildingUse, &ExchangeCard::buildingUse),
        text(x.kindMark, &ExchangeCard::kindMark),
        text(x.certificate, &ExchangeCard::certificate),
        text(x.sharedArea, &ExchangeCard::sharedArea),
        text(x.acquisition, &ExchangeCard::acquisition),
        text(x.markA, &ExchangeCard::markA),
        text(x.markB, &ExchangeCard::markB),
        text(k.placeColumn, &ExchangeCard::address),
        text(x.bookClass, &ExchangeCard::bookClass),
        text(x.outlay, &ExchangeCard::outlay),
    };
    QList<Source> read;
    // Dropping the fields a kind lacks keeps list index and result column equal in
    // ForEachExchangeCard.
    for (Source &s : all)
        if (!s.expression.isEmpty() && s.expression != u"''"_s)
            read << std::move(s);
    return read;
}

bool allDigits(const QString &text)
{
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return !text.isEmpty();
}

}  // namespace

QVariantMap CardColumns(const ExchangeCard &card, const QString &unit)
{
    const AssetKind &k = KindOf(card.kind);
    QVariantMap row;
    // a column read for two fields (equipment's value is its unit price) takes the first
    for (const Source &s : sourcesOf(k))
        if (isColumn(s.expression) && !row.contains(s.expression))
            row.insert(s.expression, s.give(card));
    // a new card is registered with what it holds
    if (!k.registeredIsPresent) {
        row.insert(k.registeredCount, card.count);
        row.insert(k.registeredValue, card.value);
    }
    // Inserted last, because insert() overwrites: the unit passed in wins over anything the card
    // gave for that column.
    row.insert(k.unitColumn, unit);
    return row;
}

void ForEachExchangeCard(const db::Database &db, const UnitScope &scope, const QString &kind,
                         const SqlCondition &condition, const QString &orderBy,
                         const std::function<void(const ExchangeCard &)> &card)
{
    const AssetKind &k = KindOf(kind);
    const QList<Source> sources = sourcesOf(k);
    QStringList columns;
    for (const Source &s : sources)
        columns << s.expression;
    // The text follows "where 1=1", so a condition must be empty or begin with " and".
    const SqlCondition where = scope.condition(k.unitColumn) + condition;
    const QString sql = u"select %1 from %2 where 1=1%3 order by %4"_s.arg(
        columns.join(u", "_s), k.table, where.text, orderBy.isEmpty() ? k.codeColumn : orderBy);

    ExchangeCard base;
    base.kind = kind;
    // A kind without a measure column gets its fixed unit here; otherwise the column fills the
    // field row by row.
    base.units = k.measureColumn.isEmpty() ? k.unitOfMeasure : QString();
    ExchangeCard one;
    const auto take = [&](const auto &valueAt) {
        // Starting from base clears what the previous row left. The callback receives a reference
        // to this one reused object, so it must copy whatever it keeps.
        one = base;
        for (int i = 0; i < sources.size(); ++i)
            sources[i].take(one, valueAt(i));
        card(one);
    };
    const bool native = db.eachNativeRow(sql, where.params, [&](sqlite3_stmt *statement) {
        take([statement](int i) { return db::Database::sqliteColumnValue(statement, i); });
    });
    if (native)
        return;
    // Runs the same statement with the same parameters when the native path was not taken; the
    // column positions are unchanged.
    QSqlQuery query = db.exec(sql, where.params);
    while (query.next())
        take([&query](int i) { return query.value(i); });
}

NumberRun::NumberRun(const db::Database &db, const UnitScope &scope, const QStringList &kinds, qint64 start)
    : m_next(start)
{
    const QString from = QString::number(start);
    // The search spans ten million numbers: a start of 30000000 looks from 30000000 to 39999999.
    const QString to = QString::number(start + 9999999);
    for (const QString &key : kinds) {
        const AssetKind &k = KindOf(key);
        const SqlCondition unit = scope.currentCondition(k.unitColumn);
        // numbers of the same length compare as text as they do as numbers; the highest wins
        // unless a letter hides among its digits
        QSqlQuery query = db.exec(u"select %1 from %2 where %1 between ? and ?%3 order by %1 desc"_s.arg(
                                      k.codeColumn, k.table, unit.text),
                                  QVariantList{from, to} + unit.params);
        while (query.next()) {
            const QString code = query.value(0).toString();
            // Text comparison also lets in longer codes and codes with letters. With 3000001X and
            // 30000005 stored, the first row is 3000001X and is skipped, then 30000005 makes the
            // next number 30000006.
            if (code.size() != from.size() || !allDigits(code))
                continue;
            // The maximum is kept across the kinds, so the run continues after the highest of
            // them; with no match it begins at start.
            m_next = std::max(m_next, code.toLongLong() + 1);
            break;
        }
    }
}

QString NumberRun::next()
{
    // Nothing is reserved in the database, so a second run built before these cards are stored
    // would give the same numbers.
    return QString::number(m_next++);
}

}  // namespace quorin::verifypackages
