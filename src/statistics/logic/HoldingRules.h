#pragma once
// The holding and movement rules every class statistic composes: what a kind of card contributes,
// in quantity and amount, as held at the end of a day, as added within a period and as taken off
// within it. A class table adds up the terms of the sources its classes name; what a table does
// differently (another class column, the furniture threshold, the units counted) is a parameter.
//
// The rules keep one identity: for every source, held at E = held at the day before S + additions
// of [S, E] − reductions of [S, E]. So the opening of a period is the holding of the day before it,
// and a change belongs to the day it is dated for every card:
//   held at D     cards held (AssetKind::heldStates: in use or idle) registered on or before D
//                 with their present figures; the disposal rows dated after D of cards registered
//                 on or before D (where a disposal leaves the rest of the value on a card it marks
//                 disposed, as an intangible asset's does, with that rest); less the value changes
//                 dated after D of cards registered on or before D;
//   additions     cards registered in the period in the states they are held in, or disposed of
//                 since (an accessory, never disposed of by a row, held only), at their
//                 registration figures (a disposal or a lowering change is a
//                 reduction, not a smaller addition: a card whose disposal lowered its value in
//                 place is added with the amount of its disposal row); the value changes in the
//                 period that raise the value, of every card registered by E;
//   reductions    the disposal rows of the period (with the rest a disposal left on its card, as
//                 held at D takes them); the value changes in the period that lower
//                 the value, of every card registered by E, as positive figures; expansions of a
//                 building disposed in the period.
// A change raises or lowers by the sign of its amount; a building change of area only by the sign
// of its area; a book change by the sign of each figure. Cards under stocktaking ("2", "3") or not
// yet accepted ("4") count nowhere, and so do their changes. Equipment below the threshold of base
// counts nowhere, with its accessories' class peers kept by their own price, and its changes and
// disposals are left out with it. Each change record counts once.
//
// Units: every statement carries the units the statistic counts (the operator's lsh rows or a code
// list, read when the rules are made), within the session's scope: a unit the operator is barred
// from is never counted.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/InListValue.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
struct AssetKind;
}

namespace quorin::statistics {

// The units a statistic counts.
struct UnitChoice {
    enum class Kind {
        Selected,   // the units of a window's choice, a run of lsh (the unit clicked with the units below it)
        Listed,     // the codes given (the ticked units of a list, a code list)
        Every,      // every unit of the scope (the tables of the whole database)
    };
    Kind kind = Kind::Selected;
    QStringList codes;
    QString chosenRun;   // Selected: the run of lsh; none chooses no unit
    // With every unit of the scope: the cards of no unit yet count too, and a card's disposals
    // and changes are its own when neither names a unit (the account books take them in).
    bool withUnstamped = false;

    static UnitChoice selected(const ScratchRun &chosen) { return {Kind::Selected, {}, chosen.id}; }
    static UnitChoice listed(const QStringList &codes) { return {Kind::Listed, codes}; }
    static UnitChoice every() { return {Kind::Every, {}}; }
    static UnitChoice everyWithUnstamped() { return {Kind::Every, {}, {}, true}; }
};

// The kind of rows a term sums: the key of an asset kind (core/data/AssetKinds.h), whose
// description names its table, figures, states, disposals and changes ("equipment",
// "accessories", "buildings", "expansions", "land", "books", "relics", "clothing", "things",
// "furniture", "intangibles").
using Source = QString;

// Equipment and accessories of some classes: the class column and the codes it holds, or (other)
// every code but these, an empty or missing class included. No column and no condition: every
// class.
struct ClassFilter {
    QString column;   // "class11", "class6"
    QStringList codes;
    bool other = false;
    // Or a condition on the card's own columns, program text with {a} for the card's alias:
    // "{a}.classifyno like '45%'" (the national class code where a scheme is told by it), its
    // values bound in conditionParams. It holds for a card of any source (idle furniture,
    // buildings of a use or kind), its disposals and changes following the card.
    QString condition;
    QVariantList conditionParams;
    // Equipment counted whatever its price (the cars of a table that counts every one).
    bool withoutThreshold = false;
    // Or the national class code (classifyno) beginning with this code of a class table, bound as
    // a pattern (the sixteen classes are told so).
    QString codePrefix;
    // The quantity is the number of cards, a disposal row one (the cars of a table that counts
    // them, not their pieces); a change moves no quantity then.
    bool countsCards = false;
    // The class is the first this many characters of the column (0: its whole value), as an
    // industry class is told by the first two characters of its code.
    int codeLength = 0;
    // Each term's count of these cards is a whole number of pieces: the term's quantity (the cards
    // held, the disposal rows after the day, the cards added, the disposals of the period, ...,
    // each summed over the units counted) is rounded to the nearest whole number, halves to the
    // even neighbour on the exact value, before it is added to the row's other terms.
    bool wholeCounts = false;
};

struct SourceOf {
    Source source;
    ClassFilter classes = {};
};

// Quantity (pieces, or area for buildings and land) and amount.
struct Figures {
    double quantity = 0;
    double amount = 0;

    Figures &operator+=(const Figures &o)
    {
        quantity += o.quantity;
        amount += o.amount;
        return *this;
    }
    Figures &operator-=(const Figures &o)
    {
        quantity -= o.quantity;
        amount -= o.amount;
        return *this;
    }
};

// The movements of consecutive periods: per row (in the rows' order) the holding at the start of
// the first period and, per period, the additions and reductions. The closing of a period is the
// opening plus the additions less the reductions of the periods up to it (the rules' identity).
struct Movements {
    QList<Figures> opening;
    QList<QList<Figures>> additions;    // [period][row]
    QList<QList<Figures>> reductions;   // [period][row]

    // Held at the end of the period, per row.
    QList<Figures> closing(int period) const;
};

// What the holdings of a day take otherwise than the rules above; each is off unless a table asks
// for it. The last two shape the holdings of a day alone (heldAt, heldAtEach, heldAtEachByUnit):
// the terms of a period keep the rules' identity, and movementsEach refuses them.
struct HoldingOptions {
    // Furniture counts only from the unit price base1 on.
    bool furnitureThreshold = false;
    // A change dated on the day itself comes off as those after it do: the day's holdings are
    // those before its changes. The day's changes come off only a card held at the day's end (in
    // use, or with a disposal row dated after the day), never one disposed of on or before it.
    bool changesOfTheDayOut = false;
    // Equipment disposed of after the day counts whatever its price, with its changes: the
    // threshold of base leaves out cards in use alone.
    bool disposedAtAnyPrice = false;
};

// What a statistic covers, as its heading says it: "本单位" when it counts one unit, "含下级单位"
// when it counts a unit with others (the units below it, or every unit of the scope); empty when
// it counts none.
QString CoveredUnitsCaption(const db::Database &db, const Session &session, const UnitScope &scope,
                            const UnitChoice &units);
// A heading with the units it covers after it in brackets ("固定资产十一类统计表（本单位）"); the
// heading alone when the caption is empty.
QString CoveredHeading(const QString &heading, const QString &caption);
// The same naming the unit whose figures they are first ("固定资产十一类统计表（第一中学，含下级单位）");
// as above for an empty name.
QString CoveredHeading(const QString &heading, const QString &caption, const QString &unitName);

// What a statistic's rules read once per run: the units counted and the thresholds of base.
class Rules {
public:
    // Reads the thresholds (none without a base row). The units are those of the choice within the
    // scope.
    Rules(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units);
    // Every unit of the scope (no operator's selection to read).
    Rules(const db::Database &db, const UnitScope &scope, const UnitChoice &units);

    // Furniture counts only from the unit price base1 on (off unless a table asks for it).
    void setFurnitureThreshold(bool on) { m_options.furnitureThreshold = on; }
    // The holdings of a day taken otherwise. The furniture threshold set before is kept: the options
    // turn it on when they ask for it, never off (setFurnitureThreshold does).
    void setOptions(const HoldingOptions &options)
    {
        const bool furniture = m_options.furnitureThreshold || options.furnitureThreshold;
        m_options = options;
        m_options.furnitureThreshold = furniture;
    }
    // Keeps every statement run, in order, with its values (for measuring them on the engine).
    void recordStatements(QList<ListQuery> *into) { m_record = into; }
    // The units counted (empty for every unit of the scope).
    const QStringList &units() const { return m_codes; }

    // Held at the end of the day ("YYYY-MM-DD").
    Figures heldAt(const SourceOf &source, const QString &date) const;
    // Held at the start of the day: held at the end of the day before.
    Figures heldAtStart(const SourceOf &source, const QString &date) const;
    // Added and taken off within [start, end], both days included.
    Figures additions(const SourceOf &source, const QString &start, const QString &end) const;
    // Reductions of a part alone: the disposals (expansions disposed included) or the lowering
    // changes; the two make up all of them.
    enum class Taken { All, Disposals, Changes };
    Figures reductions(const SourceOf &source, const QString &start, const QString &end, Taken taken = Taken::All) const;

    // The sum over several sources.
    Figures heldAt(const QList<SourceOf> &sources, const QString &date) const;
    Figures heldAtStart(const QList<SourceOf> &sources, const QString &date) const;
    Figures additions(const QList<SourceOf> &sources, const QString &start, const QString &end) const;
    Figures reductions(const QList<SourceOf> &sources, const QString &start, const QString &end,
                       Taken taken = Taken::All) const;

    // The sums of several rows at once (a row a list of sources, the rows of a class table), in
    // the rows' order: each source table is read once per term for every row, grouped by its class
    // column, so a table of many classes costs a few statements, not a few per class.
    QList<Figures> heldAtEach(const QList<QList<SourceOf>> &rows, const QString &date) const;
    QList<Figures> heldAtStartEach(const QList<QList<SourceOf>> &rows, const QString &date) const;
    // heldAtEach for each unit counted apart, by unit code, in the same few statements for all of
    // them (grouped by the unit of the rows summed): the figures a choice of that unit alone gives.
    // A unit that holds nothing of the rows is missing.
    QHash<QString, QList<Figures>> heldAtEachByUnit(const QList<QList<SourceOf>> &rows, const QString &date) const;
    QList<Figures> additionsEach(const QList<QList<SourceOf>> &rows, const QString &start, const QString &end) const;
    QList<Figures> reductionsEach(const QList<QList<SourceOf>> &rows, const QString &start, const QString &end,
                                  Taken taken = Taken::All) const;

    // The terms above for consecutive periods at once: period i runs from starts[i] through the
    // day before starts[i + 1], the last one through end (none when end is before its start). Each
    // kind's cards, disposal rows and change rows are read in one statement for every period, its
    // rows summed by class and by the period their days fall in; the figures are those the terms
    // of each period give. The starts are days ("YYYY-MM-DD") in increasing order.
    Movements movementsEach(const QList<QList<SourceOf>> &rows, const QStringList &starts, const QString &end) const;

    // " and <column> ..." of the units counted (program text column, e.g. "b.dwbm").
    SqlCondition unitCondition(const QString &column) const;
    // Cards of no unit count too (UnitChoice::withUnstamped).
    bool countsUnstamped() const { return m_everyUnit && m_withUnstamped; }

private:
    const db::Database &m_db;
    QStringList m_codes;   // the units counted
    std::optional<InListValue> m_codesValue;   // ... bound as one value, made once
    UnitScope m_scope;
    bool m_everyUnit = false;
    bool m_withUnstamped = false;
    double m_equipmentBase = 0;
    double m_furnitureBase = 0;
    HoldingOptions m_options;
    QList<ListQuery> *m_record = nullptr;

    QList<QVariantMap> read(const QString &sql, const QVariantList &params) const;
};

// The day before a date ("YYYY-MM-DD").
QString DayBefore(const QString &date);

// " and ..." of a card of the kind (alias) held at the end of the day, for the lists of cards as
// they stood then: the cards heldAt sums. Registered on or before it, and held now (in use or
// idle) or disposed of by its own disposal rows (in its unit) dated after the day (a kind
// disposed of in place: on a day after it); and not yet taken off by its disposal rows dated on or
// before it (a card whose disposals lower its present count, registeredIsPresent false, leaves
// only when nothing of it was left then: its count now with what was disposed of after the day).
// A card lost or found at a stocktaking, or not yet accepted, is held on no day. This and heldAt
// are the one way to ask what a unit held at a day.
SqlCondition OnHandCondition(const AssetKind &kind, const QString &alias, const QString &date);

// Within a transaction of the caller's, for a statistic that sums every card of every unit: on
// PostgreSQL each statement after it until the transaction ends reads the card tables with more
// parallel workers than the server's default, and is not compiled (JIT); nothing on SQLite.
void SetUpCardSums(const db::Database &db);

}  // namespace quorin::statistics
