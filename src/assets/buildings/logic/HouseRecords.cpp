#include "assets/buildings/logic/HouseRecords.h"

#include "core/data/DataModule.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"

namespace quorin::buildings {

QString RecordUnit(const Session &session)
{
    return SqlText(session.CurUnitCode);
}

SqlCondition RecordUnitScope(const Session &session, const QString &column)
{
    return {QStringLiteral(" and (%1=? or isnull(%1,'')='')").arg(column), {RecordUnit(session)}};
}

QList<Department> CurrentUnitDepartments(const db::Database &db, const Session &session)
{
    const SqlCondition scope = RecordUnitScope(session);
    QList<Department> departments;
    for (const QVariantMap &row : db.rows(QStringLiteral("select code, name from classify where classify='单位' and name<>''")
                                              + scope.text + QStringLiteral(" order by code"),
                                          scope.params))
        departments.append({SqlText(row.value(QStringLiteral("code"))), SqlText(row.value(QStringLiteral("name")))});
    return departments;
}

QString StoredNumberText(const QVariant &value)
{
    return db::isNullValue(value) ? QString() : NumberText(value.toDouble());
}

QString StartsWith(const QString &text)
{
    return db::likePrefix(text);
}

ListQuery LiveHouseSearch(const Session &session, RecordHouseSearch by, const QString &text, const QString &extraColumns)
{
    const QString column = by == RecordHouseSearch::Code ? QStringLiteral("code") : QStringLiteral("name");
    const SqlCondition scope = RecordUnitScope(session);
    return {QStringLiteral("select id, code, name%1 from house where %2 like ? and isnull(state,'')<>'1'%3 order by code, id")
                .arg(extraColumns, column, scope.text),
            QVariantList{StartsWith(text)} + scope.params};
}

std::optional<PickedHouse> ReadPickedHouse(const db::Database &db, const Session &session, int id)
{
    const SqlCondition scope = RecordUnitScope(session);
    const QVariantMap row = db.row(
        QStringLiteral("select id, code, name, buildarea from house where id=? and isnull(state,'')<>'1'") + scope.text,
        QVariantList{id} + scope.params);
    if (row.isEmpty())
        return std::nullopt;
    return PickedHouse{row.value(QStringLiteral("id")).toInt(), SqlText(row.value(QStringLiteral("code"))),
                       SqlText(row.value(QStringLiteral("name"))), row.value(QStringLiteral("buildarea"))};
}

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
    if (value < 0)
        throw Refusal(QStringLiteral("输入的金额无效！"), field);
    return value;
}

void RequireText(const QString &text, const QString &field, const QString &message)
{
    if (text.isEmpty())
        throw Refusal(message, field);
}

}  // namespace quorin::buildings
