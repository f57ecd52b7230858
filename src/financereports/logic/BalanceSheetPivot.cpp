/*
 * Turns the stored balance-sheet lines, one database row per line, into one wide row per unit by
 * conditional sums inside a single grouped insert. Two fixed descriptions, administrative and
 * institution, say which sheet kind feeds which table and which lines become columns; building and
 * reading both take their column names from them. PivotBalanceSheets has to run on a connection
 * before PivotedRow reads from it, and a later run replaces what the earlier one left.
 */
#include "financereports/logic/BalanceSheetPivot.h"

#include <QHash>

#include "annualworkbench/logic/FinanceFormat.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "financereports/logic/UnitRows.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The lines the asset sheet's columns are read from, in their order.
QList<int> LinesOfAssetRow(const QString &grid)
{
    QList<int> lines;
    // The lines need to be distinct: each becomes a column name, and a table cannot have two
    // columns of the same name.
    for (const auto &[column, line] : AssetRowBalanceLines(grid))
        lines << line;
    return lines;
}

}  // namespace

const BalanceSheetPivot &AdministrativeBalancePivot()
{
    static const BalanceSheetPivot pivot{annualworkbench::kAdministrativeBalanceSet, u"cz_xzfzb"_s,
                                         LinesOfAssetRow(u"adv_2_1"_s)};
    return pivot;
}

const BalanceSheetPivot &InstitutionBalancePivot()
{
    static const BalanceSheetPivot pivot{annualworkbench::kInstitutionBalanceSet, u"cz_syfzb"_s,
                                         LinesOfAssetRow(u"adv_3_1"_s)};
    return pivot;
}

void PivotBalanceSheets(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                        const QStringList &units)
{
    for (const BalanceSheetPivot *pivot : {&AdministrativeBalancePivot(), &InstitutionBalancePivot()}) {
        db.execute(u"drop table #"_s + pivot->table);
        QStringList declared{u"dwbm varchar(50)"_s};
        QStringList columns{u"dwbm"_s};
        QStringList sums{u"dwbm"_s};
        QVariantList params;
        for (const auto &[prefix, amount] : {std::pair{u"a"_s, u"a3"_s}, std::pair{u"b"_s, u"a4"_s}})
            for (int line : pivot->lines) {
                declared << u"%1%2 float"_s.arg(prefix).arg(line);
                columns << u"%1%2"_s.arg(prefix).arg(line);
                sums << u"sum(case when trim(a2)=? then %1 else 0 end)"_s.arg(FigureOrZeroSql(amount));
                params << QString::number(line);
            }
        db.execute(u"create table #"_s + pivot->table + u" ("_s + declared.join(u", "_s) + u")"_s);
        const QString sql = u"insert into "_s + pivot->table + u" ("_s + columns.join(u", "_s) + u") select "_s +
                            sums.join(u", "_s) + u" from n_czb_gzbb where biaoshi=? and times=?"_s;
        // Parameters are positional: the line numbers of the select list come first, then kind and
        // date, then those of the scope and the units.
        params << pivot->kind << reportDate;
        SqlCondition within = scope.condition(u"dwbm"_s);
        // The unit list only narrows the scope, since both conditions must hold; a listed unit
        // outside the scope gets no row.
        if (!units.isEmpty()) {
            QStringList marks;
            for (const QString &unit : units) {
                marks << u"?"_s;
                within.params << unit;
            }
            within.text += u" and dwbm in ("_s + marks.join(u","_s) + u")"_s;
        }
        db.execute(sql + within.text + u" group by dwbm"_s, params + within.params);
    }
}

PivotedSheet PivotedRow(const db::Database &db, const BalanceSheetPivot &pivot, const QString &unit)
{
    PivotedSheet sheet;
    const QList<QVariantMap> rows = db.rows(u"select * from "_s + pivot.table + u" where dwbm=?"_s, {unit});
    // Without a row, found stays false and both maps stay empty, which tells a missing sheet from
    // one whose figures are all 0.
    if (rows.isEmpty())
        return sheet;
    sheet.found = true;
    for (int line : pivot.lines) {
        sheet.beginning.insert(line, rows.first().value(u"a%1"_s.arg(line)).toDouble());
        sheet.end.insert(line, rows.first().value(u"b%1"_s.arg(line)).toDouble());
    }
    return sheet;
}

}  // namespace quorin::financereports
