#include "core/data/UnitScope.h"

#include <QRegularExpression>

#include "core/data/Refusal.h"
#include "core/db/Database.h"

namespace quorin {

namespace {

const QString &checkedColumn(const QString &column)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!plain.match(column).hasMatch())
        throw db::DbError(QStringLiteral("列名不合法：%1").arg(column));
    return column;
}

}  // namespace

UnitScope::UnitScope(const QString &current, const QStringList &codes) : m_current(current), m_codes(codes) {}

SqlCondition UnitScope::condition(const QString &column) const
{
    return InListCondition(checkedColumn(column), m_codes);
}

SqlCondition UnitScope::conditionWithUnstamped(const QString &column) const
{
    if (m_codes.isEmpty())
        return {QStringLiteral(" and 1=0"), {}};
    const SqlCondition in = InListCondition(checkedColumn(column), m_codes);
    // " and x in (...)" becomes " and (x in (...) or isnull(x,'')='')"
    return {QStringLiteral(" and (") + in.text.mid(5) + QStringLiteral(" or isnull(") + column + QStringLiteral(",'')='')"),
            in.params};
}

SqlCondition UnitScope::currentCondition(const QString &column) const
{
    if (m_current.isEmpty())
        return {QStringLiteral(" and 1=0"), {}};
    return {QStringLiteral(" and ") + checkedColumn(column) + QStringLiteral("=?"), {m_current}};
}

void UnitScope::require(const QString &unitCode) const
{
    if (!contains(unitCode))
        throw Refusal(outOfScopeText());
}

void UnitScope::requireWithUnstamped(const QString &unitCode) const
{
    if (!reachesWithUnstamped(unitCode))
        throw Refusal(outOfScopeText());
}

const QString &UnitScope::requireCurrent() const
{
    if (m_current.isEmpty())
        throw Refusal(noCurrentUnitText());
    return m_current;
}

}  // namespace quorin
