#include "annualworkbench/logic/SubtreeLists.h"

#include "core/db/Dialect.h"
#include "core/db/Schema.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

namespace {

// The longest level code (hzfmb_nb.xx_1).
constexpr int kLevelCodeLength = 50;

}  // namespace

QString OwnDepartmentName(const db::Database &db)
{
    return db.scalar(u"select min(name) from department"_s).toString().trimmed();
}

ListQuery SubtreeListQuery(const UnitScope &scope, const SubtreeListDesign &design, const SubtreeListRequest &request)
{
    db::requireKnown(design.table, design.yearColumn);
    db::requireKnown(design.table, design.unitColumn);
    for (const QString &c : design.columns + design.sort)
        db::requireKnown(design.table, c);
    db::requireKnown(design.table, u"xx_1"_s);
    db::requireKnown(design.table, u"my_guid"_s);

    const QString level = request.levelCode.trimmed();
    const bool everyUnit = level.isEmpty() || level == u"000"_s;
    const QString unitColumn = u"b."_s + design.unitColumn;
    // the rows of the year's reporting units within the scope
    const SqlCondition reporting =
        SqlCondition{u" and b.%1=? and %2 in (select u.dwdm from hzfmb_nb u where u.nd=? and u.tblx=?)"_s.arg(
                         design.yearColumn, unitColumn),
                     {request.year, request.year, u"填报单位"_s}} +
        scope.condition(unitColumn);

    QStringList detail{u"'40' as psmj"_s, u"b.my_guid"_s, u"b.xx_1"_s};
    QStringList subtotal{u"'20'"_s, u"'XXXXXXX'"_s, u"a.xx_1"_s};
    // the rows are summed per level code first, so the units meet a few sums, not every row
    QStringList perLevel{u"b.xx_1"_s, u"count(*) as rows_"_s};
    for (const QString &c : design.columns) {
        detail << u"b."_s + c;
        const SubtotalValue value = design.subtotal.value(c);
        switch (value.kind) {
        case SubtotalValue::Text:
            subtotal << u"cast(? as varchar(200))"_s;
            break;
        case SubtotalValue::UnitName:
            subtotal << u"a.a1"_s;
            break;
        case SubtotalValue::Count:
            subtotal << u"cast(sum(g.rows_) as varchar(20))"_s;
            break;
        case SubtotalValue::Sum:
            perLevel << u"sum(b.%1) as %1"_s.arg(c);
            subtotal << u"sum(g.%1)"_s.arg(c);
            break;
        }
        subtotal.last() += u" as "_s + c;
    }
    QVariantList texts;
    for (const QString &c : design.columns)
        if (design.subtotal.value(c).kind == SubtotalValue::Text)
            texts << design.subtotal.value(c).text;

    SqlCondition details = reporting + request.rowCondition;
    if (!everyUnit)
        details += SqlCondition{u" and b.xx_1 like ?"_s, {db::likePrefix(level)}};
    if (request.viewMode == u"汇总"_s)
        details.text += u" and 1=2"_s;

    // a unit's subtotal covers the rows whose level code begins with its own, "000" covers all:
    // each level code's sums are met by the units whose codes are its beginnings (and "000"),
    // looked up by equality rather than comparing every unit with every level code
    SqlCondition rows = reporting + request.rowCondition;
    SqlCondition units{u" and a.nd=?"_s, {request.year}};
    if (!everyUnit) {
        rows += SqlCondition{u" and b.xx_1 like ?"_s, {db::likePrefix(level)}};
        units += SqlCondition{u" and a.xx_1 like ?"_s, {db::likePrefix(level)}};
    }
    if (request.viewMode == u"明细"_s)
        units.text += u" and 1=2"_s;

    QStringList order{u"t.xx_1"_s};
    for (const QString &c : design.sort)
        order << u"t."_s + c;

    QStringList lengths{u"select 0 as n"_s};
    for (int n = 1; n <= kLevelCodeLength; ++n)
        lengths << u"select %1"_s.arg(n);
    QStringList carried{u"g.rows_"_s};
    for (const QString &c : design.columns)
        if (design.subtotal.value(c).kind == SubtotalValue::Sum)
            carried << u"g."_s + c;
    const QString heads =
        u"(select case when l.n=0 then '000' else left(g.xx_1, l.n) end as head, %1 from (select %2 from %3 b where "
        "1=1%4 group by b.xx_1) g, (%5) l where l.n<=len(g.xx_1) and (l.n=0 or left(g.xx_1, l.n)<>'000')) g"_s.arg(
            carried.join(u", "_s), perLevel.join(u", "_s), design.table, rows.text, lengths.join(u" union all "_s));

    ListQuery q;
    q.sql = u"select len(t.xx_1) as levels, isnull((select min(p.a1) from hzfmb_nb p where p.nd=? and len(t.xx_1)>3 "
            "and p.xx_1=left(t.xx_1, len(t.xx_1)-3)), ?) as upname, t.* from (select %1 from %2 b where 1=1%3 "
            "union all select %4 from hzfmb_nb a, %5 where a.xx_1=g.head%6 group by a.xx_1, a.a1) t order by %7"_s
                .arg(detail.join(u", "_s), design.table, details.text, subtotal.join(u", "_s), heads, units.text,
                     order.join(u", "_s));
    q.params = QVariantList{request.year, SqlText(request.ownName)} + details.params + texts + rows.params + units.params;
    return q;
}

}  // namespace quorin::annualworkbench
