#include "financereports/logic/StoredTextTables.h"

#include <QStringList>

#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

RowSums SumStoredTextRows(const db::Database &db, const UnitScope &scope, const StoredTextTable &table,
                          const QList<int> &columns)
{
    scope.require(table.unit);
    QStringList sums;
    for (int n : columns) {
        if (n < 1 || n > 30)
            continue;
        sums << u"sum(%1) as s%2"_s.arg(FigureOrZeroSql(u"a%1"_s.arg(n))).arg(n);
    }
    RowSums result;
    if (sums.isEmpty())
        return result;
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    const QList<QVariantMap> rows =
        db.rows(u"select pxl, %1 from n_czb_gzbb where dwbm=? and times=? and biaoshi=? and pxl is not null%2 "
                u"group by pxl order by pxl"_s.arg(sums.join(u", "_s), inScope.text),
                QVariantList{table.unit, table.period, table.kind} + inScope.params);
    for (const QVariantMap &row : rows) {
        QMap<int, double> &line = result[row.value(u"pxl"_s).toInt()];
        for (int n : columns)
            line.insert(n, row.value(u"s%1"_s.arg(n)).toDouble());
    }
    return result;
}

}  // namespace quorin::financereports
