#include "assets/common/logic/ExchangeCards.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QVariant>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>
#include <cstring>

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/PackedRows.h"
#include "core/util/RunHandOff.h"
#include "core/util/Text.h"
#include "core/util/TextKeys.h"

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

// The rows of one table and the line of the card each came from, packed one after another (the
// writing reads them as they lie rather than as many lists of values). Emptied after each run of
// cards is written, they keep their room for the next run.
struct TableRows {
    QString table;
    QStringList columns;
    db::PackedRows rows;
    QList<int> lines;

    qsizetype rowCount() const { return lines.size(); }
    void append(const QVariantList &row, int line)
    {
        rows.addRow(row);
        lines << line;
    }
    void clear()
    {
        rows.clear();
        lines.clear();
    }
};

// Cards a write makes, checks and writes at a time; and how many runs a source made on a thread
// of its own may be ahead of the writing.
constexpr int kRunCards = 4096;
constexpr std::size_t kRunsAhead = 3;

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

// What gives a column of a card's row its value: a field of the card (its place among the
// layout's sources), a stamp (kStamped + the stamp), or nothing (the row leaves the column out).
constexpr qsizetype kNoValue = -1;
constexpr qsizetype kStamped = -1000;

// The card's row through the kind's layout (as CardColumns, with the unit's name, parent and a
// new identifier stamped as the writer stamps them): what gives each column its value, and which
// columns it has (a '1' per column it has). Nothing is made of a value here: the row's values
// are made once, where they are kept (putValue).
void pickValues(const KindRows &layout, const ExchangeCard &card, bool stampParent, std::vector<qsizetype> &picks,
                QByteArray &present)
{
    const qsizetype width = layout.columns.size();
    picks.assign(std::size_t(width), kNoValue);
    present.fill('0', width);
    for (qsizetype c = 0; c < width; ++c) {
        const RowColumn &column = layout.columns[c];
        qsizetype pick = kNoValue;
        // the last stamp that applies wins over the earlier ones and over the card's fields
        for (qsizetype i = column.stamps.size() - 1; i >= 0 && pick == kNoValue; --i)
            if (column.stamps[i] != Stamp::ParentUnit || stampParent)
                pick = kStamped + qsizetype(column.stamps[i]);
        for (qsizetype i = 0; i < column.sources.size() && pick == kNoValue; ++i) {
            const Source &s = layout.sources[column.sources[i]];
            if (s.whenGiven) {
                // a field read in place is looked at without a value made of it
                if (s.text ? (card.*s.text).isEmpty() : s.figure ? card.*s.figure == 0 : !isGiven(s.give(card)))
                    continue;
            }
            pick = column.sources[i];
        }
        if (pick == kNoValue)
            continue;
        picks[std::size_t(c)] = pick;
        present[c] = '1';
    }
}

// The value a pick gives, appended to the row being made.
void putValue(QVariantList &row, qsizetype pick, const KindRows &layout, const ExchangeCard &card,
              const UnitStamp &unit, Identifiers *identifiers)
{
    if (pick >= 0) {
        const Source &s = layout.sources[pick];
        if (s.text)
            row.emplaceBack(card.*s.text);
        else if (s.figure)
            row.emplaceBack(card.*s.figure);
        else
            row.emplaceBack(s.give(card));
        return;
    }
    switch (Stamp(pick - kStamped)) {
    case Stamp::RegisteredCount:
        row.emplaceBack(card.count);
        return;
    case Stamp::RegisteredValue:
        row.emplaceBack(card.value);
        return;
    case Stamp::Unit:
        row.emplaceBack(unit.code);
        return;
    case Stamp::UnitName:
        row.emplaceBack(unit.name);
        return;
    case Stamp::ParentUnit:
        row.emplaceBack(unit.parent);
        return;
    case Stamp::Identifier:
        row.emplaceBack(identifiers ? identifiers->next() : NewGuidStr());
        return;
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

// The rows of a run of cards, by the write's groups of table and column set (a group has the same
// place in every run), and the numbers a replacing write deletes first, by kind and unit.
struct CardRun {
    std::vector<TableRows> tables;
    QHash<QString, QHash<QString, QStringList>> numbers;
    int cards = 0;   // handed over by the source

    void clear()
    {
        for (TableRows &t : tables)
            t.clear();
        numbers.clear();
        cards = 0;
    }
};

// Makes the cards' rows, a run at a time. It does not touch the database, so a source that does
// not either may run with it on a thread of its own.
class RunMaker {
public:
    RunMaker(const Session &session, const ExchangeWrite &how)
        : m_how(how), m_visible(session.unitScopeOfVisibleUnits()),
          m_current(how.unit ? *how.unit : UnitStamp{session.unitScope().requireCurrent(), session.CurUnitName, {}})
    {
        if (how.unit)
            require(m_current);
    }

    // The card's rows added to the run; true when the run is full.
    bool add(const ExchangeCard &card, CardRun &run)
    {
        auto layout = m_layouts.find(card.kind);
        if (layout == m_layouts.end())
            layout = m_layouts.insert(card.kind, kindRowsOf(KindOf(card.kind), true));
        const AssetKind &k = *layout->kind;
        const UnitStamp &unit = card.unit ? *card.unit : m_current;
        if (card.unit)
            require(unit);
        if (card.disposal && k.hasDisposals()) {
            const QVariantMap row = disposalColumns(k, card, unit.code, unit.name, m_identifiers);
            addRow(run, group(k.disposals.table, row.keys()), row.values(), card.sourceLine);
            ++m_counts.disposals;
        }
        if (card.insert) {
            requireNumberOnce(k, unit.code, card);
            // a unit named by the write is stamped whole
            pickValues(*layout, card, card.unit || m_how.unit, m_picks, m_present);
            auto g = layout->groups.constFind(m_present);
            if (g == layout->groups.constEnd()) {
                QStringList columns;
                for (qsizetype c = 0; c < layout->columns.size(); ++c)
                    if (m_present[c] == '1')
                        columns << layout->columns[c].name;
                g = layout->groups.insert(m_present, group(k.table, columns));
            }
            m_row.clear();
            for (const qsizetype pick : m_picks)
                if (pick != kNoValue)
                    putValue(m_row, pick, *layout, card, unit, &m_identifiers);
            addRow(run, *g, m_row, card.sourceLine);
            if (m_how.replaceSameNumbers)
                run.numbers[card.kind][unit.code] << card.number;
            ++m_counts.cards;
        }
        return ++run.cards == kRunCards;
    }

    const ExchangeCounts &counts() const { return m_counts; }

private:
    // A number is one card's within its unit: a write that brings it twice (in one run or
    // thousands of cards apart) is refused naming both places before the second is written, rather
    // than by the database's key after runs were written, or with a later run's replacing delete
    // taking the earlier card. Empty numbers and the kind's shared ones may repeat.
    void requireNumberOnce(const AssetKind &k, const QString &unit, const ExchangeCard &card)
    {
        if (m_how.numbersOnce || card.number.isEmpty() || k.sharedCodes.contains(card.number))
            return;
        // the cards of a write come mostly of one table and unit after another: their numbers are
        // found without a key made for each card
        if (!m_numbersOf || m_numbersTable != k.table || m_numbersUnit != unit) {
            m_numbersTable = k.table;
            m_numbersUnit = unit;
            m_numbersOf = &m_numbers[k.table + u'\x1f' + unit];
        }
        bool added = false;
        const int first = m_numbersOf->insert(card.number, card.sourceLine, added);
        if (added)
            return;
        throw Refusal(u"编号“%1”在%2中出现了两次（第%3行和第%4行），同一单位的%5编号不能重复，没有写入任何卡片。"_s.arg(
            card.number, m_how.source.isEmpty() ? u"要写入的卡片"_s : m_how.source, QString::number(first),
            QString::number(card.sourceLine), k.caption));
    }
    void require(const UnitStamp &unit)
    {
        if (!m_allowed.contains(unit.code)) {
            m_visible.require(unit.code);
            m_allowed.insert(unit.code);
        }
    }
    // The place of the group of the table and columns, in the order the groups first appear.
    qsizetype group(const QString &table, const QStringList &columns)
    {
        const QString id = table + u'\x1f' + columns.join(u',');
        const auto it = m_groupIndex.constFind(id);
        if (it != m_groupIndex.constEnd())
            return *it;
        m_groups.append({table, columns, {}});
        return m_groupIndex.insert(id, m_groups.size() - 1).value();
    }
    TableRows &tableOf(CardRun &run, qsizetype group) const
    {
        while (run.tables.size() <= std::size_t(group)) {
            const Group &g = m_groups[qsizetype(run.tables.size())];
            TableRows &t = run.tables.emplace_back();
            t.table = g.table;
            t.columns = g.columns;
        }
        return run.tables[std::size_t(group)];
    }
    // A row of the group's, once it fits its columns (each group's columns looked up once): else
    // the write is refused naming it.
    void addRow(CardRun &run, qsizetype group, const QVariantList &row, int line)
    {
        Group &g = m_groups[group];
        if (!g.check)
            g.check.emplace(g.table, g.columns);
        g.check->check(row, ReceivedRow{m_how.source, line});
        tableOf(run, group).append(row, line);
    }

    const ExchangeWrite &m_how;
    const UnitScope m_visible;
    const UnitStamp m_current;
    QSet<QString> m_allowed;
    // table and unit -> number -> the line of the card that brought it (node-based: the last
    // table and unit's numbers are held by address)
    std::unordered_map<QString, TextKeys<int>> m_numbers;
    TextKeys<int> *m_numbersOf = nullptr;
    QString m_numbersTable, m_numbersUnit;
    struct Group {
        QString table;
        QStringList columns;
        std::optional<ReceivedRowCheck> check;
    };
    QList<Group> m_groups;   // each group's table and columns
    QHash<QString, qsizetype> m_groupIndex;
    // each kind's row laid out once, and the group of each column set it gives
    QHash<QString, KindRows> m_layouts;
    ExchangeCounts m_counts;
    QByteArray m_present;
    std::vector<qsizetype> m_picks;   // what gives each column of a card's row its value
    QVariantList m_row;               // the card's row being made
    Identifiers m_identifiers;
};

// Writes the runs, in the caller's transaction: a replacing write's deletes first, then the rows
// into one batch per group, open from its first run to the write's end.
class RunWriter {
public:
    explicit RunWriter(const db::Database &db) : m_db(db) {}

    void write(const CardRun &run)
    {
        for (auto kind = run.numbers.cbegin(); kind != run.numbers.cend(); ++kind) {
            const AssetKind &k = KindOf(kind.key());
            for (auto unit = kind->cbegin(); unit != kind->cend(); ++unit)
                replace(k, unit.key(), unit.value());
        }
        m_batches.resize(std::max(m_batches.size(), run.tables.size()));
        for (std::size_t g = 0; g < run.tables.size(); ++g) {
            const TableRows &t = run.tables[g];
            if (t.rowCount() == 0)
                continue;
            std::optional<db::BatchInsert> &batch = m_batches[g];
            if (!batch) {
                // a failing write rolls back the caller's transaction whole: no savepoint of its own
                batch.emplace(m_db.batchInsert(t.table, t.columns, db::BatchUndo::WithCaller));
                m_opened.push_back(g);
            }
            for (qsizetype i = 0; i < t.rowCount(); ++i)
                batch->add(t.rows.row(i));
        }
    }

    // The batches ended, the last opened first (outside a transaction the first opened holds the rest).
    void finish()
    {
        for (auto g = m_opened.crbegin(); g != m_opened.crend(); ++g)
            m_batches[*g]->finish();
    }

private:
    // The unit's cards of the kind's table under the numbers are deleted, unless the unit held
    // none there before the write (nothing to replace) or the number was dealt with in a run
    // before: a number the write may bring again (an empty one, a kind's shared one) is not
    // deleted again, which would take the copy an earlier run of this write put there.
    void replace(const AssetKind &k, const QString &unit, const QStringList &numbers)
    {
        QHash<QString, Replaced> &ofTable = m_replaced[k.table];   // (kinds that share a table share it)
        auto known = ofTable.find(unit);
        if (known == ofTable.end()) {
            Replaced first;
            first.held =
                m_db.scalar(u"select 1 from %1 where %2=? limit 1"_s.arg(k.table, k.unitColumn), {unit}).isValid();
            known = ofTable.insert(unit, first);
        }
        if (!known->held)
            return;
        QStringList codes;
        for (const QString &code : numbers)
            if (!known->done.contains(code)) {
                known->done.insert(code);
                codes << code;
            }
        constexpr qsizetype kChunk = 500;
        for (qsizetype from = 0; from < codes.size(); from += kChunk) {
            const SqlCondition numbered = InListCondition(k.codeColumn, codes.mid(from, kChunk));
            m_db.execute(u"delete from %1 where %2=?"_s.arg(k.table, k.unitColumn) + numbered.text,
                         QVariantList{unit} + numbered.params);
        }
    }

    struct Replaced {
        bool held = false;
        QSet<QString> done;
    };
    const db::Database &m_db;
    std::vector<std::optional<db::BatchInsert>> m_batches;   // by group
    std::vector<std::size_t> m_opened;
    QHash<QString, QHash<QString, Replaced>> m_replaced;   // by table and unit
};

// Makes the runs of a source that touches no database on a thread of its own, handing each over
// once it is checked; a written run comes back to be emptied and filled again there. A refusal
// (the source's or a value's) ends the making, and the hand-off gives it to the writer in the
// place of the run it stopped.
void MakeRunsApart(RunHandOff<std::unique_ptr<CardRun>> &runs, const ExchangeCardSource &cards, RunMaker &maker)
{
    struct Stopped {};   // the writing has ended: so does the source
    // a written run emptied, or a new one; the written runs come back together at times, and
    // each is kept for a run to come (a new one is made with its rows' room yet to grow)
    std::deque<std::unique_ptr<CardRun>> written;
    const auto spare = [&runs, &written] {
        for (std::unique_ptr<CardRun> &back : runs.spent())
            written.push_back(std::move(back));
        if (written.empty())
            return std::make_unique<CardRun>();
        std::unique_ptr<CardRun> run = std::move(written.front());
        written.pop_front();
        run->clear();
        return run;
    };
    std::unique_ptr<CardRun> run = spare();
    cards([&](const ExchangeCard &card) {
        if (!maker.add(card, *run))
            return;
        if (!runs.hand(std::move(run)))
            throw Stopped{};
        run = spare();
    });
    runs.hand(std::move(run));
}

}  // namespace

namespace {

const AssetKind &describedOrPlain(const QString &key)
{
    static const AssetKind plain;
    const AssetKind *kind = AssetKinds::instance().find(key);
    return kind ? *kind : plain;
}

}  // namespace

bool ExchangeStateIn(const ExchangeCard &card, CardSet set)
{
    return describedOrPlain(card.kind).stateIn(set, card.status);
}

QString ExchangeState(const QString &kind, bool disposed)
{
    const AssetKind &described = describedOrPlain(kind);
    return disposed ? described.disposedState : described.inUseState;
}

QVariantMap CardColumns(const ExchangeCard &card, const QString &unit)
{
    const KindRows layout = kindRowsOf(KindOf(card.kind), false);
    std::vector<qsizetype> picks;
    QByteArray present;
    pickValues(layout, card, false, picks, present);
    const UnitStamp stamp{unit, {}, {}};
    QVariantMap row;
    QVariantList value;
    for (qsizetype c = 0; c < layout.columns.size(); ++c) {
        if (present[c] != '1')
            continue;
        value.clear();
        putValue(value, picks[std::size_t(c)], layout, card, stamp, nullptr);
        row.insert(layout.columns[c].name, value.constFirst());
    }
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
    // The cards go in runs: a run's rows are made, checked, and written before the next run is
    // made, so a write of many thousand cards neither holds them all nor walks through them twice.
    // What a run writes stays inside the caller's transaction, which a later refusal (the
    // source's or a value's) rolls back whole.
    RunMaker maker(session, how);
    RunWriter writer(db);
    if (how.sourceApart) {
        RunHandOff<std::unique_ptr<CardRun>> runs(
            kRunsAhead, [&cards, &maker](RunHandOff<std::unique_ptr<CardRun>> &r) { MakeRunsApart(r, cards, maker); });
        while (std::optional<std::unique_ptr<CardRun>> run = runs.next()) {
            writer.write(**run);
            runs.done(std::move(*run));
        }
    } else {
        CardRun run;
        cards([&](const ExchangeCard &card) {
            if (!maker.add(card, run))
                return;
            writer.write(run);
            run.clear();
        });
        writer.write(run);
    }
    writer.finish();
    return maker.counts();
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
