/*
 * Adds up the chosen columns of a table per unit level code and group value, in two steps inside
 * one transaction. The first query sums the rows of the units in question into a temporary table;
 * the second joins those sums to the unit table for a unit's code and name. Table and field names
 * are checked before they become part of the SQL, and the result's fields stand in the order of
 * the second query's columns.
 */
#include "annualreports/logic/GroupedSums.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/data/Refusal.h"
#include "core/db/Schema.h"

using namespace Qt::StringLiterals;

namespace quorin::annualreports {

GroupedSums SumPerGroup(const db::Database &db, const UnitScope &scope, const GroupedSumsRequest &request)
{
    if (request.table.trimmed().isEmpty())
        throw Refusal(u"该列表没有可分类汇总的数据表！"_s);
    // Columns past the limit are dropped without a message.
    const QList<SummedColumn> columns = request.columns.mid(0, kMaxSummedColumns);
    if (columns.isEmpty())
        throw Refusal(u"请选择要统计的合计列！"_s);
    // Names are spliced into the SQL text, where a bound parameter cannot stand, so they are
    // checked first.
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
        // Fields a and b give ", sum(t.a) as s1, sum(t.b) as s2"; the second query asks for the
        // sums by these aliases.
        sums += u", sum(t.%1) as s%2"_s.arg(columns[i].field).arg(i + 1);
        out.fields << u"s%1"_s.arg(i + 1);
        out.titles << columns[i].title;
    }

    // the units whose rows count: those of the scope, of the chosen subtree, in the report year
    SqlCondition units = scope.condition(u"b.dwdm"_s);
    if (!request.year.isEmpty())
        units += SqlCondition{u" and b.nd=?"_s, {request.year}};
    const QString level = request.levelCode.trimmed();
    // An empty level or "000" means no subtree is chosen and adds no condition.
    if (!level.isEmpty() && level != u"000"_s)
        units += SqlCondition{u" and b.xx_1 like ?"_s, {db::likePrefix(level)}};
    SqlCondition rows;
    if (!request.yearField.isEmpty())
        rows += SqlCondition{u" and t.%1=?"_s.arg(request.yearField), {request.year}};

    db::Transaction tx(db);
    db.execute(u"drop table #grid_group_sums"_s);
    // the rows carry their unit's level code, so a unit listed in several years counts its rows once
    db.execute(u"select t.xx_1 as gzm, t.%1 as grp%2 into #grid_group_sums from %3 t "
               "where t.comid in (select b.dwdm from hzfmb_nb b where 1=1%4)%5 group by t.xx_1, t.%1"_s
                   .arg(request.groupField, sums, request.table, units.text, rows.text),
               units.params + rows.params);
    // a unit's name and code from its row of the report year (one row per unit, whatever years it has)
    SqlCondition names = scope.condition(u"b.dwdm"_s);
    if (!request.year.isEmpty())
        names += SqlCondition{u" and b.nd=?"_s, {request.year}};
    QString list;
    for (int i = 0; i < columns.size(); ++i)
        list += u", a.s%1"_s.arg(i + 1);
    // The temporary table has one row per gzm and grp, so grouping by the sums as well splits
    // nothing. A level code with no unit row that meets the conditions yields no line.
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

}  // namespace quorin::annualreports
