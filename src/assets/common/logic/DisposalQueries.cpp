/*
 * Builds the where clause for a register's disposal list, totals the rows it matches and turns one
 * row into a detail line. A condition carries its text and bound values together, so the clause
 * from SelectedDisposalsWhere can go straight to DisposalSumsOf, which appends it to its own
 * select. Table and column names are joined into the SQL as text, while the criteria's texts are
 * bound.
 */
#include "assets/common/logic/DisposalQueries.h"

#include "assets/common/logic/UnitSelection.h"
#include "core/data/Session.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin::assets {

SqlCondition SelectedDisposalsWhere(const ScratchRun &chosen, const UnitScope &scope, const QString &table,
                                    std::initializer_list<PrefixCriterion> criteria)
{
    const QString unitColumn = table + QStringLiteral(".dwbm");
    // The 1=1 lets the criteria start with " and ", so the clause needs no special case for the
    // first one.
    SqlCondition where{QStringLiteral(" where 1=1"), {}};
    where += SelectedUnitsCondition(chosen, unitColumn);
    where += scope.conditionWithUnstamped(unitColumn);
    AddPrefixCriteria(where, criteria);
    return where;
}

void AddPrefixCriteria(SqlCondition &where, std::initializer_list<PrefixCriterion> criteria)
{
    for (const PrefixCriterion &criterion : criteria) {
        // An unset optional adds nothing, but one holding an empty text still adds its condition;
        // the pointer itself must not be null.
        if (*criterion.value)
            where += SqlCondition{QStringLiteral(" and ") + QString::fromLatin1(criterion.column) + QStringLiteral(" like ?"),
                                  {db::likePrefix(**criterion.value)}};
    }
}

DisposalSums DisposalSumsOf(const db::Database &db, const QString &table, const QString &quantityColumn,
                            const QString &totalColumn, const SqlCondition &where)
{
    // the columns are the register's own, never typed text
    const QVariantMap row = db.row(QStringLiteral("select count(*) as n, sum(") + quantityColumn + QStringLiteral(") as quantity1, sum(")
                                       + totalColumn + QStringLiteral(") as total1, sum(pgje) as pgjetotal, sum(czje) as czjetotal from ")
                                       + table + where.text,
                                   where.params);
    DisposalSums sums;
    sums.count = row.value(QStringLiteral("n")).toInt();
    // A sum over no rows is null in SQL and reads as 0 here, so only the count tells an empty list
    // from a zero total.
    sums.quantity = row.value(QStringLiteral("quantity1")).toDouble();
    sums.total = row.value(QStringLiteral("total1")).toDouble();
    sums.pgje = row.value(QStringLiteral("pgjetotal")).toDouble();
    sums.czje = row.value(QStringLiteral("czjetotal")).toDouble();
    return sums;
}

QString DisposalSumsText(const QString &quantityCaption, const DisposalSums &sums)
{
    // With a count of 0 both captions stay, without figures.
    const bool any = sums.count > 0;
    return QStringLiteral("合计") + quantityCaption + QStringLiteral("：") + (any ? NumberText(sums.quantity) : QString())
           + QStringLiteral("   合计金额：") + (any ? NumberText(sums.total) : QString());
}

DisposalDetailRow DisposalDetailRowOf(const QVariantMap &d, const QString &codeColumn, const QString &quantityColumn,
                                      const QString &totalColumn)
{
    DisposalDetailRow r;
    r.code = SqlText(d.value(codeColumn));
    r.name = SqlText(d.value(QStringLiteral("name")));
    // A null or missing column reads as 0.
    r.quantity = d.value(quantityColumn).toDouble();
    r.total = d.value(totalColumn).toDouble();
    r.pgje = d.value(QStringLiteral("pgje")).toDouble();
    r.czje = d.value(QStringLiteral("czje")).toDouble();
    r.manner = SqlText(d.value(QStringLiteral("state")));
    r.fileno = SqlText(d.value(QStringLiteral("fileno")));
    r.abstract = SqlText(d.value(QStringLiteral("abstract")));
    return r;
}

}  // namespace quorin::assets
