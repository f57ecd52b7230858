/*
 * Turns a criterion picked by index, with its text or date range, into one parameterised select
 * over apparatus. The caption list and the query builder read the same table of text criteria, so
 * a chosen index and the condition applied stay in step. The date range stands outside that table,
 * as the last caption.
 */
#include "assets/equipment/logic/EquipmentQuery.h"

#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::equipment {

namespace {

struct SingleQueryCriterion {
    QString caption;
    QString condition;   // one "?" for the value
    bool prefixOnly;     // the value matches the beginning (class codes), else anywhere
};

const QList<SingleQueryCriterion> &singleQueryCriteria()
{
    static const QList<SingleQueryCriterion> list{
        {QStringLiteral("分类号"), QStringLiteral("classifyno like ?"), true},
        {QStringLiteral("设备编号"), QStringLiteral("fixtureno like ?"), false},
        {QStringLiteral("名称"), QStringLiteral("name like ?"), false},
        {QStringLiteral("使用部门"), QStringLiteral("office like ?"), false},
        {QStringLiteral("保管人"), QStringLiteral("dutyman like ?"), false},
    };
    return list;
}

}  // namespace

QStringList SingleQueryCriteria()
{
    QStringList captions;
    for (const SingleQueryCriterion &c : singleQueryCriteria())
        captions << c.caption;
    return captions << QStringLiteral("登记日期");
}

bool IsDateCriterion(int criterion)
{
    // With five text criteria, 0 to 4 are texts, while 5 and -1 count as the date range.
    // SingleQueryCards relies on this test before it calls at() with the index.
    return criterion < 0 || criterion >= singleQueryCriteria().size();
}

ListQuery SingleQueryCards(const UnitScope &scope, const SingleQuerySelection &selection)
{
    SqlCondition where;
    if (IsDateCriterion(selection.criterion)) {
        where = {QStringLiteral(" and optiondate>=? and optiondate<=?"), {selection.from, selection.to}};
    } else {
        const SingleQueryCriterion &c = singleQueryCriteria().at(selection.criterion);
        where = {QStringLiteral(" and ") + c.condition,
                 {c.prefixOnly ? db::likePrefix(selection.text.trimmed()) : db::likeContaining(selection.text.trimmed())}};
    }
    where += scope.conditionWithUnstamped();
    // A null sign is read as '' here; compared directly with '1' it would drop the card. The fixed
    // condition comes first because where.text begins with " and ".
    return {QStringLiteral("select classifyno, fixtureno, name, specify, specs, units, price, office, dutyman, state, "
                           "field2, optiondate from apparatus where isnull(sign,'')<>'1'")
                + where.text + QStringLiteral(" order by fixtureno"),
            where.params};
}

}  // namespace quorin::equipment
