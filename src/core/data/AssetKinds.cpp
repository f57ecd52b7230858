#include "core/data/AssetKinds.h"

#include <stdexcept>

namespace quorin {

namespace {

QString classOf(const QString &column, const QString &code, const QString &alias)
{
    if (!column.isEmpty())
        return alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
    return QLatin1Char('\'') + code + QLatin1Char('\'');
}

// " and <alias>.<column> in ('a', ...)" (program text: the states are a description's own).
QString statesIn(const QString &alias, const QString &column, const QStringList &states)
{
    QStringList quoted;
    for (const QString &state : states)
        quoted << QLatin1Char('\'') + state + QLatin1Char('\'');
    const QString qualified = alias.isEmpty() ? column : alias + QLatin1Char('.') + column;
    return QStringLiteral(" and %1 in (%2)").arg(qualified, quoted.join(QLatin1Char(',')));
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

QString AssetKind::heldCondition(const QString &alias) const
{
    return statesIn(alias, stateColumn, heldStates);
}

QString AssetKind::heldOrFoundCondition(const QString &alias) const
{
    return statesIn(alias, stateColumn, heldStates + QStringList{foundState});
}

QString AssetKind::idleCondition(const QString &alias) const
{
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QString condition = QStringLiteral("%1%2='%3'").arg(a, stateColumn, idleState);
    if (!useColumn.isEmpty())
        condition += QStringLiteral(" or %1%2='闲置'").arg(a, useColumn);
    return QLatin1Char('(') + condition + QLatin1Char(')');
}

QString AssetKind::notDisposedCondition(const QString &alias) const
{
    QStringList quoted;
    for (const QString &state : QStringList{disposedState} + otherDisposedStates)
        quoted << QLatin1Char('\'') + state + QLatin1Char('\'');
    const QString column = alias.isEmpty() ? stateColumn : alias + QLatin1Char('.') + stateColumn;
    return QStringLiteral(" and coalesce(%1,'') not in (%2)").arg(column, quoted.join(QLatin1Char(',')));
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
            known = kind;
            return;
        }
    m_kinds << kind;
}

const AssetKind *AssetKinds::find(const QString &key) const
{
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
