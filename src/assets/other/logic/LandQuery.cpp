/*
 * Builds the SQL of two land lists, the search by criteria and the plots of one unit, together
 * with their totals. Each list and its totals take their condition from the same helper
 * (searchWhere or unitWhere), so the count and sums cover the rows listed. The pieces of a
 * condition start with " and " and follow a fixed "where 1=1". Typed values travel as parameters;
 * only fixed column names and an operator checked against the list enter the SQL text.
 */
#include "assets/other/logic/LandQuery.h"

#include "assets/common/logic/UnitSelection.h"
#include "core/util/Text.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// The in-use plots of the scope's units.
SqlCondition inUseLand(const UnitScope &scope)
{
    // Every piece added later must keep the leading " and ", and its parameters must follow the
    // order of the question marks.
    SqlCondition where{u" and state='0'"_s, {}};
    where += scope.condition(u"dwbm"_s);
    return where;
}

// Narrows the in-use plots by the chosen units, then by each criterion filled in. An area of "100"
// with ">=" adds " and area >= ?" with 100.0 as its parameter; an empty name adds nothing.
SqlCondition searchWhere(const Session &session, const UnitScope &scope, const LandCriteria &criteria)
{
    SqlCondition where = inUseLand(scope);
    where += assets::SelectedUnitsCondition(criteria.chosen, u"earth.dwbm"_s);
    const struct {
        QString column;
        QString text;
    } contained[] = {{u"name"_s, criteria.name}, {u"earthcard"_s, criteria.card}, {u"address"_s, criteria.address}};
    for (const auto &c : contained) {
        if (!c.text.isEmpty())
            where += SqlCondition{u" and "_s + c.column + u" like ?"_s, {db::likeContaining(c.text)}};
    }
    // an area left empty lists every plot, those of no area too
    if (!criteria.area.trimmed().isEmpty()) {
        bool number = false;
        const double area = criteria.area.trimmed().toDouble(&number);
        // An operator cannot be bound as a parameter, so it must match the list before it is
        // joined into the SQL. An operator without an area is not checked, since it is not used.
        if (!LandAreaOperators().contains(criteria.areaOperator) || !number)
            throw Refusal(BadLandSearchMessage(), u"edArea"_s);
        where += SqlCondition{u" and area "_s + criteria.areaOperator + u" ?"_s, {area}};
    }
    // either bound alone leaves the range open on the other side
    if (!criteria.fromDate.isEmpty())
        where += SqlCondition{u" and optiondate>=?"_s,
                              {CheckedDate(criteria.fromDate, {u"edFrom"_s, u"取得日期"_s}, EmptyDate::Allowed)}};
    // The two bounds are not compared with each other: a start later than the end adds both
    // conditions, and no plot meets them.
    if (!criteria.toDate.isEmpty())
        where += SqlCondition{u" and optiondate<=?"_s,
                              {CheckedDate(criteria.toDate, {u"edTo"_s, u"取得日期"_s}, EmptyDate::Allowed)}};
    return where;
}

SqlCondition unitWhere(const UnitScope &scope, const QString &unitCode)
{
    // The unit is checked against the scope before any condition is built from it.
    scope.require(unitCode);
    // The same code fills all three marks: the unit's own plots, the cards stamped with it as
    // parent, and the units the library places under it. Being one "or" and not a join, it lists a
    // plot once even when several parts match.
    SqlCondition where = inUseLand(scope);
    where += SqlCondition{u" and (dwbm=? or updwdm=? or dwbm in (select a7 from hzfmb where updwdm=?))"_s,
                          {unitCode, unitCode, unitCode}};
    return where;
}

QString selectLand()
{
    QStringList fields;
    // The select list follows the grid's columns, the hidden ones included. The alias on field4
    // keeps that column in the result under the name the grid looks for.
    for (const QString &field : LandQueryFields())
        // no land card holds a contract amount
        fields << (field == u"field4"_s ? u"null as field4"_s : field);
    return u"select "_s + fields.join(u", "_s) + u" from earth where 1=1"_s;
}

LandTotals landTotalsOf(const db::Database &db, const SqlCondition &where)
{
    const QVariantMap row = db.row(u"select count(*) as n, sum(area) as area, sum(total) as amount from earth where 1=1"_s
                                       + where.text,
                                   where.params);
    return {row.value(u"n"_s).toInt(), row.value(u"area"_s).toDouble(), row.value(u"amount"_s).toDouble()};
}

}  // namespace

assets::ListColumns LandQueryColumns()
{
    using assets::ListColumn;
    const QString funding = u"经费来源|"_s;
    // This order is also that of the select list. A field added here is queried at once, so it
    // must be a column of earth or be replaced in selectLand as field4 is.
    return {ListColumn(u"dwname"_s, u"单位名称"_s),
            ListColumn(u"name"_s, u"名称"_s),
            ListColumn::amount(u"area"_s, u"面积"_s, 2, true),
            ListColumn::amount(u"total"_s, u"总价"_s, 2, true),
            ListColumn::amount(u"caizxjfly"_s, funding + u"财政拨款"_s, 2, true),
            ListColumn::amount(u"syjfly"_s, funding + u"事业收入"_s, 2, true),
            ListColumn::amount(u"syyswjfly"_s, funding + u"其中：预算外收入"_s, 2, true),
            ListColumn::amount(u"qitjfly"_s, funding + u"其他资金"_s, 2, true),
            ListColumn::amount(u"caizjyjfly"_s, funding + u"其中：财政性结余资金"_s, 2, true),
            ListColumn(u"earthcard"_s, u"土地证号"_s),
            ListColumn(u"tdly"_s, u"取得方式"_s),
            ListColumn::amount(u"gyft"_s, u"共有分摊"_s, 2),
            ListColumn(u"zd1"_s, u"使用状况"_s),
            ListColumn(u"zd2"_s, u"使用单位"_s),
            ListColumn(u"address"_s, u"地址"_s),
            ListColumn(u"optiondate"_s, u"登记日期"_s),
            ListColumn(u"optioner"_s, u"录入员"_s),
            ListColumn(u"abstract"_s, u"摘要"_s),
            ListColumn(u"field3"_s, u"合同编号"_s),
            ListColumn(u"field4"_s, u"合同金额"_s),
            ListColumn(u"code"_s, u"编号"_s),
            ListColumn(u"classifyno"_s, u"分类号"_s)};
}

QStringList LandQueryFields()
{
    return assets::ListedFields(LandQueryColumns());
}

QStringList LandQueryHiddenFields()
{
    return {u"gyft"_s, u"zd1"_s, u"zd2"_s};
}

QString LandQueryLayoutName()
{
    return u"土地综合管理"_s;
}

QStringList LandAreaOperators()
{
    // Also the list of operators searchWhere admits into its SQL: an entry added here must be a
    // valid SQL comparison.
    return {u">="_s, u">"_s, u"="_s, u"<>"_s, u"<"_s, u"<="_s};
}

ListQuery LandSearchList(const Session &session, const UnitScope &scope, const LandCriteria &criteria)
{
    const SqlCondition where = searchWhere(session, scope, criteria);
    // The id comes last to keep plots of the same unit name and number in a fixed order.
    return {selectLand() + where.text + u" order by dwname, code, id"_s, where.params};
}

ListQuery LandOfUnitList(const UnitScope &scope, const QString &unitCode)
{
    const SqlCondition where = unitWhere(scope, unitCode);
    return {selectLand() + where.text + u" order by id"_s, where.params};
}

LandTotals LandSearchTotals(const db::Database &db, const Session &session, const UnitScope &scope,
                            const LandCriteria &criteria)
{
    return landTotalsOf(db, searchWhere(session, scope, criteria));
}

LandTotals LandOfUnitTotals(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    return landTotalsOf(db, unitWhere(scope, unitCode));
}

QString LandStatusText(const LandTotals &totals)
{
    return u"  合计记录数: "_s + QString::number(totals.count) + u"  合计占地面积: "_s + DecimalText(totals.area, 2)
           + u"  合计金额: "_s + DecimalText(totals.amount, 2);
}

QString BadLandSearchMessage()
{
    return u"查询表达式错误，请重试!"_s;
}

}  // namespace quorin::other
