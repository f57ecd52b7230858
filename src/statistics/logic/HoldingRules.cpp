#include "statistics/logic/HoldingRules.h"

#include <QDate>
#include <algorithm>
#include <functional>

#include "core/data/AssetKinds.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"

using namespace Qt::StringLiterals;

namespace quorin::statistics {

namespace {

// The states a card is counted in besides in use: disposed since (its disposal rows tell when).
const QString kCountedStates = u" in ('0','1')"_s;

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
    return !kind.hasDisposals() && !disposedInPlace(kind) ? u"='0'"_s : kCountedStates;
}

// The kind has a class column the statistic's class filters read (equipment and accessories).
bool classified(const AssetKind &kind)
{
    return !kind.elevenClassColumn.isEmpty();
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
    const AssetDisposals &d = kind.disposals;
    if (!kind.hasDisposals())
        return c;
    QString own = u"l.%1=%2%3 and l.dwbm=%2%4"_s.arg(d.codeColumn, a, kind.codeColumn, kind.unitColumn);
    QVariantList ownParams;
    if (!d.kindColumn.isEmpty()) {
        own += u" and l.%1=?"_s.arg(d.kindColumn);
        ownParams << d.kindValue;
    }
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

Rules::Rules(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units)
    : m_db(db), m_scope(scope), m_everyUnit(units.kind == UnitChoice::Kind::Every), m_withUnstamped(units.withUnstamped)
{
    const Thresholds thresholds = ReadThresholds(db);
    m_equipmentBase = thresholds.equipment;
    m_furnitureBase = thresholds.furniture;
    // The units counted, read once: the operator's selection (or the list given) as it is now,
    // within the scope, less the units the operator is barred from now. Every statement then
    // names them, so no row asks the selection or the rights again.
    QStringList chosen = units.codes;
    if (units.kind == UnitChoice::Kind::Selected) {
        chosen.clear();
        for (const QVariantMap &row : db.rows(u"select lsh from lsh where djh=?"_s, {SqlText(session.CurUserID)}))
            chosen << row.value(u"lsh"_s).toString().trimmed();
    }
    const QStringList barred = BarredUnitCodes(db, session.CurUserID);
    for (const QString &code : scope.within(chosen))
        if (!barred.contains(code))
            m_codes << code;
}

Rules::Rules(const db::Database &db, const UnitScope &scope, const UnitChoice &units) : Rules(db, Session{}, scope, units)
{
}

SqlCondition Rules::unitCondition(const QString &column) const
{
    // every unit of the scope: the scope's own condition (barred units left out as they are now)
    if (m_everyUnit && m_withUnstamped)
        return m_scope.conditionWithUnstamped(column);
    if (m_everyUnit)
        return m_scope.condition(column);
    return InListCondition(column, m_codes);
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

// The tests of a card row of the source besides its dates and its class column: the threshold,
// the national code and the condition.
SqlCondition residualTests(const AssetKind &kind, const ClassFilter &classes, const QString &alias, double equipmentBase,
                           double furnitureBase, bool furnitureThreshold)
{
    SqlCondition c;
    if (kind.threshold == ThresholdKind::Equipment && !classes.withoutThreshold)
        c += SqlCondition{u" and %1.%2>=?"_s.arg(alias, kind.thresholdColumn), {equipmentBase}};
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

// The test of the class column: its codes, or (other) every code but these, an empty or missing
// class included.
SqlCondition classColumnTest(const AssetKind &spec, const ClassFilter &classes, const QString &alias)
{
    if (!hasClassColumn(spec, classes))
        return {};
    const QString column = alias + QLatin1Char('.') + classes.column;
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
bool classColumnHolds(const AssetKind &spec, const ClassFilter &classes, const QVariant &value)
{
    if (!hasClassColumn(spec, classes))
        return true;
    if (classes.other)
        return !classes.codes.contains(value.isNull() ? QString() : value.toString());
    return !value.isNull() && classes.codes.contains(value.toString());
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
};

// The statements of the terms of one source for the entries of several rows, each adding its
// sums (times a sign) to the rows' figures.
class Terms {
public:
    Terms(const TermContext &context, const AssetKind &spec, const QList<Entry> &entries, QList<Figures> &figures)
        : m_rules(context), m_spec(spec), m_entries(entries), m_figures(figures)
    {
    }

    // Cards of the source (alias a) meeting `where` and each entry's tests: one statement per
    // distinct test of the entries besides the class column, the sums grouped by the class
    // columns and given to every entry whose classes hold the group's values.
    void cards(const QString &quantity, const QString &amount, const SqlCondition &where, int sign) const
    {
        struct Part {
            SqlCondition residual;
            bool countsCards;
            QList<int> entries;
            QStringList columns;
        };
        QList<Part> parts;
        for (int i = 0; i < m_entries.size(); ++i) {
            const ClassFilter &classes = m_entries.at(i).classes;
            const SqlCondition residual = residualTests(m_spec, classes, u"a"_s, m_rules.equipmentBase,
                                                        m_rules.furnitureBase, m_rules.furnitureThreshold);
            auto part = std::find_if(parts.begin(), parts.end(), [&](const Part &p) {
                return sameCondition(p.residual, residual) && p.countsCards == classes.countsCards;
            });
            if (part == parts.end()) {
                parts.append({residual, classes.countsCards, {}, {}});
                part = parts.end() - 1;
            }
            part->entries << i;
            if (hasClassColumn(m_spec, classes) && !part->columns.contains(classes.column))
                part->columns << classes.column;
        }
        for (const Part &part : parts) {
            QStringList keys, grouped, outer;
            for (int c = 0; c < part.columns.size(); ++c) {
                keys << u"a.%1 as g%2, "_s.arg(part.columns.at(c)).arg(c);
                grouped << u"a."_s + part.columns.at(c);
                outer << u"g%1"_s.arg(c);
            }
            const SqlCondition all = where + part.residual + m_rules.rules.unitCondition(u"a."_s + m_spec.unitColumn);
            QString sql = u"select %1sum(%2) as q, sum(%3) as m from %4 a where 1=1"_s.arg(
                              keys.join(QString()), part.countsCards ? u"1"_s : quantity, amount, m_spec.table)
                + all.text;
            // by unit and class first: the cards' holdings index gives them in that order, so
            // the engine sums them without sorting the cards
            if (!grouped.isEmpty() && m_rules.byUnitFirst)
                sql = u"select %1, sum(q) as q, sum(m) as m from ("_s.arg(outer.join(QLatin1Char(','))) + sql + u" group by a."_s + m_spec.unitColumn + u", "_s
                    + grouped.join(QLatin1Char(',')) + u") u group by "_s + outer.join(QLatin1Char(','));
            else if (!grouped.isEmpty())
                sql += u" group by "_s + grouped.join(QLatin1Char(','));
            for (const QVariantMap &row : m_rules.read(sql, all.params)) {
                const Figures sums{row.value(u"q"_s).toDouble() * sign, row.value(u"m"_s).toDouble() * sign};
                for (int i : part.entries) {
                    const ClassFilter &classes = m_entries.at(i).classes;
                    const int c = hasClassColumn(m_spec, classes) ? int(part.columns.indexOf(classes.column)) : -1;
                    if (c < 0 || classColumnHolds(m_spec, classes, row.value(u"g%1"_s.arg(c))))
                        m_figures[m_entries.at(i).row] += sums;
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
              int sign) const
    {
        QList<SqlCondition> tests;
        QList<bool> countsCards;
        QList<int> testOf;
        for (const Entry &e : m_entries) {
            const SqlCondition t = residualTests(m_spec, e.classes, u"k"_s, m_rules.equipmentBase, m_rules.furnitureBase,
                                                 m_rules.furnitureThreshold)
                + classColumnTest(m_spec, e.classes, u"k"_s);
            int found = 0;
            while (found < tests.size()
                   && !(sameCondition(tests.at(found), t) && countsCards.at(found) == e.classes.countsCards))
                ++found;
            if (found == tests.size()) {
                tests << t;
                countsCards << e.classes.countsCards;
            }
            testOf << found;
        }
        const QString tie = m_rules.rules.countsUnstamped()
            ? u"k.%1=%2.%3 and coalesce(k.%4,'')=coalesce(%2.dwbm,'')"_s.arg(m_spec.codeColumn, alias, number, m_spec.unitColumn)
            : u"k.%1=%2.%3 and k.%4=%2.dwbm"_s.arg(m_spec.codeColumn, alias, number, m_spec.unitColumn);
        const SqlCondition units = m_rules.rules.unitCondition(alias + u".dwbm"_s);
        QList<Figures> sums(tests.size());
        if (tests.size() == 1) {
            const SqlCondition cardTests = card + tests.first();
            const SqlCondition all =
                where + SqlCondition{u" and exists(select * from %1 k where %2"_s.arg(m_spec.table, tie) + cardTests.text + u")"_s,
                                     cardTests.params}
                + units;
            const QVariantMap row =
                m_rules
                    .read(u"select sum(%1) as q, sum(%2) as m from %3 %4 where 1=1"_s.arg(
                              countsCards.first() ? cardQuantity : quantity, amount, table, alias)
                              + all.text,
                          all.params)
                    .value(0);
            sums[0] = {row.value(u"q"_s).toDouble(), row.value(u"m"_s).toDouble()};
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
            const QString rows = u"select max(%1) as q, max(%2) as c, max(%3) as m%4 from %5 %6 join %7 k on %8 where 1=1"_s.arg(
                                     quantity, cardQuantity, amount, marks.join(QString()), table, alias, m_spec.table, tie)
                + all.text + u" group by %1.%2"_s.arg(alias, key);
            const QVariantMap row =
                m_rules.read(u"select "_s + totals.join(u", "_s) + u" from ("_s + rows + u") t"_s, all.params).value(0);
            for (int t = 0; t < tests.size(); ++t)
                sums[t] = {row.value(u"q%1"_s.arg(t)).toDouble(), row.value(u"m%1"_s.arg(t)).toDouble()};
        }
        for (int i = 0; i < m_entries.size(); ++i) {
            const Figures &f = sums.at(testOf.at(i));
            m_figures[m_entries.at(i).row] += Figures{f.quantity * sign, f.amount * sign};
        }
    }

    // Disposal rows (alias b) meeting `where`.
    void disposals(const SqlCondition &where, const SqlCondition &card, int sign) const
    {
        const AssetDisposals &d = m_spec.disposals;
        SqlCondition own = where;
        if (!d.kindColumn.isEmpty())
            own += SqlCondition{u" and b.%1=?"_s.arg(d.kindColumn), {d.kindValue}};
        tied(d.table, u"b"_s, d.codeColumn, d.rowKey, figure(u"b"_s, d.count), u"1"_s, figure(u"b"_s, d.value), own, card,
             sign);
    }

    // Change records (alias c) of the source meeting `when`, with these figures a row.
    void changes(const QString &quantity, const QString &amount, const QString &when, const QVariantList &whenParams,
                 const SqlCondition &card, int sign) const
    {
        const SqlCondition where{u" and c.type=? and c.classify='调整'"_s + when, QVariantList{m_spec.changeKind} + whenParams};
        tied(u"bdk"_s, u"c"_s, u"code"_s, u"id"_s, quantity, u"0"_s, amount, where, card, sign);
    }

    // The card's state counted ("0", "1") and its registration date.
    SqlCondition countedCard(const QString &dates, const QVariantList &params) const
    {
        return {u" and k.%1"_s.arg(m_spec.stateColumn) + kCountedStates + dates, params};
    }

    static QString figure(const QString &alias, const QString &column)
    {
        return column.isEmpty() ? u"0"_s : alias + QLatin1Char('.') + column;
    }

private:
    const TermContext &m_rules;
    const AssetKind &m_spec;
    const QList<Entry> &m_entries;
    QList<Figures> &m_figures;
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

// The per-row expressions of the part of a change record that raises (up) or lowers (down) a
// period's figures, a lowering as positive figures: quantity and amount.
std::pair<QString, QString> movement(const AssetKind &spec, bool up)
{
    const QString amount = u"coalesce(c.total,0)"_s;
    const QString cmp = up ? u">"_s : u"<"_s;
    const QString sign = up ? QString() : u"-"_s;
    switch (spec.split) {
    case ChangeSplit::ByAmount:
        return {u"0"_s, u"case when %1%2 0 then %3%1 else 0 end"_s.arg(amount, cmp, sign)};
    case ChangeSplit::ByRow: {
        const QString quantity = u"coalesce(c.%1,0)"_s.arg(spec.changeCount);
        const QString moves = u"(%1%2 0 or (%1=0 and %3%2 0))"_s.arg(amount, cmp, quantity);
        return {u"case when %1 then %2%3 else 0 end"_s.arg(moves, sign, quantity),
                u"case when %1 then %2%3 else 0 end"_s.arg(moves, sign, amount)};
    }
    case ChangeSplit::EachFigure:
        break;
    }
    const QString quantity = u"coalesce(c.%1,0)"_s.arg(spec.changeCount);
    return {u"case when %1%2 0 then %3%1 else 0 end"_s.arg(quantity, cmp, sign),
            u"case when %1%2 0 then %3%1 else 0 end"_s.arg(amount, cmp, sign)};
}

// The rows' figures, each source of theirs summed by `terms` (given the source, its kind of card
// and the statements of its entries) in the order of the kinds.
template <typename Summing>
QList<Figures> sumEachSource(const TermContext &context, const QList<QList<SourceOf>> &rows, Summing terms)
{
    QList<Figures> figures(rows.size());
    // every source a row names must be a described kind
    for (const QList<SourceOf> &row : rows)
        for (const SourceOf &s : row)
            KindOf(s.source);
    for (const AssetKind &kind : AssetKinds::instance().all()) {
        const QList<Entry> entries = entriesOf(rows, kind.key);
        if (!entries.isEmpty())
            terms(kind, Terms(context, kind, entries, figures));
    }
    return figures;
}

}  // namespace

QList<Figures> Rules::heldAtEach(const QList<QList<SourceOf>> &rows, const QString &date) const
{
    const TermContext context{*this, m_equipmentBase, m_furnitureBase, m_furnitureThreshold,
                              [this](const QString &sql, const QVariantList &params) { return read(sql, params); },
                              m_db.engine() == db::Engine::SQLite};
    return sumEachSource(context, rows, [&](const AssetKind &kind, const Terms &terms) {
        const QString &registeredOn = kind.dateColumn;
        // in use, registered on or before the day
        terms.cards(Terms::figure(u"a"_s, kind.count), Terms::figure(u"a"_s, kind.value),
                    {u" and a.%1='0' and a.%2<=?"_s.arg(kind.stateColumn, registeredOn), {date}}, 1);
        if (disposedInPlace(kind)) {
            // disposed of after the day
            terms.cards(Terms::figure(u"a"_s, kind.count), Terms::figure(u"a"_s, kind.value),
                        {u" and a.%1='1' and a.%2<=? and a.%3>?"_s.arg(kind.stateColumn, registeredOn, kind.disposedOn),
                         {date, date}},
                        1);
            return;
        }
        const SqlCondition registered = terms.countedCard(u" and k.%1<=?"_s.arg(registeredOn), {date});
        // disposal rows after the day of cards registered on or before it (a card partly disposed
        // in use, or disposed whole)
        if (kind.hasDisposals())
            terms.disposals({u" and b.optiondate>?"_s, {date}}, registered, 1);
        // changes after the day of cards registered on or before it come off
        if (kind.hasChanges())
            terms.changes(Terms::figure(u"c"_s, kind.changeCount), u"c.total"_s, u" and c.sj>?"_s, {date}, registered, -1);
    });
}

QList<Figures> Rules::heldAtStartEach(const QList<QList<SourceOf>> &rows, const QString &date) const
{
    return heldAtEach(rows, DayBefore(date));
}

QList<Figures> Rules::additionsEach(const QList<QList<SourceOf>> &rows, const QString &start, const QString &end) const
{
    const TermContext context{*this, m_equipmentBase, m_furnitureBase, m_furnitureThreshold,
                              [this](const QString &sql, const QVariantList &params) { return read(sql, params); },
                              m_db.engine() == db::Engine::SQLite};
    return sumEachSource(context, rows, [&](const AssetKind &kind, const Terms &terms) {
        const QString &registeredOn = kind.dateColumn;
        terms.cards(Terms::figure(u"a"_s, kind.registeredCount), Terms::figure(u"a"_s, kind.registeredValue),
                    {u" and a.%1"_s.arg(kind.stateColumn) + addedStates(kind)
                         + u" and a.%1>=? and a.%1<=?"_s.arg(registeredOn),
                     {start, end}},
                    1);
        if (!kind.hasChanges())
            return;
        // a card registered in the period carries its changes up to the end: those after it come
        // off present figures, those up to it are added to the registration figures
        const SqlCondition inPeriod =
            terms.countedCard(u" and k.%1>=? and k.%1<=?"_s.arg(registeredOn), {start, end});
        terms.changes(Terms::figure(u"c"_s, kind.changeCount), u"c.total"_s,
                      kind.registeredIsPresent ? u" and c.sj>?"_s : u" and c.sj<=?"_s, {end}, inPeriod,
                      kind.registeredIsPresent ? -1 : 1);
        // the period's changes of cards registered before it that raise their value
        const auto [quantity, amount] = movement(kind, true);
        terms.changes(quantity, amount, u" and c.sj>=? and c.sj<=?"_s, {start, end},
                      terms.countedCard(u" and k.%1<?"_s.arg(registeredOn), {start}), 1);
    });
}

QList<Figures> Rules::reductionsEach(const QList<QList<SourceOf>> &rows, const QString &start, const QString &end,
                                     Taken part) const
{
    const TermContext context{*this, m_equipmentBase, m_furnitureBase, m_furnitureThreshold,
                              [this](const QString &sql, const QVariantList &params) { return read(sql, params); },
                              m_db.engine() == db::Engine::SQLite};
    return sumEachSource(context, rows, [&](const AssetKind &kind, const Terms &terms) {
        if (disposedInPlace(kind)) {
            if (part != Taken::Changes)
                terms.cards(Terms::figure(u"a"_s, kind.count), Terms::figure(u"a"_s, kind.value),
                            {u" and a.%1='1' and a.%2>=? and a.%2<=?"_s.arg(kind.stateColumn, kind.disposedOn),
                             {start, end}},
                            1);
            return;
        }
        if (kind.hasDisposals() && part != Taken::Changes)
            terms.disposals({u" and b.optiondate>=? and b.optiondate<=?"_s, {start, end}}, terms.countedCard({}, {}), 1);
        if (kind.hasChanges() && part != Taken::Disposals) {
            const auto [quantity, amount] = movement(kind, false);
            terms.changes(quantity, amount, u" and c.sj>=? and c.sj<=?"_s, {start, end},
                          terms.countedCard(u" and k.%1<?"_s.arg(kind.dateColumn), {start}), 1);
        }
    });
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
