#include "annualworkbench/logic/FinanceSetTables.h"

#include <QStringList>

#include "core/db/Schema.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// "a1:v120, a2:v120, ..." for the numbered columns first..last of one kind.
QString NumberedColumns(const QString &pattern, int first, int last)
{
    QStringList columns;
    for (int k = first; k <= last; ++k)
        columns << pattern.arg(k);
    return columns.join(u", "_s);
}

}  // namespace

const FinanceGrid *FinanceGridOf(const QString &name)
{
    for (const FinanceGrid &g : kFinanceGrids)
        if (name == QLatin1StringView(g.name))
            return &g;
    return nullptr;
}

int FinanceFieldColumn(int field)
{
    return field + 2;
}

QString FinanceSetCell(const QString &line, int field)
{
    return u"%1.f%2"_s.arg(line).arg(field);
}

report::Sheet FinanceSetTotalLine(int row)
{
    report::Sheet sheet = report::StoredFigureSheet(u"合计"_s);
    for (int f = 1; f <= kFinanceSetFields; ++f)
        sheet.cells << report::GridPlacedCell(FinanceSetCell(u"合计"_s, f), FinanceFieldColumn(f), row);
    return sheet;
}

void DeclareFinanceSetTables(db::SchemaRegistry &schema)
{
    const QString owner = u"annualworkbench"_s;
    schema.table(u"n_czb_gzbb"_s,
                 NumberedColumns(u"a%1:v120"_s, 1, 16) + u", a17:v50, a18:v50, "_s + NumberedColumns(u"a%1:v120"_s, 19, 30) +
                     u", pxl:i, biaoshi:v100, times:v120, vrk_guid:v50, dwbm:v50, dwname:v150, updwdm:v50, nd:v50, "
                         // the unit's level code, by which the vehicle inventory's department summary groups
                         "xx_1:v50"_s,
                 owner);
    schema.table(u"n_czb_hzbb"_s,
                 NumberedColumns(u"f%1:f"_s, 1, 26) +
                     u", pxl:i, biaoshi:v100, times:v120, dwbm:v50, dwname:v150, updwdm:v50, captions:v50, nd:v50, yl2:v50"_s,
                 owner);
    // a unit's sets of a period, as every writer replaces them and every reader lists them
    for (const QString &t : {u"n_czb_gzbb"_s, u"n_czb_hzbb"_s})
        schema.index(t, u"ix_"_s + t + u"_unit_period"_s, {u"dwbm"_s, u"times"_s, u"biaoshi"_s});
    // the summary of subordinate units finds a unit's sets by the parent its units' rows carry
    schema.index(u"n_czb_gzbb"_s, u"ix_n_czb_gzbb_parent"_s, {u"updwdm"_s, u"times"_s, u"biaoshi"_s});
}

}  // namespace quorin::annualworkbench
