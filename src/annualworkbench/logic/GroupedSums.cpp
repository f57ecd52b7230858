#include "annualworkbench/logic/GroupedSums.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "annualworkbench/logic/WorkbenchUnits.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

GroupedSums SumPerGroup(const db::Database &db, const UnitScope &scope, const GroupedSumsRequest &request)
{
    if (request.table.trimmed().isEmpty())
        throw Refusal(u"该列表没有可分类汇总的数据表！"_s);
    const QList<SummedColumn> columns = request.columns.mid(0, kMaxSummedColumns);
    if (columns.isEmpty())
        throw Refusal(u"请选择要统计的合计列！"_s);
    db::requireKnown(request.table, request.groupField);
    for (const SummedColumn &c : columns)
        db::requireKnown(request.table, c.field);
    if (!request.yearField.isEmpty())
        db::requireKnown(request.table, request.yearField);
    db::requireKnown(request.table, u"xx_1"_s);

    GroupedSums out;
    out.fields = QStringList{u"dwdm"_s, u"dwmc"_s, u"gzm"_s, u"grp"_s};
    out.titles = QStringList{u"单位代码"_s, u"单位名称"_s, u"国资码"_s, request.groupTitle};
    QString sums;
    for (int i = 0; i < columns.size(); ++i) {
        sums += u", sum(b.%1)"_s.arg(columns[i].field);
        out.fields << u"s%1"_s.arg(i + 1);
        out.titles << columns[i].title;
    }

    // the units whose rows count: those of the scope, of the chosen subtree, in the report year
    SqlCondition units = scope.condition(u"r.dwdm"_s);
    if (!request.year.isEmpty())
        units += SqlCondition{u" and r.nd=?"_s, {request.year}};
    units += SubtreeCondition(u"r.xx_1"_s, request.levelCode);
    units += request.unitCondition;
    SqlCondition rows;
    if (!request.yearField.isEmpty())
        rows += SqlCondition{u" and b.%1=?"_s.arg(request.yearField), {request.year}};
    rows += request.rowCondition;

    // made first and filled by a statement of its own: an engine prepares no "create ... as" with
    // bound values
    QString sumColumns;
    QString sumNames;
    for (int i = 0; i < columns.size(); ++i) {
        sumColumns += u", s%1 float"_s.arg(i + 1);
        sumNames += u", s%1"_s.arg(i + 1);
    }
    db::Transaction tx(db);
    db.execute(u"drop table #grid_group_sums"_s);
    db.execute(u"create table #grid_group_sums (gzm varchar(50), grp varchar(200)%1)"_s.arg(sumColumns));
    // the rows carry their unit's level code, so a unit listed in several years counts its rows once
    db.execute(u"insert into #grid_group_sums (gzm, grp%1) select b.xx_1, cast(b.%2 as varchar(200))%3 from %4 b "
               "where b.comid in (select r.dwdm from hzfmb_nb r where 1=1%5)%6 group by b.xx_1, b.%2"_s
                   .arg(sumNames, request.groupField, sums, request.table, units.text, rows.text),
               units.params + rows.params);
    // a unit's name and code from its row of the report year (one row per unit, whatever years it has)
    SqlCondition names = scope.condition(u"b.dwdm"_s);
    if (!request.year.isEmpty())
        names += SqlCondition{u" and b.nd=?"_s, {request.year}};
    QString list;
    for (int i = 0; i < columns.size(); ++i)
        list += u", a.s%1"_s.arg(i + 1);
    QSqlQuery q = db.exec(u"select min(b.dwdm) as dwdm, min(b.a1) as dwmc, a.gzm, a.grp%1 from #grid_group_sums a, "
                          "hzfmb_nb b where a.gzm=b.xx_1%2 group by a.gzm, a.grp%1 order by a.gzm, a.grp"_s
                              .arg(list, names.text),
                          names.params);
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < out.fields.size(); ++c)
            row << q.value(c);
        out.rows << row;
    }
    db.execute(u"drop table #grid_group_sums"_s);
    tx.commit();
    return out;
}

}  // namespace quorin::annualworkbench
