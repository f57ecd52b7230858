#include "assets/equipment/logic/CardSearch.h"

#include "assets/equipment/logic/Derivation.h"
#include "assets/equipment/logic/Lookups.h"

namespace quorin::equipment {

std::optional<ListQuery> LiveCardSearch(const QString &column, const QString &pattern, const SqlCondition &scope)
{
    static const QStringList searchable{QStringLiteral("classifyno"), QStringLiteral("fixtureno"), QStringLiteral("name"),
                                        QStringLiteral("code")};
    if (!searchable.contains(column))
        return std::nullopt;
    QVariantList params{pattern};
    params += scope.params;
    return ListQuery{QStringLiteral("select id, classifyno, fixtureno, name from apparatus where ") + column
                                 + QStringLiteral(" like ? and isnull(sign,'')<>'1'") + scope.text
                                 + QStringLiteral(" order by fixtureno"),
                             params};
}

SqlCondition CurrentUnitScope(const Session &session)
{
    return {QStringLiteral(" and (dwbm=? or isnull(dwbm,'')='')"), {CurrentUnitParam(session)}};
}

std::optional<assets::CardValues> FindLiveCardOfAnyUnit(const db::Database &db, const QString &number)
{
    const QVariantMap row =
        db.row(QStringLiteral("select * from apparatus where fixtureno=? and isnull(sign,'')<>'1'"), {number});
    if (row.isEmpty())
        return std::nullopt;
    return EquipmentCardOf(row);
}

ListQuery CatalogueEntries(const QString &groupCode)
{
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
