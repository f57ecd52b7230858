#include "core/data/UnitScope.h"

#include <QRegularExpression>
#include <QSet>

#include "core/data/Refusal.h"
#include "core/db/Database.h"

namespace quorin {

namespace {

const QString &checkedColumn(const QString &column)
{
    // letters of any script: the all-assets views name their columns in Chinese (单位代码)
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_]*(\\.[\\p{L}_][\\p{L}\\p{N}_]*)?$"));
    if (!plain.match(column).hasMatch())
        throw db::DbError(QStringLiteral("列名不合法：%1").arg(column));
    return column;
}

const SqlCondition kNothing{QStringLiteral(" and 1=0"), {}};

}  // namespace

SqlCondition BarredUnitsSelect(const QString &operatorId)
{
    return BarredUnitsSelect(operatorId, UnitTreeTable{});
}

SqlCondition BarredUnitsSelect(const QString &operatorId, const UnitTreeTable &tree)
{
    // walked down the unit tree from each bar, stopping at a unit allowed again; "union" drops a
    // unit met again, so a cycle in bad data ends the walk. Both columns as one type: PostgreSQL
    // wants the recursive term's.
    const QString op = operatorId.isNull() ? QStringLiteral("") : operatorId;
    const QString table = checkedColumn(tree.table);
    const QString code = checkedColumn(tree.code);
    const QString parent = checkedColumn(tree.parent);
    return {QStringLiteral("with recursive barred_units(dwdm) as ("
                           "select cast(trim(userright) as varchar(50)) from userright"
                           " where office='F' and code=? and userright is not null"
                           " union select cast(h.%2 as varchar(50)) from %1 h join barred_units b on h.%3=b.dwdm"
                           " where h.%2 is not null and not exists(select 1 from userright a"
                           " where a.office='A' and a.code=? and a.userright=h.%2)) select dwdm from barred_units")
                .arg(table, code, parent),
            {op, op}};
}

SqlCondition NotBarredCondition(const QString &column, const QString &operatorId)
{
    return NotBarredCondition(column, operatorId, UnitTreeTable{});
}

SqlCondition NotBarredCondition(const QString &column, const QString &operatorId, const UnitTreeTable &tree)
{
    // the operator's barred units read once into the engine's hash or ephemeral index, not looked
    // up again for every row; a row of no unit passes as before
    const SqlCondition barred = BarredUnitsSelect(operatorId, tree);
    return {QStringLiteral(" and (%1 is null or %1 not in (%2))").arg(checkedColumn(column), barred.text), barred.params};
}

UnitScope::UnitScope(const QString &current, const QStringList &codes) : m_current(current), m_codes(codes) {}

UnitScope UnitScope::everyVisible(const QString &current, const QString &operatorId, const QStringList &barred)
{
    UnitScope scope(current, current.isEmpty() ? QStringList() : QStringList{current});
    scope.m_everyVisible = true;
    scope.m_operator = operatorId;
    scope.m_barred = barred;
    return scope;
}

bool UnitScope::contains(const QString &unitCode) const
{
    if (m_everyVisible)
        return !unitCode.isEmpty() && !m_barred.contains(unitCode);
    return m_codes.contains(unitCode);
}

QStringList UnitScope::within(const QStringList &unitCodes) const
{
    // sets, not list searches: a choice of ten thousand units is checked in a blink, not in
    // a hundred million comparisons
    QSet<QString> inScope, barred, seen;
    if (m_everyVisible)
        barred = QSet<QString>(m_barred.cbegin(), m_barred.cend());
    else
        inScope = QSet<QString>(m_codes.cbegin(), m_codes.cend());
    QStringList codes;
    for (const QString &given : unitCodes) {
        const QString code = given.trimmed();
        const bool within = m_everyVisible ? !code.isEmpty() && !barred.contains(code) : inScope.contains(code);
        if (within && !seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    }
    return codes;
}

SqlCondition UnitScope::condition(const QString &column) const
{
    if (m_everyVisible)
        return SqlCondition{QStringLiteral(" and isnull(%1,'')<>''").arg(checkedColumn(column)), {}} + conditionWithUnstamped(column);
    return InListCondition(checkedColumn(column), m_codes);
}

SqlCondition UnitScope::conditionWithUnstamped(const QString &column) const
{
    if (m_everyVisible)
        return NotBarredCondition(checkedColumn(column), m_operator);
    if (m_codes.isEmpty())
        return kNothing;
    const SqlCondition in = InListCondition(checkedColumn(column), m_codes);
    // " and x in (...)" becomes " and (x in (...) or isnull(x,'')='')"
    return {QStringLiteral(" and (") + in.text.mid(5) + QStringLiteral(" or isnull(") + column + QStringLiteral(",'')='')"),
            in.params};
}

SqlCondition UnitScope::currentCondition(const QString &column) const
{
    if (m_current.isEmpty())
        return kNothing;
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
