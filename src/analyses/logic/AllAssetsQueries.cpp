/*
 * Builds the SQL text and bound parameters of the lists over the all-assets unions; the list
 * functions return a ListQuery and leave the running to their caller. The panel's switched-on
 * conditions become one SqlCondition, which ChosenUnitsAssets joins to the tests for the chosen
 * units and the scope. Parameters are added in the order of their question marks, and any change
 * must keep that order. AddDemoAssetTotals is the exception: it writes to the unit library.
 */
#include "analyses/logic/AllAssetsQueries.h"

#include "analyses/logic/AllAssetsViews.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Dialect.h"
#include "core/module/Module.h"
#include "core/util/Text.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::analyses {

using namespace Qt::StringLiterals;

namespace {

// " and (1=2 or <column> like ? ...)": the entries matched anywhere in the column.
void AddAnyOf(SqlCondition &c, const QString &column, const QStringList &entries)
{
    // The false 1=2 lets each entry follow with " or "; with no entries it stands alone and the
    // test matches no row.
    c.text += u" and (1=2"_s;
    for (const QString &e : entries) {
        c.text += u" or "_s + column + u" like ?"_s;
        c.params << db::likeContaining(e);
    }
    c.text += u")"_s;
}

// The lists group by unit code alone, so the name goes through max to give one name per code.
const QString kSummaryColumns = u"单位代码, max(单位名称) as 单位名称, sum(数量) as column1, sum(原值) as column2"_s;

}  // namespace

QStringList ValueOperators()
{
    return {u">"_s, u">="_s, u"="_s, u"<="_s, u"<"_s, u"<>"_s};
}

SqlCondition AllAssetsCondition(const AllAssetsConditions &conditions)
{
    SqlCondition c;
    if (conditions.categoriesOn) {
        c.text += u" and (1=2"_s;
        for (const QString &category : conditions.categories) {
            c.text += u" or 资产类型=?"_s;
            c.params << category;
        }
        c.text += u")"_s;
    }
    if (conditions.namesOn)
        AddAnyOf(c, u"资产名称"_s, conditions.names);
    // Each excluded word is a separate test joined by "and", so an empty list adds nothing,
    // whereas an empty inclusion list shuts out every row.
    if (conditions.excludedOn)
        for (const QString &e : conditions.excluded) {
            c.text += u" and 资产名称 not like ?"_s;
            c.params << db::likeContaining(e);
        }
    if (conditions.valueOn) {
        // An operator cannot be bound as a parameter and goes into the SQL as text, so only one
        // from the fixed list may pass.
        if (!ValueOperators().contains(conditions.valueOperator))
            throw Refusal(u"请选择原值的比较方式。"_s, u"ComboBox1"_s);
        const double value = CheckedFigure(conditions.value, {u"Edit2"_s, u"原值"_s}, kAnyDecimals);
        c.text += u" and 原值"_s + conditions.valueOperator + u"?"_s;
        c.params << value;
    }
    if (conditions.datesOn) {
        c.text += u" and 登记日期>=? and 登记日期<=?"_s;
        c.params << CheckedDate(conditions.start, {u"startdate"_s, u"登记日期"_s}, EmptyDate::Refused)
                 << CheckedDate(conditions.end, {u"enddate"_s, u"登记日期"_s}, EmptyDate::Refused);
    }
    if (conditions.codesOn)
        AddAnyOf(c, u"国标分类号"_s, conditions.codes);
    // Each part above begins with " and ", five characters, which mid(5) cuts from the first
    // before the whole is put in parentheses: " and 原值>?" becomes " and (原值>?)".
    if (!c.text.isEmpty())
        c.text = u" and ("_s + c.text.mid(5) + u")"_s;
    return c;
}

AllAssetsLists ChosenUnitsAssets(const ScratchRun &chosen, const UnitScope &scope, const AllAssetsConditions &conditions)
{
    SqlCondition where = assets::SelectedUnitsCondition(chosen, u"vrk_allzc.单位代码"_s);
    where += scope.condition(u"单位代码"_s);
    where += AllAssetsCondition(conditions);
    AllAssetsLists lists;
    // Both lists use the same condition and parameters, so the totals cover the same rows as the
    // detail.
    lists.detail = {u"select * from "_s + HeldAssetsTable() + u" where 1=1"_s + where.text + u" order by 单位代码, 登记日期, 资产名称"_s, where.params};
    lists.summary = {u"select "_s + kSummaryColumns + u" from "_s + HeldAssetsTable() + u" where 1=1"_s + where.text +
                         u" group by 单位代码 order by 单位名称, 单位代码"_s,
                     where.params};
    return lists;
}

ListQuery UnitAssets(const UnitScope &scope, const QString &unitCode)
{
    const SqlCondition units = scope.condition(u"单位代码"_s);
    // The unit's question mark stands before those of the scope, so its code must come first in
    // the parameters.
    return {u"select * from "_s + AllAssetsTable() + u" where 单位代码=?"_s + units.text + u" order by 单位名称, 登记日期, 资产名称, 原值"_s,
            QVariantList{unitCode} + units.params};
}

ListQuery ChildUnitTotals(const UnitScope &scope, const QString &unitCode)
{
    const SqlCondition units = scope.condition(u"单位代码"_s);
    return {u"select "_s + kSummaryColumns + u" from "_s + AllAssetsTable() + u" where 上级单位代码=?"_s + units.text +
                u" group by 单位代码 order by 单位名称, 单位代码"_s,
            QVariantList{unitCode} + units.params};
}

void AddDemoAssetTotals(const db::Database &db, const DemoUnits &demo)
{
    QStringList codes;
    for (const DemoUnits::Unit &u : demo.units)
        codes << u.code;
    const Session everyUnit;
    const QHash<QString, double> totals =
        statistics::ElevenClassTotalsByUnit(db, everyUnit, everyUnit.unitScopeOfVisibleUnits(), codes, TodayText());
    // A unit missing from the totals is written as 0, the default of QHash::value, so no earlier
    // figure stays behind.
    for (const QString &code : codes)
        db.execute(u"update hzfmb set alltotal=? where dwdm=?"_s, {totals.value(code), code});
}

}  // namespace quorin::analyses
