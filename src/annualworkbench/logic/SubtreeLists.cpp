#include "annualworkbench/logic/SubtreeLists.h"

#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

namespace {

const QString kSubtotalGuid = u"XXXXXXX"_s;
// The longest level code (hzfmb_nb.xx_1).
constexpr int kLevelCodeLength = 50;

bool IsNumericColumn(const QString &table, const QString &column)
{
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    const db::ColumnDef *col = def ? def->column(column) : nullptr;
    return col && (col->type == db::ColumnType::Float || col->type == db::ColumnType::Integer);
}

// A subtotal row's value of a column over the sums g (n rows, s<index> the column's sum). Its
// type follows the column's, or PostgreSQL refuses the union with the detail rows; texts it
// binds are added to `texts`.
QString SubtotalExpression(const SubtreeListDesign &design, const ListColumn &c, int sumIndex, QVariantList &texts)
{
    const bool numeric = c.number || (design.source.sql.isEmpty() ? IsNumericColumn(design.table, c.field)
                                                                  : design.source.numeric.contains(c.field));
    const QString count = u"cast(sum(g.n) as varchar(20))"_s;
    switch (c.subtotal) {
    case ListSubtotal::Star: return numeric ? u"null"_s : u"'*'"_s;
    case ListSubtotal::UnitName: return u"a.a1"_s;
    case ListSubtotal::Text:
        if (numeric)
            return QString::number(c.text.toDouble());
        texts << SqlText(c.text);
        return u"cast(? as varchar(200))"_s;
    case ListSubtotal::Count: return numeric ? u"sum(g.n)"_s : count;
    case ListSubtotal::TextAndCount:
        texts << SqlText(c.text);
        return u"cast(? as varchar(200)) || "_s + count;
    // a sum over no figure is 0: the column reads as one of numbers whatever its rows hold
    case ListSubtotal::Sum: return u"coalesce(sum(g.s%1), 0)"_s.arg(sumIndex);
    case ListSubtotal::Sum2: return u"round_away(coalesce(sum(g.s%1), 0), 2)"_s.arg(sumIndex);
    }
    return u"null"_s;
}

}  // namespace

QString OwnDepartmentName(const db::Database &db)
{
    return db.scalar(u"select min(name) from department"_s).toString().trimmed();
}

ListQuery SubtreeListQuery(const UnitScope &scope, const SubtreeListDesign &design, const SubtreeListRequest &request)
{
    const bool ofSource = !design.source.sql.isEmpty();
    const auto known = [&](const QString &column) {
        if (!ofSource)
            db::requireKnown(design.table, column);
        else if (!design.source.columns.contains(column))
            throw db::DbError(u"列表的来源中没有字段：%1"_s.arg(column));
    };
    known(design.yearColumn);
    for (const QString &c : QStringList{u"comid"_s, u"xx_1"_s, u"my_guid"_s} + design.sort)
        known(c);
    const QString from = ofSource ? u"("_s + design.source.sql + u")"_s : design.table;

    const QString level = request.levelCode.trimmed();
    // the rows that count: of the year, of its reporting units, within the scope and the subtree
    SqlCondition rows = SqlCondition{u" and b.%1=?"_s.arg(design.yearColumn), {request.year}} + design.rowCondition;
    if (!design.ownRowsOnly)
        rows += ReportingUnitsCondition(u"b.comid"_s, request.year, design.unitCondition);
    rows += scope.condition(u"b.comid"_s);
    // the units that show a subtotal
    SqlCondition units{u" and a.nd=?"_s, {request.year}};
    // the level code a row is summed under, and a condition on the detail rows alone
    QString summedUnder = u"b.xx_1"_s;
    SqlCondition detailsOnly;
    if (design.ownRowsOnly) {
        const bool top = level.isEmpty() || level == u"000"_s;
        if (top && design.topSumsEveryRow) {
            detailsOnly = SqlCondition{u" and b.xx_1=?"_s, {u"000"_s}};
            units += SqlCondition{u" and a.xx_1=?"_s, {u"000"_s}};
            summedUnder = u"'000'"_s;
        } else {
            rows += top ? SqlCondition{u" and 1=0"_s, {}} : SqlCondition{u" and b.xx_1=?"_s, {level}};
            units += top ? SqlCondition{u" and 1=0"_s, {}} : SqlCondition{u" and a.xx_1=?"_s, {level}};
        }
    } else {
        rows += SubtreeCondition(u"b.xx_1"_s, level);
        units += SubtreeCondition(u"a.xx_1"_s, level);
    }
    units += scope.condition(u"a.dwdm"_s);
    units.text += u" and a.xx_1=g.anc"_s;

    SqlCondition details = rows + detailsOnly;
    if (request.viewMode == u"汇总"_s)
        details.text += u" and 1=2"_s;
    if (request.viewMode == u"明细"_s)
        units.text += u" and 1=2"_s;

    QStringList detail{u"'40' as psmj"_s, design.rowGuid ? u"b.my_guid"_s : u"'123123123' as my_guid"_s, u"b.xx_1"_s};
    QStringList subtotal{u"'20' as psmj"_s, u"'%1' as my_guid"_s.arg(kSubtotalGuid), u"a.xx_1"_s};
    QStringList outer{u"t.psmj"_s, u"coalesce(p.a1, ?) as upname"_s, u"len(t.xx_1) as levels"_s, u"t.xx_1"_s};
    // the rows are summed per level code first, so the units meet a few sums, not every row
    QStringList perLevel{summedUnder + u" as anc"_s, u"count(*) as n"_s};
    QVariantList texts;
    int sums = 0;
    for (const ListColumn &c : design.columns) {
        known(c.field);
        const QString value = c.number ? FigureOrZeroSql(u"b."_s + c.field, SqlNull::Kept) : u"b."_s + c.field;
        detail << (c.subtotal == ListSubtotal::Sum2 ? u"round_away(%1, 2)"_s : u"%1"_s).arg(value) + u" as "_s + c.field;
        int index = 0;
        if (c.subtotal == ListSubtotal::Sum || c.subtotal == ListSubtotal::Sum2) {
            index = ++sums;
            perLevel << u"sum(%1) as s%2"_s.arg(value).arg(index);
        }
        subtotal << SubtotalExpression(design, c, index, texts) + u" as "_s + c.field;
        outer << u"t."_s + c.field;
    }
    outer << u"t.my_guid"_s;

    QString sumsOf = u"(select "_s + perLevel.join(u", "_s) + u" from "_s + from + u" b where 1=1"_s + rows.text +
                     u" group by b.xx_1) g"_s;
    if (!design.ownRowsOnly) {
        // A unit's subtotal covers the rows whose level code begins with its own, and "000" every
        // row: each level code's sums are counted under every beginning of the code (and under
        // "000"), so the units find their sums by an equal level code rather than comparing every
        // unit with every level code.
        QStringList carried{u"g.n"_s};
        QStringList summed{u"sum(x.n) as n"_s};
        for (int i = 1; i <= sums; ++i) {
            carried << u"g.s%1"_s.arg(i);
            summed << u"sum(x.s%1) as s%1"_s.arg(i);
        }
        sumsOf = u"(select x.anc, %1 from (select case when d.k = 0 then '000' else left(g.anc, d.k) end as anc, %2 from %3, "
                 "(with recursive d(k) as (select 0 union all select k + 1 from d where k < %4) select k from d) d"
                 " where d.k <= coalesce(len(g.anc), 0) and (d.k = 0 or left(g.anc, d.k) <> '000')) x group by x.anc) g"_s
                     .arg(summed.join(u", "_s), carried.join(u", "_s), sumsOf, QString::number(kLevelCodeLength));
    }

    QStringList order{u"t.xx_1"_s, u"t.psmj"_s};
    for (const QString &s : design.sort)
        order << u"t."_s + s;

    ListQuery q;
    q.sql = u"select "_s + outer.join(u", "_s) + u" from (select "_s + detail.join(u", "_s) + u" from "_s + from +
            u" b where 1=1"_s + details.text + u" union all select "_s + subtotal.join(u", "_s) + u" from hzfmb_nb a, "_s +
            sumsOf + u" where 1=1"_s + units.text +
            u" group by a.xx_1, a.a1) t left join (select xx_1, min(a1) as a1 from hzfmb_nb where nd=? group by xx_1) p"
            " on p.xx_1 = case when len(t.xx_1) > 3 then left(t.xx_1, len(t.xx_1) - 3) end order by "_s +
            order.join(u", "_s);
    q.params = QVariantList{SqlText(request.ownName)} + design.source.params + details.params + texts +
               design.source.params + rows.params + units.params +
               QVariantList{request.year};
    return q;
}

}  // namespace quorin::annualworkbench
