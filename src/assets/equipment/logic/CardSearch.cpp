/*
 * Prepares the lookups around a card: live cards by a chosen column, catalogue entries by group,
 * the groups open to general registration, and purchase lines by goods name. Three of them return
 * a query with its parameters for the caller to run; only the group list reads the database here.
 */
#include "assets/equipment/logic/CardSearch.h"

#include "assets/equipment/logic/Derivation.h"
#include "assets/equipment/logic/Lookups.h"

namespace quorin::equipment {

std::optional<ListQuery> LiveCardSearch(const QString &column, const QString &pattern, const UnitScope &unitScope)
{
    const SqlCondition scope = unitScope.conditionWithUnstamped();
    static const QStringList searchable{QStringLiteral("classifyno"), QStringLiteral("fixtureno"), QStringLiteral("name"),
                                        QStringLiteral("code")};
    // A column name cannot be a bound parameter and is joined into the SQL text, so only these
    // four names may pass; anything else yields no query.
    if (!searchable.contains(column))
        return std::nullopt;
    // The pattern is bound as given, so its wildcards are the caller's. It precedes the scope's
    // values because its placeholder comes first.
    QVariantList params{pattern};
    params += scope.params;
    return ListQuery{QStringLiteral("select id, classifyno, fixtureno, name from apparatus where ") + column
                                 + QStringLiteral(" like ? and isnull(sign,'')<>'1'") + scope.text
                                 + QStringLiteral(" order by fixtureno"),
                             params};
}

ListQuery CatalogueEntries(const QString &groupCode)
{
    // A one-character code gets a leading zero to match the two-character groups: "5" searches for
    // entries starting with "05".
    QString prefix = groupCode;
    if (prefix.size() == 1)
        prefix.prepend(QLatin1Char('0'));
    return {QStringLiteral("select classifyno, name from classname where classifyno like ? order by classifyno"),
            {db::likePrefix(prefix)}};
}

QList<CatalogueGroup> GeneralRegisterGroups(const db::Database &db)
{
    QList<CatalogueGroup> groups;
    const QList<QVariantMap> rows =
        db.rows(QStringLiteral("select classifyno, name from classname where len(classifyno)=2 order by classifyno"));
    for (const QVariantMap &g : rows) {
        const QString code = g.value(QStringLiteral("classifyno")).toString();
        // A group has to pass both tests: a code allowed for general registration whose classes
        // can also be derived.
        if (IsGeneralRegisterCode(code) && DeriveClasses(code).known())
            groups.append({code, g.value(QStringLiteral("name")).toString()});
    }
    return groups;
}

ListQuery PurchaseLines(const QString &goodsName)
{
    return {QStringLiteral("select * from T_StockBillDetail where GoodName like ?"),
            {db::likeContaining(goodsName.trimmed())}};
}

}  // namespace quorin::equipment
