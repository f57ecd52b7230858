#include "statistics/logic/HoldingRules.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <tuple>

#include "core/data/AssetKinds.h"
#include "core/data/InListValue.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/util/Decimal.h"

using namespace Qt::StringLiterals;

namespace quorin::statistics {

namespace {

// " in ('0','2',...)" of the states: program text, the states are the kinds' own descriptions.
QString statesIn(const QStringList &states)
{
    QStringList quoted;
    for (const QString &state : states)
        quoted << u"'%1'"_s.arg(state);
    return u" in (%1)"_s.arg(quoted.join(u','));
}

// The states a card of the kind is held in on the books (in use, idle, ...: AssetKind::heldStates).
QString heldStates(const AssetKind &kind)
{
    return statesIn(kind.heldStates);
}

// The states a card is left in by its disposal.
QStringList disposedStateList(const AssetKind &kind)
{
    return QStringList{kind.disposedState} + kind.otherDisposedStates;
}

QString disposedStates(const AssetKind &kind)
{
    return statesIn(disposedStateList(kind));
}

// The states a card is counted in: those held, and disposed since (its disposal rows tell when).
QString countedStates(const AssetKind &kind)
{
    return statesIn(kind.heldStates + disposedStateList(kind));
}

// A kind disposed of in place: its own rows marked disposed, the day in a column of theirs.
bool disposedInPlace(const AssetKind &kind)
{
    return !kind.disposedOn.isEmpty();
}

// The states a card of the kind is added in: those it is held in. A disposed card is added when
// its disposal is counted as a reduction (a disposal row, a day of disposal in place); a kind
// with neither (accessories) is added only while in use, as it is held, so the end of a period
// stays the holding at its end.
QString addedStates(const AssetKind &kind)
{
    return !kind.hasDisposals() && !disposedInPlace(kind) ? heldStates(kind) : countedStates(kind);
}

// The kind has a class column the statistic's class filters read (equipment and accessories).
bool classified(const AssetKind &kind)
{
    return !kind.elevenClassColumn.isEmpty();
}

// A term's count of pieces to the nearest whole number, halves to the even neighbour, on the exact
// value the sum stands for (an engine's float sum of 2.5 pieces is 2, of 3.5 is 4).
double WholeCount(double quantity)
{
    return Decimal::of(quantity).roundedHalfEven(0).toDouble() + 0.0;
}

}  // namespace

QString DayBefore(const QString &date)
{
    const QDate day = QDate::fromString(date, Qt::ISODate);
    return day.isValid() ? day.addDays(-1).toString(Qt::ISODate) : date;
}

SqlCondition OnHandCondition(const AssetKind &kind, const QString &alias, const QString &date)
{
    const QString a = alias + QLatin1Char('.');
    SqlCondition c{u" and %1%2<=?"_s.arg(a, kind.dateColumn), {date}};
    const QString held = u"%1%2%3"_s.arg(a, kind.stateColumn, heldStates(kind));
    const QString disposed = u"%1%2%3"_s.arg(a, kind.stateColumn, disposedStates(kind));
    if (disposedInPlace(kind)) {
        // held, or disposed of after the day
        c.text += u" and (%1 or (%2 and %3%4>?))"_s.arg(held, disposed, a, kind.disposedOn);
        c.params << date;
        return c;
    }
    const AssetDisposals &d = kind.disposals;
    if (!kind.hasDisposals()) {
        c.text += u" and "_s + held;
        return c;
    }
    QString own = u"l.%1=%2%3 and l.dwbm=%2%4"_s.arg(d.codeColumn, a, kind.codeColumn, kind.unitColumn);
    QVariantList ownParams;
    if (!d.kindColumn.isEmpty()) {
        own += u" and l.%1=?"_s.arg(d.kindColumn);
        ownParams << d.kindValue;
    }
    // held, or disposed of with a disposal row of its own after the day
    c.text += u" and (%1 or (%2 and exists (select 1 from %3 l where %4 and l.optiondate>?)))"_s.arg(held, disposed, d.table, own);
    c.params += ownParams;
    c.params << date;
    c.text += u" and not (exists (select 1 from %1 l where %2 and l.optiondate<=?)"_s.arg(d.table, own);
    c.params += ownParams;
    c.params << date;
    if (!kind.registeredIsPresent && !kind.count.isEmpty() && !d.count.isEmpty()) {
        c.text += u" and coalesce(%1%2,0)+(select coalesce(sum(l.%3),0) from %4 l where %5 and l.optiondate>?)<=0"_s.arg(
            a, kind.count, d.count, d.table, own);
        c.params += ownParams;
        c.params << date;
    }
    c.text += u")"_s;
    return c;
}

void SetUpCardSums(const db::Database &db)
{
    if (db.engine() != db::Engine::PostgreSQL)
        return;
    // four workers each: a sum over millions of cards takes markedly less time than with the
    // default two, and the server's own limit on workers still holds
    db.execRaw(u"set local max_parallel_workers_per_gather = 4"_s);
    // the look-ups of the cards of many disposal and change rows are costed high enough to be
    // compiled, which takes longer than they run
    db.execRaw(u"set local jit = off"_s);
}

Rules::Rules(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units)
    : m_db(db), m_scope(scope), m_everyUnit(units.kind == UnitChoice::Kind::Every), m_withUnstamped(units.withUnstamped)
{
    const Thresholds thresholds = ReadThresholds(db);
    m_equipmentBase = thresholds.equipment;
    m_furnitureBase = thresholds.furniture;
    // The units counted, read once: the window's choice (or the list given) as it is now,
    // within the scope, less the units the operator is barred from now. Every statement then
    // names them, so no row asks the selection or the rights again.
    QStringList chosen = units.codes;
    if (units.kind == UnitChoice::Kind::Selected) {
        chosen.clear();
        if (!units.chosenRun.isEmpty())
            for (const QVariantMap &row : db.rows(u"select lsh from lsh where runid=?"_s, {units.chosenRun}))
                chosen << row.value(u"lsh"_s).toString().trimmed();
    }
    const QStringList barredList = BarredUnitCodes(db, session.CurUserID);
    const QSet<QString> barred(barredList.cbegin(), barredList.cend());
    for (const QString &code : scope.within(chosen))
        if (!barred.contains(code))
            m_codes << code;
    m_codesValue.emplace(m_codes, m_db.engine());
}

Rules::Rules(const db::Database &db, const UnitScope &scope, const UnitChoice &units) : Rules(db, Session{}, scope, units)
{
}

QString CoveredUnitsCaption(const db::Database &db, const Session &session, const UnitScope &scope,
                            const UnitChoice &units)
{
    if (units.kind == UnitChoice::Kind::Every)
        return QStringLiteral("含下级单位");
    const qsizetype counted = Rules(db, session, scope, units).units().size();
    return counted == 0 ? QString() : counted == 1 ? QStringLiteral("本单位") : QStringLiteral("含下级单位");
}

QString CoveredHeading(const QString &heading, const QString &caption)
{
    return caption.isEmpty() ? heading : heading + QStringLiteral("（") + caption + QStringLiteral("）");
}

QString CoveredHeading(const QString &heading, const QString &caption, const QString &unitName)
{
    const QString name = unitName.trimmed();
    if (name.isEmpty())
        return CoveredHeading(heading, caption);
    return CoveredHeading(heading, caption.isEmpty() ? name : name + QStringLiteral("，") + caption);
}

SqlCondition Rules::unitCondition(const QString &column) const
{
    // every unit of the scope: the scope's own condition (barred units left out as they are now)
    if (m_everyUnit && m_withUnstamped)
        return m_scope.conditionWithUnstamped(column);
    if (m_everyUnit)
        return m_scope.condition(column);
    // the list bound once, however many units are chosen
    return m_codesValue->condition(column);
}

QList<QVariantMap> Rules::read(const QString &sql, const QVariantList &params) const
{
    if (m_record)
        m_record->append({sql, params});
    return m_db.rows(sql, params);
}

namespace {

// A source of a row: the row it adds to and the cards of the source it takes.
struct Entry {
    int row;
    ClassFilter classes;
};

// Which cards the equipment threshold leaves out: every card under it, those in use alone (the
// rows of a card disposed of count whatever its price), or none.
enum class Priced { Always, InUseOnly, Never };

// The tests of a card row of the source besides its dates and its class column: the threshold,
// the national code and the condition.
SqlCondition residualTests(const AssetKind &kind, const ClassFilter &classes, const QString &alias, double equipmentBase,
                           double furnitureBase, bool furnitureThreshold, Priced priced = Priced::Always)
{
    SqlCondition c;
    if (kind.threshold == ThresholdKind::Equipment && !classes.withoutThreshold && priced == Priced::Always)
        c += SqlCondition{u" and %1.%2>=?"_s.arg(alias, kind.thresholdColumn), {equipmentBase}};
    if (kind.threshold == ThresholdKind::Equipment && !classes.withoutThreshold && priced == Priced::InUseOnly)
        c += SqlCondition{u" and (%1.%2 not%4 or %1.%3>=?)"_s.arg(alias, kind.stateColumn, kind.thresholdColumn,
                                                                       heldStates(kind)),
                          {equipmentBase}};
    if (kind.threshold == ThresholdKind::Furniture && furnitureThreshold)
        c += SqlCondition{u" and %1.%2>=?"_s.arg(alias, kind.thresholdColumn), {furnitureBase}};
    if (classified(kind) && !classes.codePrefix.isEmpty())
        c += SqlCondition{u" and coalesce(%1.%2,'') like ?"_s.arg(alias, kind.nationalClass),
                          {db::likePrefix(classes.codePrefix)}};
    if (!classes.condition.isEmpty())
        c += SqlCondition{u" and ("_s + QString(classes.condition).replace(u"{a}"_s, alias) + u")"_s,
                          classes.conditionParams};
    return c;
}

bool hasClassColumn(const AssetKind &kind, const ClassFilter &classes)
{
    return classified(kind) && !classes.column.isEmpty();
}

// The class of a card row (alias): its class column, or the first characters of it.
QString classKey(const ClassFilter &classes, const QString &alias)
{
    const QString column = alias + QLatin1Char('.') + classes.column;
    return classes.codeLength > 0 ? u"substr(%1,1,%2)"_s.arg(column).arg(classes.codeLength) : column;
}

// The test of the class column: its codes, or (other) every code but these, an empty or missing
// class included.
SqlCondition classColumnTest(const AssetKind &described, const ClassFilter &classes, const QString &alias)
{
    if (!hasClassColumn(described, classes))
        return {};
    const QString column = classKey(classes, alias);
    if (!classes.other)
        return InListCondition(column, classes.codes);
    if (classes.codes.isEmpty())
        return {};
    QStringList marks;
    SqlCondition notIn;
    for (const QString &code : classes.codes) {
        marks << u"?"_s;
        notIn.params << code;
    }
    notIn.text = u" and coalesce(%1,'') not in (%2)"_s.arg(column, marks.join(QLatin1Char(',')));
    return notIn;
}

// The same test on a class value read from the card (null: no class).
bool classColumnHolds(const AssetKind &described, const ClassFilter &classes, const QVariant &value)
{
    if (!hasClassColumn(described, classes))
        return true;
    const QString code = classes.codeLength > 0 ? value.toString().left(classes.codeLength) : value.toString();
    if (classes.other)
        return !classes.codes.contains(value.isNull() ? QString() : code);
    return !value.isNull() && classes.codes.contains(code);
}

// " and x=? and y" as a predicate of its own: "x=? and y" ("1=1" for none).
QString predicate(const SqlCondition &c)
{
    return c.isEmpty() ? u"1=1"_s : c.text.mid(5);
}

bool sameCondition(const SqlCondition &a, const SqlCondition &b)
{
    return a.text == b.text && a.params == b.params;
}

// The figure of a row (alias) in a column of the kind; 0 where the kind has none.
QString figure(const QString &alias, const QString &column)
{
    return column.isEmpty() ? u"0"_s : alias + QLatin1Char('.') + column;
}

// The disposal rows of the kind in a table several kinds share: its own (alias b).
SqlCondition disposalRows(const AssetKind &kind)
{
    const AssetDisposals &d = kind.disposals;
    return d.kindColumn.isEmpty() ? SqlCondition{} : SqlCondition{u" and b.%1=?"_s.arg(d.kindColumn), {d.kindValue}};
}

// The value changes of the kind (alias c).
SqlCondition changeRows(const AssetKind &kind)
{
    return {u" and c.type=? and c.classify='调整'"_s, {kind.changeKind}};
}

// The per-row expressions of the part of a change record that raises (up) or lowers (down) a
// period's figures, a lowering as positive figures: quantity and amount.
std::pair<QString, QString> movement(const AssetKind &described, bool up)
{
    const QString amount = u"coalesce(c.total,0)"_s;
    const QString cmp = up ? u">"_s : u"<"_s;
    const QString sign = up ? QString() : u"-"_s;
    switch (described.split) {
    case ChangeSplit::ByAmount:
        return {u"0"_s, u"case when %1%2 0 then %3%1 else 0 end"_s.arg(amount, cmp, sign)};
    case ChangeSplit::ByRow: {
        const QString quantity = u"coalesce(c.%1,0)"_s.arg(described.changeCount);
        const QString moves = u"(%1%2 0 or (%1=0 and %3%2 0))"_s.arg(amount, cmp, quantity);
        return {u"case when %1 then %2%3 else 0 end"_s.arg(moves, sign, quantity),
                u"case when %1 then %2%3 else 0 end"_s.arg(moves, sign, amount)};
    }
    case ChangeSplit::EachFigure:
        break;
    }
    const QString quantity = u"coalesce(c.%1,0)"_s.arg(described.changeCount);
    return {u"case when %1%2 0 then %3%1 else 0 end"_s.arg(quantity, cmp, sign),
            u"case when %1%2 0 then %3%1 else 0 end"_s.arg(amount, cmp, sign)};
}

// Which days of a row a term takes, against the day it is held at (D) or its period [S, E].
enum class When {
    Any,
    UpToDay,        // <= D
    AfterDay,       // > D
    InPeriod,       // S … E
    BeforePeriod,   // < S
    AfterPeriod,    // > E
    UpToEnd,        // <= E
};

// One term of the rules: the rows it sums (the cards, their disposal rows or their change rows)
// with their figures, the state of the card (a, or k beside a disposal or change row), the days
// it takes of the card and of the row, and the sign it adds them with.
struct Term {
    enum class Rows { Cards, Disposals, Changes };
    enum class Sum { Held, Added, Taken };
    Sum sum;
    Rows rows;
    QString quantity;
    QString amount;
    QString state;
    When registered = When::Any;   // the card's registration day
    When disposed = When::Any;     // the day a card disposed of in place was disposed of
    When dated = When::Any;        // the day of a disposal or change row
    int sign = 1;
    Rules::Taken part = Rules::Taken::All;   // of a reduction: a disposal or a lowering change
    // A disposal row counts one card where the cards are counted; a row that only completes its
    // card's figures (the amount a disposal took off a card added in the period) counts none.
    bool countsCard = true;
};

// The value a disposal row (b) takes off its card (k): the row's amount, and what the disposal
// left on the card where the card leaves whole with it.
QString disposedValueOf(const AssetKind &kind)
{
    const AssetDisposals &d = kind.disposals;
    if (!d.restLeftOnCard)
        return figure(u"b"_s, d.value);
    return u"(coalesce(b.%1,0)+coalesce(k.%2,0))"_s.arg(d.value, kind.value);
}

// The rules of the header, term by term, for a kind: what is held at D, added and taken off
// within [S, E]. Every statement of the rules is made from these.
QList<Term> termsOf(const AssetKind &kind)
{
    using R = Term::Rows;
    using S = Term::Sum;
    const QString count = figure(u"a"_s, kind.count), value = figure(u"a"_s, kind.value);
    const QString disposedCount = figure(u"b"_s, kind.disposals.count), disposedValue = disposedValueOf(kind);
    const QString changeCount = figure(u"c"_s, kind.changeCount), changeAmount = u"c.total"_s;
    const auto [upCount, upAmount] = movement(kind, true);
    const auto [downCount, downAmount] = movement(kind, false);
    QList<Term> terms;
    // held at D: in use, registered on or before the day
    terms << Term{S::Held, R::Cards, count, value, heldStates(kind), When::UpToDay};
    if (disposedInPlace(kind)) {
        // disposed of after the day
        terms << Term{S::Held, R::Cards, count, value, disposedStates(kind), When::UpToDay, When::AfterDay};
    } else {
        // disposal rows after the day of cards registered on or before it (a card partly disposed
        // in use, or disposed whole)
        if (kind.hasDisposals())
            terms << Term{S::Held, R::Disposals, disposedCount, disposedValue, countedStates(kind), When::UpToDay, When::Any,
                          When::AfterDay};
        // changes after the day of cards registered on or before it come off
        if (kind.hasChanges())
            terms << Term{S::Held, R::Changes, changeCount, changeAmount, countedStates(kind), When::UpToDay, When::Any,
                          When::AfterDay, -1};
    }
    // added in [S, E]: registered in the period, in the states held
    terms << Term{S::Added, R::Cards, figure(u"a"_s, kind.registeredCount), figure(u"a"_s, kind.registeredValue),
                  addedStates(kind), When::InPeriod};
    // a card that keeps the rest of its value after its disposal was registered at that rest and
    // the row's amount
    if (kind.hasDisposals() && kind.disposals.restLeftOnCard)
        terms << Term{S::Added, R::Disposals, disposedCount, figure(u"b"_s, kind.disposals.value), countedStates(kind),
                      When::InPeriod, When::Any, When::Any, 1, Rules::Taken::All, false};
    if (kind.hasChanges()) {
        // a card registered in the period is added at its registration figures: where those are
        // its present ones, every change of it (all made since) comes off
        if (kind.registeredIsPresent)
            terms << Term{S::Added, R::Changes, changeCount, changeAmount, countedStates(kind), When::InPeriod, When::Any,
                          When::Any, -1};
        // the period's changes that raise a value, of every card registered by the end
        terms << Term{S::Added, R::Changes, upCount, upAmount, countedStates(kind), When::UpToEnd, When::Any, When::InPeriod};
    }
    // taken off in [S, E]
    if (disposedInPlace(kind)) {
        terms << Term{S::Taken, R::Cards, count, value, disposedStates(kind), When::Any, When::InPeriod, When::Any, 1,
                      Rules::Taken::Disposals};
        return terms;
    }
    if (kind.hasDisposals())
        terms << Term{S::Taken, R::Disposals, disposedCount, disposedValue, countedStates(kind), When::Any, When::Any,
                      When::InPeriod, 1, Rules::Taken::Disposals};
    // the period's changes that lower a value, of every card registered by the end (one
    // registered in the period too: a decrease is a reduction, not a smaller addition)
    if (kind.hasChanges())
        terms << Term{S::Taken, R::Changes, downCount, downAmount, countedStates(kind), When::UpToEnd, When::Any,
                      When::InPeriod, 1, Rules::Taken::Changes};
    return terms;
}

// A term's test of a day (column) for the day D or the period [S, E].
SqlCondition dayTest(When when, const QString &column, const QString &day, const QString &start, const QString &end)
{
    switch (when) {
    case When::Any:
        return {};
    case When::UpToDay:
        return {u" and %1<=?"_s.arg(column), {day}};
    case When::AfterDay:
        return {u" and %1>?"_s.arg(column), {day}};
    case When::InPeriod:
        return {u" and %1>=? and %1<=?"_s.arg(column), {start, end}};
    case When::BeforePeriod:
        return {u" and %1<?"_s.arg(column), {start}};
    case When::AfterPeriod:
        return {u" and %1>?"_s.arg(column), {end}};
    case When::UpToEnd:
        return {u" and %1<=?"_s.arg(column), {end}};
    }
    return {};
}

// What the statements of a run read besides the source: the units counted, the thresholds and
// the statement runner (which keeps what it runs when asked).
struct TermContext {
    const Rules &rules;
    double equipmentBase;
    double furnitureBase;
    bool furnitureThreshold;
    std::function<QList<QVariantMap>(const QString &, const QVariantList &)> read;
    // SQLite sums the cards fastest by unit and class first, in the order of their holdings
    // index; PostgreSQL hashes them straight into the few classes
    bool byUnitFirst;
    // PostgreSQL finds the card of each disposal or change row by its index (a lateral look-up it
    // may not turn into a hash of every card), so a period's statement reads the card table once
    bool cardsByLookUp;
    // Each unit counted apart: every sum grouped by the unit of its rows as well (column "un")
    bool byUnit = false;
    // The options of the holdings of a day (HoldingOptions)
    bool changesOfTheDayOut = false;
    bool disposedAtAnyPrice = false;
};

// Where the terms' sums go: the rows' figures of all units counted together, or of each unit
// apart (by the unit of the rows summed). The quantities of a source that counts whole pieces are
// kept apart by term (`wholeTerm`: the term and the source's entry) until every statement is read,
// then each is added to its row whole.
struct Sums {
    QList<Figures> rows;
    QHash<QString, QList<Figures>> units;
    bool byUnit = false;
    std::map<std::tuple<QString, int, QString>, double> wholeTerms;   // by unit, row and term

    QList<Figures> &of(const QString &unit)
    {
        if (!byUnit)
            return rows;
        QList<Figures> &figures = units[unit];
        if (figures.isEmpty())
            figures = QList<Figures>(rows.size());
        return figures;
    }

    void add(const QVariantMap &summed, int row, const Figures &f, const QString &wholeTerm = {})
    {
        const QString unit = byUnit ? summed.value(u"un"_s).toString().trimmed() : QString();
        Figures &into = of(unit)[row];
        if (wholeTerm.isEmpty()) {
            into += f;
            return;
        }
        into.amount += f.amount;
        wholeTerms[{unit, row, wholeTerm}] += f.quantity;
    }

    void addWholeTerms()
    {
        for (const auto &[key, quantity] : wholeTerms)
            of(std::get<0>(key))[std::get<1>(key)].quantity += WholeCount(quantity);
        wholeTerms.clear();
    }
};

// The distinct card tests of the entries (their residual and class tests, and whether they count
// cards), and which of them each entry takes: rows tied to cards are read once per distinct test.
struct TiedTests {
    QList<SqlCondition> tests;
    QList<bool> countsCards;
    QList<int> testOf;   // of each entry
};

TiedTests DistinctTiedTests(const TermContext &rules, const AssetKind &described, const QList<Entry> &entries,
                            Priced priced = Priced::Always)
{
    TiedTests out;
    for (const Entry &e : entries) {
        const SqlCondition t = residualTests(described, e.classes, u"k"_s, rules.equipmentBase, rules.furnitureBase,
                                             rules.furnitureThreshold, priced)
            + classColumnTest(described, e.classes, u"k"_s);
        int found = 0;
        while (found < out.tests.size()
               && !(sameCondition(out.tests.at(found), t) && out.countsCards.at(found) == e.classes.countsCards))
            ++found;
        if (found == out.tests.size()) {
            out.tests << t;
            out.countsCards << e.classes.countsCards;
        }
        out.testOf << found;
    }
    return out;
}

// A disposal or change row (`alias`) tied to its card (alias k) by its number in its own unit, or
// with neither naming a unit where cards of no unit count.
QString CardTie(const TermContext &rules, const AssetKind &described, const QString &alias, const QString &number)
{
    return rules.rules.countsUnstamped()
        ? u"k.%1=%2.%3 and coalesce(k.%4,'')=coalesce(%2.dwbm,'')"_s.arg(described.codeColumn, alias, number, described.unitColumn)
        : u"k.%1=%2.%3 and k.%4=%2.dwbm"_s.arg(described.codeColumn, alias, number, described.unitColumn);
}

// The cards (alias k) of disposal or change rows joined to them by `tie`, each row's card found by
// its index: on PostgreSQL by a lateral look-up it may not turn into a hash of every card; on
// SQLite with the rows as the outer loop, which a cross join keeps, as SQLite would otherwise start
// from the cards of the units counted (it reckons a list of units short, some 25 units, where a
// thousand units hold a million cards) and look up the rows of each.
QString CardsOfRows(const TermContext &rules, const QString &table, const QString &tie)
{
    return rules.cardsByLookUp ? u"join lateral (select * from %1 k where %2 offset 0) k on 1=1"_s.arg(table, tie)
                               : u"cross join %1 k on %2"_s.arg(table, tie);
}

// The statements of the terms of one source for the entries of several rows, each adding its
// sums (times a sign) to the rows' figures.
class Terms {
public:
    Terms(const TermContext &context, const AssetKind &described, const QList<Entry> &entries, Sums &sums)
        : m_rules(context), m_kind(described), m_entries(entries), m_sums(sums)
    {
    }

    // Cards of the source (alias a) meeting `where` and each entry's tests: one statement per
    // distinct test of the entries besides the class column, the sums grouped by the class
    // columns and given to every entry whose classes hold the group's values.
    void cards(const QString &quantity, const QString &amount, const SqlCondition &where, int sign) const
    {
        const QString term = nextTerm();
        struct Part {
            SqlCondition residual;
            bool countsCards;
            QList<int> entries;
            QStringList columns;
        };
        QList<Part> parts;
        for (int i = 0; i < m_entries.size(); ++i) {
            const ClassFilter &classes = m_entries.at(i).classes;
            const SqlCondition residual = residualTests(m_kind, classes, u"a"_s, m_rules.equipmentBase,
                                                        m_rules.furnitureBase, m_rules.furnitureThreshold);
            auto part = std::find_if(parts.begin(), parts.end(), [&](const Part &p) {
                return sameCondition(p.residual, residual) && p.countsCards == classes.countsCards;
            });
            if (part == parts.end()) {
                parts.append({residual, classes.countsCards, {}, {}});
                part = parts.end() - 1;
            }
            part->entries << i;
            if (hasClassColumn(m_kind, classes) && !part->columns.contains(classKey(classes, u"a"_s)))
                part->columns << classKey(classes, u"a"_s);
        }
        for (const Part &part : parts) {
            QStringList keys, grouped, outer;
            // each unit apart: grouped by unit and class, the order of the cards' holdings index
            if (m_rules.byUnit) {
                keys << u"a.%1 as un, "_s.arg(m_kind.unitColumn);
                grouped << u"a."_s + m_kind.unitColumn;
            }
            for (int c = 0; c < part.columns.size(); ++c) {
                keys << u"%1 as g%2, "_s.arg(part.columns.at(c)).arg(c);
                grouped << part.columns.at(c);
                outer << u"g%1"_s.arg(c);
            }
            const SqlCondition all = where + part.residual + m_rules.rules.unitCondition(u"a."_s + m_kind.unitColumn);
            QString sql = u"select %1sum(%2) as q, sum(%3) as m from %4 a where 1=1"_s.arg(
                              keys.join(QString()), part.countsCards ? u"1"_s : quantity, amount, m_kind.table)
                + all.text;
            // by unit and class first: the cards' holdings index gives them in that order, so
            // the engine sums them without sorting the cards
            if (!grouped.isEmpty() && m_rules.byUnitFirst && !m_rules.byUnit)
                sql = u"select %1, sum(q) as q, sum(m) as m from ("_s.arg(outer.join(QLatin1Char(','))) + sql + u" group by a."_s + m_kind.unitColumn + u", "_s
                    + grouped.join(QLatin1Char(',')) + u") u group by "_s + outer.join(QLatin1Char(','));
            else if (!grouped.isEmpty())
                sql += u" group by "_s + grouped.join(QLatin1Char(','));
            for (const QVariantMap &row : m_rules.read(sql, all.params)) {
                const Figures sums{row.value(u"q"_s).toDouble() * sign, row.value(u"m"_s).toDouble() * sign};
                for (int i : part.entries) {
                    const ClassFilter &classes = m_entries.at(i).classes;
                    const int c = hasClassColumn(m_kind, classes) ? int(part.columns.indexOf(classKey(classes, u"a"_s))) : -1;
                    if (c < 0 || classColumnHolds(m_kind, classes, row.value(u"g%1"_s.arg(c))))
                        m_sums.add(row, m_entries.at(i).row, sums, wholeTerm(term, i));
                }
            }
        }
    }

    // Rows of a table that hangs on the cards (disposals as b, changes as c: `alias`), tied to a
    // card of the source by its number (column `number` of the row) in its own unit, where the
    // card meets `card` (alias k) and each entry's tests. A row counts once for an entry however
    // many of its cards meet them. One statement: the rows with a mark per distinct test when the
    // entries differ. An entry that counts cards takes `cardQuantity` a row.
    void tied(const QString &table, const QString &alias, const QString &number, const QString &key, const QString &quantity,
              const QString &cardQuantity, const QString &amount, const SqlCondition &where, const SqlCondition &card,
              int sign, Priced priced) const
    {
        const QString term = nextTerm();
        const TiedTests distinct = DistinctTiedTests(m_rules, m_kind, m_entries, priced);
        const QList<SqlCondition> &tests = distinct.tests;
        const QList<bool> &countsCards = distinct.countsCards;
        const QList<int> &testOf = distinct.testOf;
        const QString tie = CardTie(m_rules, m_kind, alias, number);
        const SqlCondition units = m_rules.rules.unitCondition(alias + u".dwbm"_s);
        // the sums of each test, in one row, or one row per unit (its column "un") when each unit
        // is counted apart
        QList<QVariantMap> summed;
        QList<QList<Figures>> sums;
        const QString unitKey = m_rules.byUnit ? u"%1.dwbm as un, "_s.arg(alias) : QString();
        const QString unitGroup = m_rules.byUnit ? u" group by %1.dwbm"_s.arg(alias) : QString();
        // figures that read the card (k) take the rows joined to it
        const bool readsCard = quantity.contains(u"k."_s) || amount.contains(u"k."_s);
        // PostgreSQL looks up the card of each row by its index (offset 0 keeps the look-up from
        // being turned into a hash of every card): the rows a day or a period moves are few beside
        // the cards, and hashing the whole card table for them read it once more per statement
        const QString lookUp = m_rules.cardsByLookUp ? u" offset 0"_s : QString();
        if (tests.size() == 1 && !readsCard) {
            const SqlCondition cardTests = card + tests.first();
            const SqlCondition all =
                where + SqlCondition{u" and exists(select * from %1 k where %2"_s.arg(m_kind.table, tie) + cardTests.text + lookUp
                                         + u")"_s,
                                     cardTests.params}
                + units;
            summed = m_rules.read(u"select %1sum(%2) as q, sum(%3) as m from %4 %5 where 1=1"_s.arg(
                                      unitKey, countsCards.first() ? cardQuantity : quantity, amount, table, alias)
                                      + all.text + unitGroup,
                                  all.params);
            for (const QVariantMap &row : summed)
                sums << QList<Figures>{{row.value(u"q"_s).toDouble(), row.value(u"m"_s).toDouble()}};
        } else {
            QStringList marks, totals;
            SqlCondition all;
            for (int t = 0; t < tests.size(); ++t) {
                marks << u", max(case when %1 then 1 else 0 end) as g%2"_s.arg(predicate(tests.at(t))).arg(t);
                all.params += tests.at(t).params;
                totals << u"sum(case when t.g%1=1 then t.%2 end) as q%1, sum(case when t.g%1=1 then t.m end) as m%1"_s.arg(t).arg(
                    countsCards.at(t) ? u"c"_s : u"q"_s);
            }
            all += where + card + units;
            const QString cards = CardsOfRows(m_rules, m_kind.table, tie);
            const QString rows = u"select %1max(%2) as q, max(%3) as c, max(%4) as m%5 from %6 %7 %8 where 1=1"_s.arg(
                                     m_rules.byUnit ? u"max(%1.dwbm) as un, "_s.arg(alias) : QString(), quantity, cardQuantity,
                                     amount, marks.join(QString()), table, alias, cards)
                + all.text + u" group by %1.%2"_s.arg(alias, key);
            summed = m_rules.read(u"select "_s + (m_rules.byUnit ? u"t.un, "_s : QString()) + totals.join(u", "_s)
                                      + u" from ("_s + rows + u") t"_s + (m_rules.byUnit ? u" group by t.un"_s : QString()),
                                  all.params);
            for (const QVariantMap &row : summed) {
                QList<Figures> &of = sums.emplace_back();
                for (int t = 0; t < tests.size(); ++t)
                    of << Figures{row.value(u"q%1"_s.arg(t)).toDouble(), row.value(u"m%1"_s.arg(t)).toDouble()};
            }
        }
        for (int r = 0; r < summed.size(); ++r)
            for (int i = 0; i < m_entries.size(); ++i) {
                const Figures &f = sums.at(r).at(testOf.at(i));
                m_sums.add(summed.at(r), m_entries.at(i).row, Figures{f.quantity * sign, f.amount * sign},
                           wholeTerm(term, i));
            }
    }

    // Disposal rows (alias b) meeting `when`, with these figures a row.
    void disposals(const QString &quantity, const QString &amount, const SqlCondition &when, const SqlCondition &card,
                   int sign, Priced priced, bool countsCard) const
    {
        const AssetDisposals &d = m_kind.disposals;
        tied(d.table, u"b"_s, d.codeColumn, d.rowKey, quantity, countsCard ? u"1"_s : u"0"_s, amount,
             when + disposalRows(m_kind), card, sign, priced);
    }

    // Change records (alias c) of the source meeting `when`, with these figures a row.
    void changes(const QString &quantity, const QString &amount, const SqlCondition &when, const SqlCondition &card,
                 int sign, Priced priced) const
    {
        tied(u"bdk"_s, u"c"_s, u"code"_s, u"id"_s, quantity, u"0"_s, amount, changeRows(m_kind) + when, card, sign, priced);
    }

    const TermContext &context() const { return m_rules; }

private:
    // Each statement sums one term (or terms alike, read together): its key among the kinds'.
    QString nextTerm() const { return m_kind.key + u'/' + QString::number(m_statements++); }
    // The key of an entry's quantity of the term where its source counts whole pieces; none else.
    QString wholeTerm(const QString &term, int entry) const
    {
        return m_entries.at(entry).classes.wholeCounts ? term + u'/' + QString::number(entry) : QString();
    }

    const TermContext &m_rules;
    const AssetKind &m_kind;
    const QList<Entry> &m_entries;
    Sums &m_sums;
    mutable int m_statements = 0;
};

// The rows' sources of one kind, with the row each adds to.
QList<Entry> entriesOf(const QList<QList<SourceOf>> &rows, const Source &source)
{
    QList<Entry> entries;
    for (int r = 0; r < rows.size(); ++r)
        for (const SourceOf &s : rows.at(r))
            if (s.source == source)
                entries.append({r, s.classes});
    return entries;
}

// The rows' figures, each source of theirs summed by `terms` (given the source, its kind of card
// and the statements of its entries) in the order of the kinds.
template <typename Summing>
Sums sumEachSourceApart(const TermContext &context, const QList<QList<SourceOf>> &rows, Summing terms)
{
    Sums sums{QList<Figures>(rows.size()), {}, context.byUnit};
    // every source a row names must be a described kind
    for (const QList<SourceOf> &row : rows)
        for (const SourceOf &s : row)
            KindOf(s.source);
    for (const AssetKind &kind : AssetKinds::instance().all()) {
        const QList<Entry> entries = entriesOf(rows, kind.key);
        if (!entries.isEmpty())
            terms(kind, Terms(context, kind, entries, sums));
    }
    sums.addWholeTerms();
    return sums;
}

template <typename Summing>
QList<Figures> sumEachSource(const TermContext &context, const QList<QList<SourceOf>> &rows, Summing terms)
{
    return sumEachSourceApart(context, rows, terms).rows;
}

// " and ..." of a change row (c) of the day itself beside its card (k), where the day's changes come
// off its holdings: only a card held at the day's end takes them off, one in use or with a
// disposal row dated after the day; a card disposed of on or before the day is not counted, and
// neither are its changes. The changes after the day follow the rules.
SqlCondition changedOnTheDayHeld(const TermContext &context, const AssetKind &kind, const QString &day)
{
    SqlCondition c{u" and (c.sj>? or k.%1%2"_s.arg(kind.stateColumn, heldStates(kind)), {day}};
    if (kind.hasDisposals()) {
        const AssetDisposals &d = kind.disposals;
        c.text += u" or exists(select * from %1 kd where %2 and kd.optiondate>?"_s.arg(
            d.table, CardTie(context, kind, u"kd"_s, d.codeColumn));
        c.params << day;
        if (!d.kindColumn.isEmpty()) {
            c.text += u" and kd.%1=?"_s.arg(d.kindColumn);
            c.params << d.kindValue;
        }
        c.text += u")"_s;
    }
    c.text += u")"_s;
    return c;
}

// The states a term's test of the card's state lets through (" in ('0','8')", " in ('1')"); none when
// the test is of another form.
QSet<QString> statesOf(const QString &stateTest)
{
    QSet<QString> states;
    if (!stateTest.startsWith(u" in ("_s) && !stateTest.startsWith(u"='"_s))
        return states;
    for (qsizetype at = stateTest.indexOf(QLatin1Char('\'')); at >= 0;) {
        const qsizetype close = stateTest.indexOf(QLatin1Char('\''), at + 1);
        if (close < 0)
            return {};
        states << stateTest.mid(at + 1, close - at - 1);
        at = stateTest.indexOf(QLatin1Char('\''), close + 1);
    }
    return states;
}

// " and ((x) or (y))" of conditions that no row meets two of; the one condition alone.
SqlCondition anyOf(const QList<SqlCondition> &conditions)
{
    if (conditions.size() == 1)
        return conditions.first();
    SqlCondition any;
    QStringList predicates;
    for (const SqlCondition &c : conditions) {
        predicates << u"("_s + predicate(c) + u")"_s;
        any.params += c.params;
    }
    any.text = u" and ("_s + predicates.join(u" or "_s) + u")"_s;
    return any;
}

// The sums of a kind's terms of one kind of sum (and reductions of one part) for the day D or the
// period [S, E], term by term as the rules list them.
void sumTerms(const AssetKind &kind, const Terms &terms, Term::Sum sum, Rules::Taken part, const QString &day,
              const QString &start, const QString &end)
{
    const TermContext &context = terms.context();
    QList<Term> taken;
    for (const Term &t : termsOf(kind))
        if (t.sum == sum && (part == Rules::Taken::All || t.part == part))
            taken << t;
    const auto test = [&](When when, const QString &column) { return dayTest(when, column, day, start, end); };
    const auto cardRows = [&](const Term &t) {
        return SqlCondition{u" and a.%1"_s.arg(kind.stateColumn) + t.state, {}} + test(t.registered, u"a."_s + kind.dateColumn)
            + test(t.disposed, u"a."_s + kind.disposedOn);
    };
    QList<bool> merged(taken.size(), false);
    for (qsizetype i = 0; i < taken.size(); ++i) {
        const Term &t = taken.at(i);
        if (merged.at(i))
            continue;
        // the options of a day's holdings: its own changes off too, what was disposed of after it
        // whatever its price
        const bool held = t.sum == Term::Sum::Held;
        const SqlCondition changed = held && context.changesOfTheDayOut && t.dated == When::AfterDay
            ? SqlCondition{u" and c.sj>=?"_s, {day}}
            : test(t.dated, u"c.sj"_s);
        const Priced disposedPriced = held && context.disposedAtAnyPrice ? Priced::Never : Priced::Always;
        const Priced changedPriced = held && context.disposedAtAnyPrice ? Priced::InUseOnly : Priced::Always;
        SqlCondition card = SqlCondition{u" and k.%1"_s.arg(kind.stateColumn) + t.state, {}}
            + test(t.registered, u"k."_s + kind.dateColumn);
        if (held && context.changesOfTheDayOut && t.rows == Term::Rows::Changes && t.dated == When::AfterDay)
            card += changedOnTheDayHeld(context, kind, day);
        switch (t.rows) {
        case Term::Rows::Cards: {
            // the later terms of cards with the same figures in other states (those disposed of in
            // place after the day beside those in use) are read in the same pass over the table
            QList<SqlCondition> alike{cardRows(t)};
            QSet<QString> states = statesOf(t.state);
            for (qsizetype j = i + 1; !states.isEmpty() && j < taken.size(); ++j) {
                const Term &u = taken.at(j);
                const QSet<QString> other = statesOf(u.state);
                if (u.rows != Term::Rows::Cards || u.quantity != t.quantity || u.amount != t.amount || u.sign != t.sign
                    || other.isEmpty() || states.intersects(other))
                    continue;
                alike << cardRows(u);
                states.unite(other);
                merged[j] = true;
            }
            terms.cards(t.quantity, t.amount, anyOf(alike), t.sign);
            break;
        }
        case Term::Rows::Disposals:
            terms.disposals(t.quantity, t.amount, test(t.dated, u"b.optiondate"_s), card, t.sign, disposedPriced,
                            t.countsCard);
            break;
        case Term::Rows::Changes:
            terms.changes(t.quantity, t.amount, changed, card, t.sign, changedPriced);
            break;
        }
    }
}

// The days that bound consecutive periods: the day before the first, and each period's first and
// last day. A day's position among them tells every test of the terms for every period:
//   -1 none (NULL); 0 on or before the day before; 2i+2 within period i; 2i+1 after the day before
//   period i (or the end of period i-1) and before its start (a text between two days);
//   2n+1 after the last period.
struct PeriodBounds {
    QString dayBefore;
    QStringList starts;
    QStringList ends;

    int periods() const { return int(starts.size()); }

    // The position of the day in a column: an integer expression, its days bound.
    SqlCondition position(const QString &column) const
    {
        SqlCondition p{u"case when %1 is null then -1 when %1<=? then 0"_s.arg(column), {dayBefore}};
        for (int i = 0; i < periods(); ++i) {
            p.text += u" when %1<? then %2 when %1<=? then %3"_s.arg(column).arg(2 * i + 1).arg(2 * i + 2);
            p.params << starts.at(i) << ends.at(i);
        }
        p.text += u" else %1 end"_s.arg(2 * periods() + 1);
        return p;
    }

    // Whether a day at a position meets the test, for the day before the periods (period -1) or
    // for period i.
    static bool meets(When when, int position, int period)
    {
        switch (when) {
        case When::Any:
            return true;
        case When::UpToDay:
            return position == 0;
        case When::AfterDay:
            return position >= 1;
        case When::InPeriod:
            return position == 2 * period + 2;
        case When::BeforePeriod:
            return position >= 0 && position <= 2 * period + 1;
        case When::AfterPeriod:
            return position >= 2 * period + 3;
        case When::UpToEnd:
            return position >= 0 && position <= 2 * period + 2;
        }
        return false;
    }

    // The period a term takes a row at these positions in: -1 for a holding, -2 for none. A term of
    // a period tells its period by the one day it takes within it.
    int periodOf(const Term &t, int registered, int disposed, int dated) const
    {
        int period = -1;
        if (t.sum != Term::Sum::Held) {
            const int p = t.registered == When::InPeriod ? registered : t.disposed == When::InPeriod ? disposed : dated;
            if (p < 2 || p % 2 != 0 || (p - 2) / 2 >= periods())
                return -2;
            period = (p - 2) / 2;
        }
        return meets(t.registered, registered, period) && meets(t.disposed, disposed, period) && meets(t.dated, dated, period)
            ? period
            : -2;
    }
};

// Every term of one kind for consecutive periods in one statement, so that its card table, its
// disposal rows and its change rows are each read once: the cards summed by class (and by the
// positions of their days, or with a test of the days per period in each sum), and each table of
// rows that hang on them (disposals, changes) summed by the positions of the row's day and of its
// card's registration, each row counting once for a test however many of its cards meet it, as
// the terms of one period count it. The terms are those termsOf lists, and each sum goes where
// their tests of the days put it.
class PeriodTerms {
public:
    PeriodTerms(const TermContext &context, const AssetKind &described, const QList<Entry> &entries, const PeriodBounds &bounds,
                Movements &out)
        : m_rules(context), m_kind(described), m_entries(entries), m_bounds(bounds), m_out(out)
    {
        for (const Term &t : termsOf(described))
            m_terms[int(t.rows)] << t;
    }

    void sum()
    {
        // SQLite sums a few periods' cards fastest as it reads them in the order of their holdings
        // index, a test of the days per period in each sum; PostgreSQL, or many periods, group
        // them by the positions of their days
        QList<Branch> branches{m_rules.byUnitFirst && m_bounds.periods() <= 3 ? cardsAsRead() : cardsByPosition()};
        if (!m_terms[int(Term::Rows::Disposals)].isEmpty())
            branches << tied(Term::Rows::Disposals);
        if (!m_terms[int(Term::Rows::Changes)].isEmpty())
            branches << tied(Term::Rows::Changes);
        int width = 0;
        for (const Branch &b : branches)
            width = std::max(width, int(b.sums.size()));
        // one statement: each table named once, the branches' columns alike
        QStringList selects;
        QVariantList params;
        for (int b = 0; b < branches.size(); ++b) {
            const Branch &branch = branches.at(b);
            QStringList columns{u"%1 as b"_s.arg(b), branch.first + u" as p1"_s, branch.second + u" as p2"_s};
            for (int c = 0; c < m_classColumns.size(); ++c)
                columns << (b == 0 ? u"x.g%1"_s.arg(c) : u"null"_s) + u" as g%1"_s.arg(c);
            for (int v = 0; v < width; ++v)
                columns << (v < branch.sums.size() ? branch.sums.at(v) : u"cast(null as double precision)"_s)
                        + u" as v%1"_s.arg(v);
            selects << u"select "_s + columns.join(u", "_s) + u" from ("_s + branch.from.text + u") x"_s
                    + (branch.groups.isEmpty() ? QString() : u" group by "_s + branch.groups.join(u", "_s));
            params += branch.from.params;
        }
        for (const QVariantMap &row : m_rules.read(selects.join(u" union all "_s), params)) {
            const int b = row.value(u"b"_s).toInt();
            QList<Figures> sums;
            for (int v = 0; v + 1 < branches.at(b).sums.size(); v += 2)
                sums << Figures{row.value(u"v%1"_s.arg(v)).toDouble(), row.value(u"v%1"_s.arg(v + 1)).toDouble()};
            branches.at(b).route(row, sums);
        }
        for (const auto &[key, quantity] : m_wholeTerms)
            into(Term::Sum(std::get<0>(key)), std::get<1>(key))[std::get<2>(key)].quantity += WholeCount(quantity);
    }

private:
    struct Branch {
        SqlCondition from;       // the rows of x, with its positions, classes, figures and marks
        QString first, second;   // the positions it groups by (x.p1, x.p2)
        QStringList groups;
        QStringList sums;        // quantity and amount, pair by pair
        std::function<void(const QVariantMap &, const QList<Figures> &)> route;
    };

    // The figures a term of a kind of sum puts its sums into for the period (-1: the holding).
    QList<Figures> &into(Term::Sum sum, int period)
    {
        return sum == Term::Sum::Held ? m_out.opening
            : sum == Term::Sum::Added ? m_out.additions[period]
                                      : m_out.reductions[period];
    }

    // Adds figures times the term's sign to the rows of the entries, where the term puts them; the
    // quantity of an entry that counts whole pieces is kept apart by term (its rows of cards,
    // disposals or changes, and its place among them) until every row of the statement is read.
    void add(const Term &t, Term::Rows rows, int term, int period, const QList<int> &entries, const Figures &f)
    {
        if (period == -2 || (f.quantity == 0 && f.amount == 0))
            return;
        const Figures signed_{f.quantity * t.sign, f.amount * t.sign};
        QList<Figures> &figures = into(t.sum, period);
        for (int i : entries) {
            const int row = m_entries.at(i).row;
            if (!m_entries.at(i).classes.wholeCounts) {
                figures[row] += signed_;
                continue;
            }
            figures[row].amount += signed_.amount;
            m_wholeTerms[{int(t.sum), period, row, int(rows), term, i}] += signed_.quantity;
        }
    }

    // The entries' cards by their distinct tests besides the class column (as Terms::cards parts
    // them), with the class columns (or their first characters) the entries read.
    struct CardPart {
        SqlCondition residual;
        bool countsCards;
        QList<int> entries;
    };
    QList<CardPart> cardParts()
    {
        QList<CardPart> parts;
        for (int i = 0; i < m_entries.size(); ++i) {
            const ClassFilter &classes = m_entries.at(i).classes;
            const SqlCondition residual = residualTests(m_kind, classes, u"a"_s, m_rules.equipmentBase, m_rules.furnitureBase,
                                                        m_rules.furnitureThreshold);
            auto part = std::find_if(parts.begin(), parts.end(), [&](const CardPart &p) {
                return sameCondition(p.residual, residual) && p.countsCards == classes.countsCards;
            });
            if (part == parts.end()) {
                parts.append({residual, classes.countsCards, {}});
                part = parts.end() - 1;
            }
            part->entries << i;
            if (hasClassColumn(m_kind, classes) && !m_classColumns.contains(classKey(classes, u"a"_s)))
                m_classColumns << classKey(classes, u"a"_s);
        }
        return parts;
    }

    // The entries of a part whose classes hold the class values of a row.
    QList<int> entriesOf(const CardPart &part, const QVariantMap &row) const
    {
        QList<int> entries;
        for (int i : part.entries) {
            const ClassFilter &classes = m_entries.at(i).classes;
            const int c = hasClassColumn(m_kind, classes) ? int(m_classColumns.indexOf(classKey(classes, u"a"_s))) : -1;
            if (c < 0 || classColumnHolds(m_kind, classes, row.value(u"g%1"_s.arg(c))))
                entries << i;
        }
        return entries;
    }

    // The cards (alias a) grouped by class and by the positions of their days (the engine hashes
    // or sorts them into the groups), a sum per term and per part.
    Branch cardsByPosition()
    {
        const QList<CardPart> parts = cardParts();
        const QList<Term> &terms = m_terms[int(Term::Rows::Cards)];
        const bool inPlace = disposedInPlace(m_kind);
        Branch branch;
        const SqlCondition registered = m_bounds.position(u"a."_s + m_kind.dateColumn);
        SqlCondition from{u"select "_s + registered.text + u" as p1, "_s, registered.params};
        if (inPlace)
            from += SqlCondition{m_bounds.position(u"a."_s + m_kind.disposedOn).text + u" as p2, "_s,
                                 m_bounds.position(u"a."_s + m_kind.disposedOn).params};
        else
            from.text += u"-1 as p2, "_s;
        for (int c = 0; c < m_classColumns.size(); ++c)
            from.text += u"%1 as g%2, "_s.arg(m_classColumns.at(c)).arg(c);
        from.text += u"a.%1 as st"_s.arg(m_kind.stateColumn);
        QStringList figures;
        for (const Term &t : terms)
            for (const QString &f : {t.quantity, t.amount})
                if (!figures.contains(f)) {
                    from.text += u", %1 as f%2"_s.arg(f).arg(figures.size());
                    figures << f;
                }
        if (parts.size() > 1)
            for (int p = 0; p < parts.size(); ++p) {
                from.text += u", case when %1 then 1 else 0 end as r%2"_s.arg(predicate(parts.at(p).residual)).arg(p);
                from.params += parts.at(p).residual.params;
            }
        SqlCondition where{u" and a.%1"_s.arg(m_kind.stateColumn) + countedStates(m_kind), {}};
        if (parts.size() == 1)
            where += parts.first().residual;
        where += m_rules.rules.unitCondition(u"a."_s + m_kind.unitColumn);
        from += SqlCondition{u" from %1 a where 1=1"_s.arg(m_kind.table) + where.text, where.params};
        branch.from = from;
        branch.first = u"x.p1"_s;
        branch.second = u"x.p2"_s;
        branch.groups << u"x.p1"_s << u"x.p2"_s;
        for (int c = 0; c < m_classColumns.size(); ++c)
            branch.groups << u"x.g%1"_s.arg(c);
        // per part and term: its quantity and amount
        for (int p = 0; p < parts.size(); ++p)
            for (const Term &t : terms) {
                const QString when = u"x.st"_s + t.state + (parts.size() > 1 ? u" and x.r%1=1"_s.arg(p) : QString());
                const QString quantity = parts.at(p).countsCards ? u"1"_s : u"x.f%1"_s.arg(figures.indexOf(t.quantity));
                branch.sums << u"sum(case when %1 then %2 end)"_s.arg(when, quantity)
                            << u"sum(case when %1 then x.f%2 end)"_s.arg(when).arg(figures.indexOf(t.amount));
            }
        branch.route = [this, parts, terms](const QVariantMap &row, const QList<Figures> &sums) {
            const int registeredAt = row.value(u"p1"_s).toInt(), disposedAt = row.value(u"p2"_s).toInt();
            for (int p = 0; p < parts.size(); ++p) {
                const QList<int> entries = entriesOf(parts.at(p), row);
                for (int t = 0; t < terms.size(); ++t)
                    add(terms.at(t), Term::Rows::Cards, t, m_bounds.periodOf(terms.at(t), registeredAt, disposedAt, -1),
                        entries, sums.at(p * terms.size() + t));
            }
        };
        return branch;
    }

    // The cards (alias a): one group per class, a sum per distinct test of the entries besides the
    // class column (as Terms::cards parts them), per term and per day or period it is taken for,
    // each with the term's own tests of the card's days, so the cards are summed as they are read.
    Branch cardsAsRead()
    {
        const QList<CardPart> parts = cardParts();
        // per part, term and the day or each period the term is taken for: its quantity and amount
        struct Sum {
            int part;
            int term;
            int period;
        };
        const QList<Term> &terms = m_terms[int(Term::Rows::Cards)];
        QList<Sum> sums;
        SqlCondition from{u"select "_s, {}};
        QStringList keys, outer;
        for (int c = 0; c < m_classColumns.size(); ++c) {
            from.text += u"%1 as g%2, "_s.arg(m_classColumns.at(c)).arg(c);
            keys << m_classColumns.at(c);
            outer << u"x.g%1"_s.arg(c);
        }
        Branch branch;
        for (int p = 0; p < parts.size(); ++p)
            for (int t = 0; t < terms.size(); ++t) {
                const Term &term = terms.at(t);
                const bool held = term.sum == Term::Sum::Held;
                for (int period = held ? -1 : 0; period < (held ? 0 : m_bounds.periods()); ++period) {
                    const QString start = period < 0 ? QString() : m_bounds.starts.at(period);
                    const QString end = period < 0 ? QString() : m_bounds.ends.at(period);
                    const auto test = [&](When when, const QString &column) {
                        return dayTest(when, u"a."_s + column, m_bounds.dayBefore, start, end);
                    };
                    SqlCondition when = SqlCondition{u" and a.%1"_s.arg(m_kind.stateColumn) + term.state, {}}
                        + test(term.registered, m_kind.dateColumn) + test(term.disposed, m_kind.disposedOn);
                    if (parts.size() > 1)
                        when += parts.at(p).residual;
                    for (const QString &figure : {parts.at(p).countsCards ? u"1"_s : term.quantity, term.amount}) {
                        const int v = int(branch.sums.size());
                        from.text += (v > 0 ? u", "_s : QString()) + u"sum(case when %1 then %2 end) as v%3"_s.arg(predicate(when), figure).arg(v);
                        from.params += when.params;
                        branch.sums << u"sum(x.v%1)"_s.arg(v);
                    }
                    sums.append({p, t, period});
                }
            }
        SqlCondition where{u" and a.%1"_s.arg(m_kind.stateColumn) + countedStates(m_kind), {}};
        if (parts.size() == 1)
            where += parts.first().residual;
        where += m_rules.rules.unitCondition(u"a."_s + m_kind.unitColumn);
        from += SqlCondition{u" from %1 a where 1=1"_s.arg(m_kind.table) + where.text, where.params};
        // by unit and class first where the engine reads the cards in that order (SQLite, by their
        // holdings index: summed without sorting them)
        QStringList grouped = keys;
        if (m_rules.byUnitFirst)
            grouped.prepend(u"a."_s + m_kind.unitColumn);
        if (!grouped.isEmpty())
            from.text += u" group by "_s + grouped.join(QLatin1Char(','));
        branch.from = from;
        branch.first = branch.second = u"-1"_s;
        branch.groups = outer;
        branch.route = [this, parts, terms, sums](const QVariantMap &row, const QList<Figures> &figures) {
            QList<QList<int>> entries;
            for (const CardPart &part : parts)
                entries << entriesOf(part, row);
            for (int s = 0; s < sums.size(); ++s)
                add(terms.at(sums.at(s).term), Term::Rows::Cards, sums.at(s).term, sums.at(s).period,
                    entries.at(sums.at(s).part), figures.at(s));
        };
        return branch;
    }

    // The rows of a table that hangs on the cards (disposals as b, changes as c), tied to a card of
    // the source by its number in its own unit (as Terms::tied ties them). A row is grouped with
    // the positions of its day and of its cards' registration; the tests of the entries mark which
    // of its cards meet them, and a row counts once per position of its cards where a term asks
    // for the card's registration at a day or within a period, else once at the first position of
    // the cards that meet the test (the first known day where the term asks for one before the
    // period).
    Branch tied(Term::Rows rows)
    {
        const bool disposals = rows == Term::Rows::Disposals;
        const QString alias = disposals ? u"b"_s : u"c"_s;
        const AssetDisposals &d = m_kind.disposals;
        const QString table = disposals ? d.table : u"bdk"_s;
        const QString number = disposals ? d.codeColumn : u"code"_s;
        const QString key = disposals ? d.rowKey : u"id"_s;
        const QString cardQuantity = disposals ? u"1"_s : u"0"_s;
        const QString day = disposals ? u"b.optiondate"_s : u"c.sj"_s;
        const SqlCondition own = disposals ? disposalRows(m_kind) : changeRows(m_kind);
        const QList<Term> &terms = m_terms[int(rows)];

        const TiedTests distinct = DistinctTiedTests(m_rules, m_kind, m_entries);
        const QList<SqlCondition> &tests = distinct.tests;
        const QList<bool> &countsCards = distinct.countsCards;
        const QList<int> &testOf = distinct.testOf;
        const QString tie = CardTie(m_rules, m_kind, alias, number);

        // a row with a card: its key, positions, figures and the tests its card meets
        const SqlCondition dated = m_bounds.position(day), registered = m_bounds.position(u"k."_s + m_kind.dateColumn);
        SqlCondition pairs{u"select %1.%2 as r, "_s.arg(alias, key) + dated.text + u" as pj, "_s + registered.text + u" as pr"_s,
                           dated.params + registered.params};
        QStringList figures;
        for (const Term &t : terms)
            for (const QString &f : {t.quantity, t.amount})
                if (!figures.contains(f)) {
                    pairs.text += u", %1 as f%2"_s.arg(f).arg(figures.size());
                    figures << f;
                }
        for (int t = 0; t < tests.size(); ++t) {
            pairs.text += u", case when %1 then 1 else 0 end as g%2"_s.arg(predicate(tests.at(t))).arg(t);
            pairs.params += tests.at(t).params;
        }
        SqlCondition where = own + SqlCondition{u" and k.%1"_s.arg(m_kind.stateColumn) + countedStates(m_kind), {}}
            + m_rules.rules.unitCondition(alias + u".dwbm"_s);
        // only rows dated after the day before the periods move anything, or those of cards
        // registered after it where a term takes a row of any earlier day: the older rows, most
        // of the table after a few years, are not tied to their cards
        const auto after = [](When when) {
            return when == When::AfterDay || when == When::InPeriod || when == When::AfterPeriod;
        };
        bool byDay = true, byCard = true;
        for (const Term &t : terms) {
            byDay = byDay && after(t.dated);
            byCard = byCard && (after(t.dated) || after(t.registered));
        }
        if (byDay)
            where += SqlCondition{u" and %1>?"_s.arg(day), {m_bounds.dayBefore}};
        else if (byCard)
            where += SqlCondition{u" and (%1>? or k.%2>?)"_s.arg(day, m_kind.dateColumn), {m_bounds.dayBefore, m_bounds.dayBefore}};
        const QString cards = CardsOfRows(m_rules, m_kind.table, tie);
        pairs += SqlCondition{u" from %1 %2 %3 where 1=1"_s.arg(table, alias, cards) + where.text, where.params};
        // a row at a position of its cards: once, whichever of them meet a test
        QStringList grouped{u"y.r"_s, u"y.pr"_s, u"max(y.pj) as pj"_s};
        for (int f = 0; f < figures.size(); ++f)
            grouped << u"max(y.f%1) as f%1"_s.arg(f);
        for (int t = 0; t < tests.size(); ++t)
            grouped << u"max(y.g%1) as g%1"_s.arg(t);
        const QString positions =
            u"select "_s + grouped.join(u", "_s) + u" from ("_s + pairs.text + u") y group by y.r, y.pr"_s;
        // the first position of a row's cards that meet each test, and the first known one, where
        // a term counts a row once
        const auto asks = [&terms](When registered) {
            return std::any_of(terms.begin(), terms.end(), [registered](const Term &t) { return t.registered == registered; });
        };
        QStringList firsts{u"z.*"_s};
        for (int t = 0; t < tests.size(); ++t) {
            if (asks(When::Any))
                firsts << u"min(case when z.g%1=1 then z.pr end) over (partition by z.r) as a%1"_s.arg(t);
            if (asks(When::BeforePeriod) || asks(When::UpToEnd))
                firsts << u"min(case when z.g%1=1 and z.pr>=0 then z.pr end) over (partition by z.r) as n%1"_s.arg(t);
        }
        Branch branch;
        branch.from = {u"select "_s + firsts.join(u", "_s) + u" from ("_s + positions + u") z"_s, pairs.params};
        branch.first = u"x.pr"_s;
        branch.second = u"x.pj"_s;
        branch.groups << u"x.pr"_s << u"x.pj"_s;
        // per test and term: its quantity and amount, counted at every position of the cards, at
        // the first, or at the first known one
        const auto once = [](const Term &t, int test) {
            switch (t.registered) {
            case When::Any:
                return u" and x.pr=x.a%1"_s.arg(test);
            case When::BeforePeriod:
            case When::UpToEnd:
                return u" and x.pr=x.n%1"_s.arg(test);
            default:
                return QString();
            }
        };
        for (int t = 0; t < tests.size(); ++t)
            for (const Term &term : terms) {
                const QString when = u"x.g%1=1"_s.arg(t) + once(term, t);
                const QString quantity = countsCards.at(t) ? (term.countsCard ? cardQuantity : u"0"_s)
                                                           : u"x.f%1"_s.arg(figures.indexOf(term.quantity));
                branch.sums << u"sum(case when %1 then %2 end)"_s.arg(when, quantity)
                            << u"sum(case when %1 then x.f%2 end)"_s.arg(when).arg(figures.indexOf(term.amount));
            }
        branch.route = [this, rows, terms, testOf, count = int(tests.size())](const QVariantMap &row,
                                                                             const QList<Figures> &sums) {
            const int registeredAt = row.value(u"p1"_s).toInt(), datedAt = row.value(u"p2"_s).toInt();
            for (int t = 0; t < count; ++t) {
                QList<int> entries;
                for (int i = 0; i < testOf.size(); ++i)
                    if (testOf.at(i) == t)
                        entries << i;
                for (int j = 0; j < terms.size(); ++j)
                    add(terms.at(j), rows, j, m_bounds.periodOf(terms.at(j), registeredAt, -1, datedAt), entries,
                        sums.at(t * terms.size() + j));
            }
        };
        return branch;
    }

    const TermContext &m_rules;
    const AssetKind &m_kind;
    const QList<Entry> &m_entries;
    const PeriodBounds &m_bounds;
    Movements &m_out;
    QList<Term> m_terms[3];
    QStringList m_classColumns;   // the class keys of the cards (alias a)
    // the quantities of the entries that count whole pieces, by sum, period, row, term (its rows
    // and its place among their terms) and entry
    std::map<std::tuple<int, int, int, int, int, int>, double> m_wholeTerms;
};

}  // namespace

QList<Figures> Rules::heldAtEach(const QList<QList<SourceOf>> &rows, const QString &date) const
{
    TermContext context{*this, m_equipmentBase, m_furnitureBase, m_options.furnitureThreshold,
                        [this](const QString &sql, const QVariantList &params) { return read(sql, params); },
                        m_db.engine() == db::Engine::SQLite, m_db.engine() != db::Engine::SQLite};
    context.changesOfTheDayOut = m_options.changesOfTheDayOut;
    context.disposedAtAnyPrice = m_options.disposedAtAnyPrice;
    return sumEachSource(context, rows, [&](const AssetKind &kind, const Terms &terms) {
        sumTerms(kind, terms, Term::Sum::Held, Taken::All, date, {}, {});
    });
}

QHash<QString, QList<Figures>> Rules::heldAtEachByUnit(const QList<QList<SourceOf>> &rows, const QString &date) const
{
    TermContext context{*this, m_equipmentBase, m_furnitureBase, m_options.furnitureThreshold,
                        [this](const QString &sql, const QVariantList &params) { return read(sql, params); },
                        m_db.engine() == db::Engine::SQLite, m_db.engine() != db::Engine::SQLite};
    context.byUnit = true;
    context.changesOfTheDayOut = m_options.changesOfTheDayOut;
    context.disposedAtAnyPrice = m_options.disposedAtAnyPrice;
    return sumEachSourceApart(context, rows, [&](const AssetKind &kind, const Terms &terms) {
               sumTerms(kind, terms, Term::Sum::Held, Taken::All, date, {}, {});
           }).units;
}

QList<Figures> Rules::heldAtStartEach(const QList<QList<SourceOf>> &rows, const QString &date) const
{
    return heldAtEach(rows, DayBefore(date));
}

QList<Figures> Rules::additionsEach(const QList<QList<SourceOf>> &rows, const QString &start, const QString &end) const
{
    return sumEachSource(TermContext{*this, m_equipmentBase, m_furnitureBase, m_options.furnitureThreshold,
                                      [this](const QString &sql, const QVariantList &params) { return read(sql, params); },
                                      m_db.engine() == db::Engine::SQLite, m_db.engine() != db::Engine::SQLite}, rows, [&](const AssetKind &kind, const Terms &terms) {
        sumTerms(kind, terms, Term::Sum::Added, Taken::All, {}, start, end);
    });
}

QList<Figures> Rules::reductionsEach(const QList<QList<SourceOf>> &rows, const QString &start, const QString &end,
                                     Taken part) const
{
    return sumEachSource(TermContext{*this, m_equipmentBase, m_furnitureBase, m_options.furnitureThreshold,
                                      [this](const QString &sql, const QVariantList &params) { return read(sql, params); },
                                      m_db.engine() == db::Engine::SQLite, m_db.engine() != db::Engine::SQLite}, rows, [&](const AssetKind &kind, const Terms &terms) {
        sumTerms(kind, terms, Term::Sum::Taken, part, {}, start, end);
    });
}

Movements Rules::movementsEach(const QList<QList<SourceOf>> &rows, const QStringList &starts, const QString &end) const
{
    QDate previous;
    for (const QString &start : starts) {
        const QDate day = QDate::fromString(start, Qt::ISODate);
        if (!day.isValid() || (previous.isValid() && day <= previous))
            throw std::invalid_argument("movementsEach: the periods' starts must be days in increasing order");
        previous = day;
    }
    if (starts.isEmpty() || !QDate::fromString(end, Qt::ISODate).isValid())
        throw std::invalid_argument("movementsEach: the periods need a start and an end day");
    if (m_options.changesOfTheDayOut || m_options.disposedAtAnyPrice)
        throw std::invalid_argument("movementsEach: the options of a day's holdings break the periods' identity");
    // the periods' bounds; a last period that ends before it starts moves nothing
    PeriodBounds bounds{DayBefore(starts.first()), starts, {}};
    for (int i = 1; i < starts.size(); ++i)
        bounds.ends << DayBefore(starts.at(i));
    const bool lastEmpty = end < starts.constLast();
    if (lastEmpty)
        bounds.starts.removeLast();
    else
        bounds.ends << end;
    Movements out;
    out.opening = QList<Figures>(rows.size());
    out.additions = QList<QList<Figures>>(starts.size(), QList<Figures>(rows.size()));
    out.reductions = out.additions;
    for (const QList<SourceOf> &row : rows)
        for (const SourceOf &s : row)
            KindOf(s.source);
    // SQLite seeks a single period's cards by their dates faster than it reads a kind whole, so one
    // period there takes the terms one by one (the same figures)
    if (m_db.engine() == db::Engine::SQLite && starts.size() == 1 && !lastEmpty) {
        out.opening = heldAtEach(rows, bounds.dayBefore);
        out.additions.first() = additionsEach(rows, starts.first(), end);
        out.reductions.first() = reductionsEach(rows, starts.first(), end);
        return out;
    }
    const TermContext terms{*this, m_equipmentBase, m_furnitureBase, m_options.furnitureThreshold,
                                      [this](const QString &sql, const QVariantList &params) { return read(sql, params); },
                                      m_db.engine() == db::Engine::SQLite, m_db.engine() != db::Engine::SQLite};
    for (const AssetKind &kind : AssetKinds::instance().all()) {
        const QList<Entry> entries = entriesOf(rows, kind.key);
        if (!entries.isEmpty())
            PeriodTerms(terms, kind, entries, bounds, out).sum();
    }
    return out;
}

QList<Figures> Movements::closing(int period) const
{
    QList<Figures> held = opening;
    for (int p = 0; p <= period && p < additions.size(); ++p)
        for (int r = 0; r < held.size(); ++r) {
            held[r] += additions.at(p).value(r);
            held[r] -= reductions.at(p).value(r);
        }
    return held;
}

Figures Rules::heldAt(const SourceOf &source, const QString &date) const
{
    return heldAtEach(QList<QList<SourceOf>>{QList<SourceOf>{source}}, date).constFirst();
}

Figures Rules::heldAtStart(const SourceOf &source, const QString &date) const
{
    return heldAt(source, DayBefore(date));
}

Figures Rules::additions(const SourceOf &source, const QString &start, const QString &end) const
{
    return additionsEach(QList<QList<SourceOf>>{QList<SourceOf>{source}}, start, end).constFirst();
}

Figures Rules::reductions(const SourceOf &source, const QString &start, const QString &end, Taken part) const
{
    return reductionsEach(QList<QList<SourceOf>>{QList<SourceOf>{source}}, start, end, part).constFirst();
}

Figures Rules::heldAt(const QList<SourceOf> &sources, const QString &date) const
{
    return heldAtEach(QList<QList<SourceOf>>{sources}, date).constFirst();
}

Figures Rules::heldAtStart(const QList<SourceOf> &sources, const QString &date) const
{
    return heldAt(sources, DayBefore(date));
}

Figures Rules::additions(const QList<SourceOf> &sources, const QString &start, const QString &end) const
{
    return additionsEach(QList<QList<SourceOf>>{sources}, start, end).constFirst();
}

Figures Rules::reductions(const QList<SourceOf> &sources, const QString &start, const QString &end, Taken taken) const
{
    return reductionsEach(QList<QList<SourceOf>>{sources}, start, end, taken).constFirst();
}

}  // namespace quorin::statistics
