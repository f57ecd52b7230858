/*
 * Builds the query for the acceptance cards and sums the accessories recorded under given card
 * numbers. One criterion supplies a condition and its values; the price threshold and the unit
 * scope are then added to both the text and the parameters. Because the placeholders are
 * positional, text and values must keep the same order.
 */
#include "assets/equipment/logic/AcceptanceLists.h"

#include "assets/common/logic/Departments.h"
#include "core/data/Session.h"
#include "core/data/Thresholds.h"
#include "core/data/Units.h"

namespace quorin::equipment {

namespace {

// The chosen criterion's condition, its values appended to `params`.
QString acceptanceCondition(const AcceptanceSelection &s, QVariantList &params)
{
    switch (s.criterion) {
    case AcceptanceCriterion::Department:
        params << assets::DepartmentCodePattern(s.department);
        return QStringLiteral("office like ?");
    case AcceptanceCriterion::ClassNumber:
        params << db::likePrefix(s.classNumber);
        return QStringLiteral("classifyno like ?");
    case AcceptanceCriterion::CardNumbers:
        params << s.firstNumber << s.lastNumber;
        return QStringLiteral("fixtureno>=? and fixtureno<=?");
    case AcceptanceCriterion::RegistrationDates:
        // Registration dates leave the switch for the date range below it.
        break;
    }
    params << s.startDate << s.endDate;
    return QStringLiteral("optiondate>=? and optiondate<=?");
}

}  // namespace

ListQuery AcceptanceCards(const db::Database &db, const UnitScope &scope, const AcceptanceSelection &selection)
{
    ListQuery query;
    const QString where = acceptanceCondition(selection, query.params);
    // every criterion lists only cards in use worth at least the threshold
    query.params << ReadThresholds(db).equipment;
    // "every unit" is every unit of the scope the operator may see: barred units stay out
    const SqlCondition inScope = scope.conditionWithUnstamped();
    // The order is criterion, threshold, scope, as in the text below: a date search binds start,
    // end, threshold, then the scope's values.
    query.params << inScope.params;
    query.sql = QStringLiteral("select * from apparatus where ") + where + QStringLiteral(" and sign='0' and price>=?") + inScope.text;
    return query;
}

QHash<QString, AccessorySums> ReadAccessorySums(const db::Database &db, const UnitScope &scope, const QStringList &fixturenos)
{
    QHash<QString, AccessorySums> sums;
    const SqlCondition inScope = scope.conditionWithUnstamped();
    for (const QString &number : fixturenos) {
        // A number listed twice is queried once.
        if (sums.contains(number))
            continue;
        // An aggregate without group by returns one row even when nothing matches, with null sums,
        // so a card without accessories still gets an entry.
        const QVariantMap row = db.row(
            QStringLiteral("select sum(num) as num1, sum(total) as total1 from accessory where fixtureno=?") + inScope.text,
            QVariantList{number} + inScope.params);
        sums.insert(number, {row.value(QStringLiteral("num1")), row.value(QStringLiteral("total1"))});
    }
    return sums;
}

}  // namespace quorin::equipment
