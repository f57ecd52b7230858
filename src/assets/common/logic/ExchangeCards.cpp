#include "assets/common/logic/ExchangeCards.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>
#include <QSet>
#include <QVariant>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

namespace quorin::assets {

using namespace Qt::StringLiterals;

namespace {

// One field of the card and where it is read from: a column of the kind (or a class expression);
// empty: the kind has none and the field keeps its default.
struct Source {
    QString expression;
    std::function<void(ExchangeCard &, const QVariant &)> take;
    std::function<QVariant(const ExchangeCard &)> give;
    // the field itself, for a reader that takes the engine's text and numbers without a QVariant
    QString ExchangeCard::*text = nullptr;
    double ExchangeCard::*figure = nullptr;
    // written only when the card gives it (a text not empty, a figure not 0)
    bool whenGiven = false;
};

Source text(const QString &expression, QString ExchangeCard::*member)
{
    return {expression, [member](ExchangeCard &c, const QVariant &v) { c.*member = v.toString(); },
            [member](const ExchangeCard &c) { return QVariant(c.*member); }, member, nullptr};
}

Source figure(const QString &expression, double ExchangeCard::*member)
{
    return {expression, [member](ExchangeCard &c, const QVariant &v) { c.*member = v.toDouble(); },
            [member](const ExchangeCard &c) { return QVariant(c.*member); }, nullptr, member};
}

Source given(Source source)
{
    source.whenGiven = true;
    return source;
}

// The place-th of a list of columns (the areas by use) and the card's list of texts beside it.
Source listed(const QStringList &columns, int place, QStringList ExchangeCard::*member)
{
    return given({columns.value(place),
                  [member, place](ExchangeCard &c, const QVariant &v) {
                      QStringList &list = c.*member;
                      while (list.size() <= place)
                          list.append(QString());
                      list[place] = v.toString();
                  },
                  [member, place](const ExchangeCard &c) { return QVariant((c.*member).value(place)); }, nullptr,
                  nullptr});
}

bool isGiven(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return value.toDouble() != 0;
    return !value.toString().isEmpty();
}

// A column of the row into the card: text and figures read in place (as take() would read them),
// anything else through take().
void takeNative(ExchangeCard &card, const Source &source, const db::NativeRow &row, int column)
{
    if (source.text)
        card.*source.text = row.text(column);
    else if (source.figure)
        card.*source.figure = row.figure(column);
    else
        source.take(card, row.value(column));
}

// A plain column name, not a class constant of a kind that is one class.
bool isColumn(const QString &expression)
{
    return !expression.startsWith(u'\'');
}

QList<Source> sourcesOf(const AssetKind &k)
{
    const AssetExchange &x = k.exchange;
    const AssetPackage &p = k.package;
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
        text(x.enteredBy, &ExchangeCard::enteredBy),
        text(x.receiver, &ExchangeCard::receiver),
        text(k.dateColumn, &ExchangeCard::registered),
        given(text(k.keeperColumn, &ExchangeCard::keeper)),
        given(text(x.purchaser, &ExchangeCard::purchaser)),
        given(text(p.useDirection.isEmpty() ? x.useDirection : p.useDirection, &ExchangeCard::useDirection)),
        given(figure(p.depreciation, &ExchangeCard::depreciation)),
        given(text(p.titledArea, &ExchangeCard::titledArea)),
        given(text(p.certifiedArea, &ExchangeCard::certifiedArea)),
        given(text(p.titleOwner, &ExchangeCard::titleOwner)),
        given(text(p.certificateDate, &ExchangeCard::certificateDate)),
        given(text(p.certificateNumber, &ExchangeCard::certificateNumber)),
        given(text(p.departmentEntry, &ExchangeCard::departmentEntry)),
        given(text(p.manager, &ExchangeCard::manager)),
        given(text(k.vehicles.model, &ExchangeCard::vehicleModel)),
        given(text(p.madeOn, &ExchangeCard::madeOn)),
        given(text(p.movedOn, &ExchangeCard::movedOn)),
        given(text(p.secondPlace, &ExchangeCard::secondPlace)),
    };
    for (int i = 0; i < p.useAreas.size(); ++i)
        all << listed(p.useAreas, i, &ExchangeCard::useAreas);
    for (int i = 0; i < p.spareFigures.size(); ++i)
        all << listed(p.spareFigures, i, &ExchangeCard::spareFigures);
    QList<Source> read;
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

// The rows of one table and the line of the card each came from.
struct TableRows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
    QList<int> lines;
};

void addRow(QList<TableRows> &tables, const QString &table, const QVariantMap &row, int line)
{
    const QStringList columns = row.keys();
    auto it = std::find_if(tables.begin(), tables.end(),
                           [&](const TableRows &t) { return t.table == table && t.columns == columns; });
    if (it == tables.end()) {
        tables.append({table, columns, {}, {}});
        it = tables.end() - 1;
    }
    it->rows << row.values();
    it->lines << line;
}

// The disposal row of a card through its kind's disposal columns.
QVariantMap disposalColumns(const AssetKind &k, const ExchangeCard &card, const QString &unit, const QString &unitName)
{
    const AssetDisposals &d = k.disposals;
    const AssetExchange &x = k.exchange;
    const ExchangeDisposal &e = *card.disposal;
    QVariantMap row;
    const auto put = [&row](const QString &column, const QVariant &value) {
        if (!column.isEmpty() && !row.contains(column))
            row.insert(column, value);
    };
    put(d.codeColumn, card.number);
    put(k.nationalClass, card.classCode);
    put(k.nameColumn, card.name);
    put(d.count, e.count);
    put(d.value, e.value);
    put(d.unitPrice, e.count > 0 ? e.value / e.count : e.value);
    put(x.disposalManner, e.manner);
    put(x.disposalDate, e.date);
    put(x.disposalRemark, e.remark);
    put(x.disposalFile, e.fileNumber);
    put(x.disposalReceiver, e.receiver);
    put(x.disposalDepartment, e.department);
    put(k.elevenClassColumn, e.class11);
    put(k.sixClassColumn, e.class6);
    put(d.kindColumn, d.kindValue);
    put(d.identifierColumn, NewGuidStr());
    put(k.unitColumn, unit);
    put(k.unitNameColumn, unitName);
    return row;
}

}  // namespace

QVariantMap CardColumns(const ExchangeCard &card, const QString &unit)
{
    const AssetKind &k = KindOf(card.kind);
    QVariantMap row;
    // a column read for two fields (equipment's value is its unit price) takes the first
    for (const Source &s : sourcesOf(k)) {
        if (!isColumn(s.expression) || row.contains(s.expression))
            continue;
        const QVariant value = s.give(card);
        if (!s.whenGiven || isGiven(value))
            row.insert(s.expression, value);
    }
    // a new card is registered with what it holds
    if (!k.registeredIsPresent) {
        row.insert(k.registeredCount, card.count);
        row.insert(k.registeredValue, card.value);
    }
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
    const SqlCondition where = scope.condition(k.unitColumn) + condition;
    const QString sql = u"select %1 from %2 where 1=1%3 order by %4"_s.arg(
        columns.join(u", "_s), k.table, where.text, orderBy.isEmpty() ? k.codeColumn : orderBy);

    ExchangeCard base;
    base.kind = kind;
    base.units = k.measureColumn.isEmpty() ? k.unitOfMeasure : QString();
    // every row sets each field its sources read, so the others keep the base's values without a copy per row
    ExchangeCard one = base;

    const bool native = db.eachNativeRow(sql, where.params, [&](const db::NativeRow &row) {
        for (int i = 0; i < sources.size(); ++i)
            takeNative(one, sources[i], row, i);
        card(one);
    });
    if (native)
        return;
    QSqlQuery query = db.exec(sql, where.params);
    while (query.next()) {
        for (int i = 0; i < sources.size(); ++i)
            sources[i].take(one, query.value(i));
        card(one);
    }
}

ExchangeCounts WriteExchangeCards(const db::Database &db, const Session &session, const QList<ExchangeCard> &cards,
                                  const ExchangeWrite &how)
{
    const UnitScope visible = session.unitScopeOfVisibleUnits();
    QSet<QString> allowed;
    const auto require = [&](const UnitStamp &unit) {
        if (!allowed.contains(unit.code)) {
            visible.require(unit.code);
            allowed.insert(unit.code);
        }
    };
    const UnitStamp current = how.unit ? *how.unit
                                       : UnitStamp{session.unitScope().requireCurrent(), session.CurUnitName, {}};
    if (how.unit)
        require(current);
    QList<TableRows> tables;
    // the numbers written, by table and unit, for the replacing write
    QHash<QString, QHash<QString, QStringList>> numbers;
    ExchangeCounts counts;
    for (const ExchangeCard &card : cards) {
        const AssetKind &k = KindOf(card.kind);
        const UnitStamp &unit = card.unit ? *card.unit : current;
        if (card.unit)
            require(unit);
        if (card.disposal && k.hasDisposals()) {
            addRow(tables, k.disposals.table, disposalColumns(k, card, unit.code, unit.name), card.sourceLine);
            ++counts.disposals;
        }
        if (!card.insert)
            continue;
        QVariantMap row = CardColumns(card, unit.code);
        if (!k.unitNameColumn.isEmpty())
            row.insert(k.unitNameColumn, unit.name);
        // a unit named by the write is stamped whole
        if ((card.unit || how.unit) && !k.parentUnitColumn.isEmpty())
            row.insert(k.parentUnitColumn, unit.parent);
        if (!k.identifierColumn.isEmpty())
            row.insert(k.identifierColumn, NewGuidStr());
        addRow(tables, k.table, row, card.sourceLine);
        if (how.replaceSameNumbers)
            numbers[card.kind][unit.code] << card.number;
        ++counts.cards;
    }
    // every row is checked before the first is written
    for (const TableRows &t : tables)
        for (int i = 0; i < t.rows.size(); ++i)
            CheckReceivedRow(t.table, t.columns, t.rows[i], ReceivedRow{how.source, t.lines[i]});
    for (auto kind = numbers.cbegin(); kind != numbers.cend(); ++kind) {
        const AssetKind &k = KindOf(kind.key());
        for (auto unit = kind->cbegin(); unit != kind->cend(); ++unit) {
            const QStringList &codes = unit.value();
            constexpr qsizetype kChunk = 500;
            for (qsizetype from = 0; from < codes.size(); from += kChunk) {
                const QStringList chunk = codes.mid(from, kChunk);
                QVariantList params{unit.key()};
                for (const QString &code : chunk)
                    params << code;
                QStringList marks(chunk.size(), u"?"_s);
                db.execute(u"delete from %1 where %2=? and %3 in (%4)"_s.arg(k.table, k.unitColumn, k.codeColumn,
                                                                              marks.join(u',')),
                           params);
            }
        }
    }
    for (const TableRows &t : tables) {
        db::BatchInsert batch = db.batchInsert(t.table, t.columns);
        for (const QVariantList &row : t.rows)
            batch.add(row);
        batch.finish();
    }
    return counts;
}

ExchangeCounts WriteExchangeCards(const db::Database &db, const Session &session, const QList<ExchangeCard> &cards,
                                  const QString &source)
{
    ExchangeWrite how;
    how.source = source;
    return WriteExchangeCards(db, session, cards, how);
}

NumberRun::NumberRun(const db::Database &db, const UnitScope &scope, const QStringList &kinds, qint64 start)
    : m_next(start)
{
    const QString from = QString::number(start);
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
            if (code.size() != from.size() || !allDigits(code))
                continue;
            m_next = std::max(m_next, code.toLongLong() + 1);
            break;
        }
    }
}

QString NumberRun::next()
{
    return QString::number(m_next++);
}

}  // namespace quorin::assets
