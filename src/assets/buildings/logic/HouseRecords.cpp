/*
 * Shared groundwork for the records kept about buildings: limiting queries and rows to the units
 * in scope, finding and re-reading live cards, and reading typed areas and amounts. The queries
 * append the scope condition's text to their own where clause and its parameters after their own,
 * an order that must match the question marks. The checks throw a Refusal instead of returning a
 * failure, so a caller that gets past them can go on with the value.
 */
#include "assets/buildings/logic/HouseRecords.h"

#include "core/data/DataModule.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"

namespace quorin::buildings {

QString RecordUnit(const UnitScope &scope)
{
    return scope.requireCurrent();
}

SqlCondition RecordUnitScope(const UnitScope &scope, const QString &column)
{
    return scope.conditionWithUnstamped(column);
}

// Hands back the very row it was given, so the check can stand inside an expression; the result
// lives only as long as the caller's row.
const QVariantMap &RequireRowInScope(const UnitScope &scope, const QVariantMap &row)
{
    scope.requireWithUnstamped(SqlText(row.value(QStringLiteral("dwbm"))));
    return row;
}

// Only the id is checked, against a fresh read: a card that has gone, has state '1' or lies
// outside the scope is refused with the same text. The picked card is returned as passed in, not
// as re-read.
const PickedHouse &RequireHouseInScope(const db::Database &db, const UnitScope &scope, const PickedHouse &house)
{
    if (!ReadPickedHouse(db, scope, house.id))
        throw Refusal(UnitScope::outOfScopeText());
    return house;
}

QList<Department> CurrentUnitDepartments(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition inScope = RecordUnitScope(scope);
    QList<Department> departments;
    for (const QVariantMap &row : db.rows(QStringLiteral("select code, name from classify where classify='单位' and name<>''")
                                              + inScope.text + QStringLiteral(" order by code"),
                                          inScope.params))
        departments.append({SqlText(row.value(QStringLiteral("code"))), SqlText(row.value(QStringLiteral("name")))});
    return departments;
}

// Keeps null apart from zero: a null gives an empty text, a stored 0 gives the text of the number.
QString StoredNumberText(const QVariant &value)
{
    return db::isNullValue(value) ? QString() : NumberText(value.toDouble());
}

QString StartsWith(const QString &text)
{
    return db::likePrefix(text);
}

// The extra columns go into the select list as they are, so they must be program text beginning
// with a comma, such as ", buildarea". A null state counts as live.
ListQuery LiveHouseSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text, const QString &extraColumns)
{
    const QString column = by == RecordHouseSearch::Code ? QStringLiteral("code") : QStringLiteral("name");
    const SqlCondition inScope = RecordUnitScope(scope);
    return {QStringLiteral("select id, code, name%1 from house where %2 like ? and isnull(state,'')<>'1'%3 order by code, id")
                .arg(extraColumns, column, inScope.text),
            QVariantList{StartsWith(text)} + inScope.params};
}

std::optional<PickedHouse> ReadPickedHouse(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = RecordUnitScope(scope);
    const QVariantMap row = db.row(
        QStringLiteral("select id, code, name, buildarea from house where id=? and isnull(state,'')<>'1'") + inScope.text,
        QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    // The area stays a variant, so a null area is still distinguishable from 0.
    return PickedHouse{row.value(QStringLiteral("id")).toInt(), SqlText(row.value(QStringLiteral("code"))),
                       SqlText(row.value(QStringLiteral("name"))), row.value(QStringLiteral("buildarea"))};
}

// Empty text gets the caller's message, text that is no number or is below zero the general one:
// "-1" is refused, "0" passes.
double CheckedArea(const QString &text, const QString &field, const QString &emptyMessage)
{
    RequireText(text, field, emptyMessage);
    const AmountReading area = ReadAmount(text, kAnyDecimals);
    // an area below zero is no area
    if (!area.ok() || area.value < 0)
        throw Refusal(QStringLiteral("输入的面积无效！"), field);
    return area.value;
}

double CheckedMoney(const QString &text, const QString &field, const QString &emptyMessage)
{
    RequireText(text, field, emptyMessage);
    const double value = CheckedAmount(text, {field, {}}, kMoneyDecimals, QStringLiteral("输入的金额无效！"));
    // The sign is tested separately, with the message already given for an unreadable amount; zero
    // is accepted.
    if (value < 0)
        throw Refusal(QStringLiteral("输入的金额无效！"), field);
    return value;
}

// Tests for empty text only; a text of blanks passes here and is left to the reading that follows.
void RequireText(const QString &text, const QString &field, const QString &message)
{
    if (text.isEmpty())
        throw Refusal(message, field);
}

}  // namespace quorin::buildings
