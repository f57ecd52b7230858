#include "assets/common/logic/ExchangeCards.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QVariant>
#include <array>
#include <span>
#include <vector>
#include <cstring>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"

namespace quorin::assets {

using namespace Qt::StringLiterals;

namespace {

// New card identifiers for one write: random (version 4) UUIDs in NewGuidStr's text form (32
// upper-case hex digits), drawn from one generator seeded from the system's random source instead
// of asking the system for every card.
class Identifiers {
public:
    Identifiers() : m_random(systemSeed().data(), qsizetype(kSeedWords)) {}

    QString next()
    {
        std::array<quint32, 4> words;
        m_random.fillRange(words.data(), words.size());
        std::array<uchar, 16> bytes;
        std::memcpy(bytes.data(), words.data(), bytes.size());
        bytes[6] = uchar((bytes[6] & 0x0f) | 0x40);   // version 4
        bytes[8] = uchar((bytes[8] & 0x3f) | 0x80);   // the RFC 4122 variant
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        QString text(32, Qt::Uninitialized);
        QChar *out = text.data();
        for (const uchar b : bytes) {
            *out++ = QChar(kHex[b >> 4]);
            *out++ = QChar(kHex[b & 0x0f]);
        }
        return text;
    }

private:
    static constexpr std::size_t kSeedWords = 624;   // the generator's whole state
    static std::array<quint32, kSeedWords> systemSeed()
    {
        std::array<quint32, kSeedWords> seed;
        QRandomGenerator::system()->fillRange(seed.data(), qsizetype(seed.size()));
        return seed;
    }

    QRandomGenerator m_random;
};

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
        // (a write stamps the registration figures of a new card over the card's own)
        figure(k.registeredIsPresent ? QString() : k.registeredValue, &ExchangeCard::registeredValue),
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

// The rows of one table and the line of the card each came from: the rows' values one after
// another (a row is columns.size() values), so that many thousand rows are not as many lists, in
// blocks of a fixed number of rows, so that the store grows a block at a time instead of being
// copied whole into a larger one.
struct TableRows {
    static constexpr qsizetype kBlockRows = 1024;

    QString table;
    QStringList columns;
    std::vector<QVariantList> blocks;
    QList<int> lines;

    qsizetype rowCount() const { return lines.size(); }
    std::span<const QVariant> row(qsizetype i) const
    {
        const std::size_t width = std::size_t(columns.size());
        return {blocks[std::size_t(i / kBlockRows)].constData() + std::size_t(i % kBlockRows) * width, width};
    }
    // The row's values are moved into the store (the list is left to be cleared).
    void append(QVariantList &row, int line)
    {
        if (lines.size() % kBlockRows == 0)
            blocks.emplace_back().reserve(kBlockRows * columns.size());
        blocks.back().append(std::move(row));
        lines << line;
    }
};

// The tables' rows grouped by table and column set, in the order the groups first appear.
class RowGroups {
public:
    // The place of the group of the table and columns.
    qsizetype group(const QString &table, const QStringList &columns)
    {
        const QString id = table + u'\x1f' + columns.join(u',');
        const auto it = m_index.constFind(id);
        if (it != m_index.constEnd())
            return *it;
        m_index.insert(id, m_tables.size());
        m_tables.append({table, columns, {}, {}});
        return m_tables.size() - 1;
    }
    // The row's values are moved into the group's store (the list is left to be cleared).
    void add(qsizetype group, QVariantList &row, int line)
    {
        TableRows &t = m_tables[group];
        Q_ASSERT(row.size() == t.columns.size());
        t.append(row, line);
    }
    void add(const QString &table, const QVariantMap &row, int line)
    {
        QVariantList values = row.values();
        add(group(table, row.keys()), values, line);
    }
    const QList<TableRows> &tables() const { return m_tables; }

private:
    QList<TableRows> m_tables;
    QHash<QString, qsizetype> m_index;
};

// What a card's row stamps beyond its own fields, in the order a later one overrides an earlier.
enum class Stamp { RegisteredCount, RegisteredValue, Unit, UnitName, ParentUnit, Identifier };

// One column of a kind's card row: the fields read into it (the first given wins) and what is
// stamped over them.
struct RowColumn {
    QString name;
    QList<qsizetype> sources;   // into KindRows::sources, in their order
    QList<Stamp> stamps;        // in the order they are put
};

// A kind's card row laid out once: its columns in the order a row's map gives them (by name), so
// that a row is a list of values in that order with the columns it leaves out marked.
struct KindRows {
    const AssetKind *kind = nullptr;
    QList<Source> sources;
    QList<RowColumn> columns;
    // the writer's group of each set of columns a row has (by its marker)
    QHash<QByteArray, qsizetype> groups;
};

// The layout of a kind's row: its fields, the registration figures when they are not the present
// ones, and the unit; with `writerStamps` also the unit's name and parent and the identifier.
KindRows kindRowsOf(const AssetKind &k, bool writerStamps)
{
    KindRows layout;
    layout.kind = &k;
    layout.sources = sourcesOf(k);
    QMap<QString, RowColumn> columns;   // by name, as a row's map orders them
    for (qsizetype i = 0; i < layout.sources.size(); ++i) {
        const QString &expression = layout.sources[i].expression;
        if (!isColumn(expression))
            continue;
        RowColumn &column = columns[expression];
        column.name = expression;
        column.sources << i;
    }
    const auto stamp = [&columns](const QString &name, Stamp what) {
        RowColumn &column = columns[name];
        column.name = name;
        column.stamps << what;
    };
    // a new card is registered with what it holds
    if (!k.registeredIsPresent) {
        stamp(k.registeredCount, Stamp::RegisteredCount);
        stamp(k.registeredValue, Stamp::RegisteredValue);
    }
    stamp(k.unitColumn, Stamp::Unit);
    if (writerStamps) {
        if (!k.unitNameColumn.isEmpty())
            stamp(k.unitNameColumn, Stamp::UnitName);
        if (!k.parentUnitColumn.isEmpty())
            stamp(k.parentUnitColumn, Stamp::ParentUnit);
        if (!k.identifierColumn.isEmpty())
            stamp(k.identifierColumn, Stamp::Identifier);
    }
    layout.columns = columns.values();
    return layout;
}

// A field of the card as a value: texts and figures read in place, anything else through give().
QVariant valueOf(const Source &source, const ExchangeCard &card)
{
    if (source.text)
        return QVariant(card.*source.text);
    if (source.figure)
        return QVariant(card.*source.figure);
    return source.give(card);
}

// The card's row through the kind's layout (as CardColumns, with the unit's name, parent and a
// new identifier stamped as the writer stamps them): the values of the columns it has, in the
// layout's order, and which columns those are (a '1' per column it has).
void cardRow(const KindRows &layout, const ExchangeCard &card, const UnitStamp &unit, bool stampParent,
             Identifiers *identifiers, QVariantList &values, QByteArray &present)
{
    values.clear();
    values.reserve(layout.columns.size());
    present.fill('0', layout.columns.size());
    for (qsizetype c = 0; c < layout.columns.size(); ++c) {
        const RowColumn &column = layout.columns[c];
        std::optional<QVariant> value;
        // the last stamp that applies wins over the earlier ones and over the card's fields
        for (qsizetype i = column.stamps.size() - 1; i >= 0 && !value; --i) {
            switch (column.stamps[i]) {
            case Stamp::RegisteredCount:
                value = QVariant(card.count);
                break;
            case Stamp::RegisteredValue:
                value = QVariant(card.value);
                break;
            case Stamp::Unit:
                value = QVariant(unit.code);
                break;
            case Stamp::UnitName:
                value = QVariant(unit.name);
                break;
            case Stamp::ParentUnit:
                if (stampParent)
                    value = QVariant(unit.parent);
                break;
            case Stamp::Identifier:
                value = QVariant(identifiers ? identifiers->next() : NewGuidStr());
                break;
            }
        }
        for (qsizetype i = 0; i < column.sources.size() && !value; ++i) {
            const Source &s = layout.sources[column.sources[i]];
            // a field read in place is looked at before a value is made of it
            if (s.whenGiven && ((s.text && (card.*s.text).isEmpty()) || (s.figure && card.*s.figure == 0)))
                continue;
            QVariant v = valueOf(s, card);
            if (!s.whenGiven || isGiven(v))
                value = std::move(v);
        }
        if (!value)
            continue;
        values << std::move(*value);
        present[c] = '1';
    }
}

// The disposal row of a card through its kind's disposal columns.
QVariantMap disposalColumns(const AssetKind &k, const ExchangeCard &card, const QString &unit, const QString &unitName,
                            Identifiers &identifiers)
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
    put(d.identifierColumn, identifiers.next());
    put(k.unitColumn, unit);
    put(k.unitNameColumn, unitName);
    return row;
}

}  // namespace

QVariantMap CardColumns(const ExchangeCard &card, const QString &unit)
{
    const KindRows layout = kindRowsOf(KindOf(card.kind), false);
    QVariantList values;
    QByteArray present;
    cardRow(layout, card, UnitStamp{unit, {}, {}}, false, nullptr, values, present);
    QVariantMap row;
    qsizetype next = 0;
    for (qsizetype c = 0; c < layout.columns.size(); ++c)
        if (present[c] == '1')
            row.insert(layout.columns[c].name, values[next++]);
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
    return WriteExchangeCards(
        db, session,
        [&cards](const ExchangeCardSink &sink) {
            for (const ExchangeCard &card : cards)
                sink(card);
        },
        how);
}

ExchangeCounts WriteExchangeCards(const db::Database &db, const Session &session, const ExchangeCardSource &cards,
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
    RowGroups groups;
    // each kind's row laid out once, and the group of each column set it gives
    QHash<QString, KindRows> layouts;
    // the numbers written, by table and unit, for the replacing write
    QHash<QString, QHash<QString, QStringList>> numbers;
    ExchangeCounts counts;
    QByteArray present;
    QVariantList values;   // a card's row, its values moved on into its group's store
    Identifiers identifiers;
    cards([&](const ExchangeCard &card) {
        auto layout = layouts.find(card.kind);
        if (layout == layouts.end())
            layout = layouts.insert(card.kind, kindRowsOf(KindOf(card.kind), true));
        const AssetKind &k = *layout->kind;
        const UnitStamp &unit = card.unit ? *card.unit : current;
        if (card.unit)
            require(unit);
        if (card.disposal && k.hasDisposals()) {
            groups.add(k.disposals.table, disposalColumns(k, card, unit.code, unit.name, identifiers), card.sourceLine);
            ++counts.disposals;
        }
        if (!card.insert)
            return;
        // a unit named by the write is stamped whole
        cardRow(*layout, card, unit, card.unit || how.unit, &identifiers, values, present);
        auto group = layout->groups.constFind(present);
        if (group == layout->groups.constEnd()) {
            QStringList columns;
            for (qsizetype c = 0; c < layout->columns.size(); ++c)
                if (present[c] == '1')
                    columns << layout->columns[c].name;
            group = layout->groups.insert(present, groups.group(k.table, columns));
        }
        groups.add(*group, values, card.sourceLine);
        if (how.replaceSameNumbers)
            numbers[card.kind][unit.code] << card.number;
        ++counts.cards;
    });
    // every row is checked before the first is written, each column set's columns looked up once
    for (const TableRows &t : groups.tables()) {
        const ReceivedRowCheck check(t.table, t.columns);
        for (qsizetype i = 0; i < t.rowCount(); ++i)
            check.check(t.row(i), ReceivedRow{how.source, t.lines[i]});
    }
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
    for (const TableRows &t : groups.tables()) {
        db::BatchInsert batch = db.batchInsert(t.table, t.columns);
        for (qsizetype i = 0; i < t.rowCount(); ++i)
            batch.add(t.row(i));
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

void LockCardNumbers(const db::Database &db, const QString &unit)
{
    LockRun(db, {u"卡片编号"_s, {unit}, {}});
}

NumberRun::NumberRun(const db::Database &db, const UnitScope &scope, const QStringList &kinds, qint64 start)
    : m_next(start)
{
    LockCardNumbers(db, scope.requireCurrent());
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
