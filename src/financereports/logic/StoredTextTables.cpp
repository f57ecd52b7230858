/*
 * Builds one grouped select over n_czb_gzbb that reads the text cells as figures and adds them up
 * per pxl. The call for one unit checks it against the scope, then runs the call for several units
 * with a list of one.
 */
#include "financereports/logic/StoredTextTables.h"

#include <QStringList>

#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

RowSums SumStoredTextRows(const db::Database &db, const UnitScope &scope, const StoredTextTable &table,
                          const QList<int> &columns)
{
    scope.require(table.unit);
    return SumStoredTextRowsOfUnits(db, scope, {table.unit}, table.kind, table.period, columns);
}

RowSums SumStoredTextRowsOfUnits(const db::Database &db, const UnitScope &scope, const QStringList &units,
                                 const QString &kind, const QString &period, const QList<int> &columns)
{
    QStringList sums;
    for (int n : columns) {
        // Numbers outside 1 to 30 get no sum column; the loop over the results repeats the test so
        // that it does not ask for one.
        if (n < 1 || n > 30)
            continue;
        sums << u"sum(%1) as s%2"_s.arg(FigureOrZeroSql(u"a%1"_s.arg(n))).arg(n);
    }
    RowSums result;
    // Without this return the select list would end in a bare comma.
    if (sums.isEmpty() || units.isEmpty())
        return result;
    const SqlCondition chosen = InListCondition(u"dwbm"_s, units) + scope.condition(u"dwbm"_s);
    const QList<QVariantMap> rows =
        db.rows(u"select pxl, %1 from n_czb_gzbb where times=? and biaoshi=? and pxl is not null%2 "
                u"group by pxl order by pxl"_s.arg(sums.join(u", "_s), chosen.text),
                QVariantList{period, kind} + chosen.params);
    for (const QVariantMap &row : rows) {
        QMap<int, double> &line = result[row.value(u"pxl"_s).toInt()];
        for (int n : columns)
            if (n >= 1 && n <= 30)
                line.insert(n, row.value(u"s%1"_s.arg(n)).toDouble());
    }
    return result;
}

}  // namespace quorin::financereports
