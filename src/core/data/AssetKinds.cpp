/*
 * Turns descriptions of asset kinds into SQL fragments and state checks, and holds the list they
 * are looked up in. stateTest and stateIn both draw on statesOf, so a report's SQL and a check on
 * a card already read follow the same sets: listedStates picks the codes, named drops the empty
 * ones. The list is one object for the whole program, and a kind can be found only after
 * DescribeAssetKind has added it.
 */
#include "core/data/AssetKinds.h"

#include <stdexcept>

namespace quorin {

namespace {

QString qualified(const QString &alias, const QString &column)
{
    return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
}

QString classOf(const QString &column, const QString &code, const QString &alias)
{
    // The column wins when both are given; the quoted code ignores the alias.
    if (!column.isEmpty())
        return qualified(alias, column);
    return QLatin1Char('\'') + code + QLatin1Char('\'');
}

// "'a','b'" of the states (program text: the states are a description's own).
QString quotedStates(const QStringList &states)
{
    QStringList quoted;
    for (const QString &state : states)
        quoted << QLatin1Char('\'') + state + QLatin1Char('\'');
    return quoted.join(QLatin1Char(','));
}

// The states of a set, and whether the set is every state but those (a card of no state then
// belongs to it).
struct SetStates {
    QStringList states;
    bool allBut = false;
};

SetStates listedStates(const AssetKind &kind, CardSet set)
{
    // With disposedState "1" and others "2", "3", "4", all four count as disposed of.
    const QStringList disposed = QStringList{kind.disposedState} + kind.otherDisposedStates;
    switch (set) {
    case CardSet::Held:
        return {kind.heldStates};
    case CardSet::InUse:
        return {{kind.inUseState}};
    case CardSet::HeldOrDisposed:
        return {kind.heldStates + disposed};
    case CardSet::HeldOrFound:
        return {kind.heldStates + QStringList{kind.foundState}};
    case CardSet::NotDisposed:
        return {disposed, true};
    case CardSet::NotFound:
        return {{kind.foundState}, true};
    case CardSet::Disposed:
        return {disposed};
    case CardSet::Lost:
        return {{kind.lostState}};
    case CardSet::Found:
        return {{kind.foundState}};
    case CardSet::Unaccepted:
        return {{kind.unacceptedState}};
    case CardSet::Idle:
        return {{kind.idleState}};
    }
    // A value outside the enum yields no states, which stateTest turns into a test no card passes.
    return {};
}

// A kind whose cards are never in a state leaves its code empty (an intangible asset is never lost
// or found at a stocktaking: its codes "2" to "4" are manners of disposal).
SetStates named(SetStates of)
{
    // An empty code left in the list would match cards of no state in stateIn, turning them into
    // lost or found ones, and would shut them out of the "all but" sets.
    of.states.removeAll(QString());
    return of;
}

SetStates statesOf(const AssetKind &kind, CardSet set)
{
    return named(listedStates(kind, set));
}

}  // namespace

QString AssetKind::elevenClassOf(const QString &alias) const
{
    return classOf(elevenClassColumn, elevenClass, alias);
}

QString AssetKind::sixClassOf(const QString &alias) const
{
    return classOf(sixClassColumn, sixClass, alias);
}

QString AssetKind::stateTest(CardSet set, const QString &alias) const
{
    const SetStates of = statesOf(*this, set);
    const QString column = qualified(alias, stateColumn);
    // No codes left: a set of named states then holds no card, and a set of all but those holds
    // every card. A kind with an empty foundState gives "1=0" for Found and "1=1" for NotFound.
    if (of.states.isEmpty())
        return of.allBut ? QStringLiteral("1=1") : QStringLiteral("1=0");
    // Without coalesce a null state would make "not in" null and drop the card, though a card of
    // no state belongs here.
    if (of.allBut)
        return QStringLiteral("coalesce(%1,'') not in (%2)").arg(column, quotedStates(of.states));
    return QStringLiteral("%1 in (%2)").arg(column, quotedStates(of.states));
}

bool AssetKind::stateIn(CardSet set, const QString &state) const
{
    const SetStates of = statesOf(*this, set);
    // The comparison flips the answer for "all but" sets. State "8" against NotDisposed: not among
    // the disposed codes, allBut true, so it is in the set; "1" is listed, so it is not.
    return of.states.contains(state.trimmed()) != of.allBut;
}

QString AssetKind::disposedWhollyOrInPartCondition(const QString &alias) const
{
    QString test = stateTest(CardSet::Disposed, alias);
    // A card registered with 5 pieces and now holding 3 passes while its state is still in use.
    // Both count columns must be named, and a null count is taken as 0.
    if (!registeredIsPresent && !count.isEmpty() && !registeredCount.isEmpty())
        test += QStringLiteral(" or coalesce(%1,0)<>coalesce(%2,0)").arg(qualified(alias, count), qualified(alias, registeredCount));
    // The brackets keep the "or" from escaping into the conditions the caller has before it.
    return QStringLiteral(" and (%1)").arg(test);
}

QString AssetKind::idleCondition(const QString &alias) const
{
    QString condition = QStringLiteral("%1='%2'").arg(qualified(alias, stateColumn), idleState);
    if (!useColumn.isEmpty())
        condition += QStringLiteral(" or %1='闲置'").arg(qualified(alias, useColumn));
    // Unlike the other conditions this one has no leading " and ", so the caller joins it.
    return QLatin1Char('(') + condition + QLatin1Char(')');
}

QList<QPair<QString, QString>> AssetKind::stateNames() const
{
    const QList<QPair<QString, QString>> all{{inUseState, QStringLiteral("在用")},  {disposedState, QStringLiteral("已处置")},
                                             {lostState, QStringLiteral("盘亏")},   {foundState, QStringLiteral("盘盈")},
                                             {unacceptedState, QStringLiteral("未验收")}, {idleState, QStringLiteral("闲置")}};
    QList<QPair<QString, QString>> names;
    // States the kind leaves empty are skipped, so the list can be shorter than six.
    for (const auto &name : all)
        if (!name.first.isEmpty())
            names << name;
    return names;
}

AssetKinds &AssetKinds::instance()
{
    static AssetKinds kinds;
    return kinds;
}

void AssetKinds::add(const AssetKind &kind)
{
    for (AssetKind &known : m_kinds)
        if (known.key == kind.key) {
            // Replacing in place keeps the kind's position in keys() and all().
            known = kind;
            return;
        }
    m_kinds << kind;
}

const AssetKind *AssetKinds::find(const QString &key) const
{
    // The pointer leads into the list itself, so a later add or clear can leave it dangling; look
    // the kind up again rather than keep it.
    for (const AssetKind &kind : m_kinds)
        if (kind.key == key)
            return &kind;
    return nullptr;
}

const AssetKind &AssetKinds::get(const QString &key) const
{
    if (const AssetKind *kind = find(key))
        return *kind;
    throw std::out_of_range("no asset kind described under " + key.toStdString());
}

const AssetKind *AssetKinds::ofTable(const QString &table) const
{
    // Where several kinds share a table, the one described first is returned.
    for (const AssetKind &kind : m_kinds)
        if (kind.table == table)
            return &kind;
    return nullptr;
}

QStringList AssetKinds::keys() const
{
    QStringList keys;
    for (const AssetKind &kind : m_kinds)
        keys << kind.key;
    return keys;
}

void AssetKinds::addIdentifiedRows(const IdentifiedRows &rows)
{
    // Keyed by table, so a table has one entry at most and describing it again does not repeat its
    // rows.
    for (IdentifiedRows &known : m_identified)
        if (known.table == rows.table) {
            known = rows;
            return;
        }
    m_identified << rows;
}

const AssetKind &KindOf(const QString &key)
{
    return AssetKinds::instance().get(key);
}

void DescribeAssetKind(const AssetKind &kind)
{
    AssetKinds::instance().add(kind);
}

}  // namespace quorin
