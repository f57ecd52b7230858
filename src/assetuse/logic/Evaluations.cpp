/*
 * Queries the rows of vr_pgb, singly or summed per unit and grouping value, and lays them out for
 * print. Evaluations gathers one SQL condition with its bound values, starting from the listed
 * units, and runs one of two statements with it. The summary statement names its sums after
 * summedColumns, and the summary grid and print read the rows by those names. EvaluationDocument
 * fetches no evaluations itself: its caller must pass rows fetched for the same kind, as the two
 * kinds have different columns.
 */
#include "assetuse/logic/Evaluations.h"

#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

// Detail yields an empty string, which would leave a gap in the select list and the group by;
// Evaluations returns the detail rows before it asks for this column.
QString groupingColumn(EvaluationKind kind)
{
    switch (kind) {
    case EvaluationKind::ByMatter: return u"pgtype"_s;
    case EvaluationKind::ByAgency: return u"pgjg"_s;
    case EvaluationKind::ByApproval: return u"pgpho"_s;
    case EvaluationKind::Detail: break;
    }
    return {};
}

// The sums of the summary: the column summed and its name in the result.
const QList<std::pair<QString, QString>> &summedColumns()
{
    // Each pair becomes a sum and its alias: num gives sum(num) as "数量". The query and the summary
    // grid walk this list, but the printed summary spells the aliases out again, so a renamed one
    // must be changed there too.
    static const QList<std::pair<QString, QString>> sums{{u"num"_s, u"数量"_s},        {u"price"_s, u"原值"_s},
                                                         {u"ljzj"_s, u"累计折旧"_s},   {u"price_jz"_s, u"净值"_s},
                                                         {u"pg_price"_s, u"评估金额"_s}, {u"pg_hprice"_s, u"确认金额"_s}};
    return sums;
}

// The column name is joined into the SQL unbound, so it has to be program text, as the literals of
// both callers are. Grouping leaves one row per value; a null comes out as an empty entry.
QStringList distinctValues(const db::Database &db, const Session &session, const QString &column)
{
    // Barred units are left out here but the selection list is not applied, so a value may be
    // offered that then finds no row.
    const SqlCondition visible = BarredUnitFilter(session, u"dwbm"_s);
    QStringList values;
    for (const QVariantMap &row : db.rows(u"select "_s + column + u" as v from vr_pgb where 1=1"_s + visible.text +
                                              u" group by "_s + column + u" order by "_s + column,
                                          visible.params))
        values << row.value(u"v"_s).toString();
    return values;
}

}  // namespace

QString EvaluationKindCaption(EvaluationKind kind)
{
    switch (kind) {
    case EvaluationKind::ByMatter: return u"按评估经济事项"_s;
    case EvaluationKind::ByAgency: return u"按评估中介机构"_s;
    case EvaluationKind::ByApproval: return u"按批准文号"_s;
    case EvaluationKind::Detail: break;
    }
    return u"评估明细"_s;
}

// Evaluations looks for the chosen text as a whole in pgtype, so the code and the two blanks after
// it take part in the match.
QStringList EvaluationMatters()
{
    return {u"01  单位改制"_s, u"02  对外投资"_s, u"03  合并"_s,     u"04  分立"_s,
            u"05  清算"_s,     u"06  产权转让"_s, u"07  资产拍卖"_s, u"08  转让"_s,
            u"09  置换"_s,     u"10  资产投诉"_s, u"11  其他"_s};
}

QStringList EvaluationAgencies(const db::Database &db, const Session &session)
{
    return distinctValues(db, session, u"pgjg"_s);
}

QStringList EvaluationAppraisers(const db::Database &db, const Session &session)
{
    return distinctValues(db, session, u"zcpgs"_s);
}

QList<QVariantMap> Evaluations(const db::Database &db, const Session &session, const ScratchRun &chosen, EvaluationKind kind,
                               const EvaluationFilter &filter)
{
    // The text lands after "where 1=1", so each part added below opens with " and " and brings its
    // values along, keeping them in the order of the question marks.
    SqlCondition where = ListedUnitsCondition(session, chosen, u"dwbm"_s);
    const auto containing = [&where](const std::optional<QString> &typed, const QString &column) {
        // Presence is tested, not content: a ticked filter left blank still adds its condition.
        if (typed)
            where += {u" and "_s + column + u" like ?"_s, {db::likeContaining(*typed)}};
    };
    containing(filter.agency, u"pgjg"_s);
    // One ticked end calls for both: the absent one becomes an empty string, which CheckedDate is
    // told to refuse. The range includes its two end dates.
    if (filter.fromDate || filter.toDate) {
        const QString from =
            CheckedDate(filter.fromDate.value_or(QString()), {u"startdate"_s, u"评估基准日期"_s}, EmptyDate::Refused);
        const QString to =
            CheckedDate(filter.toDate.value_or(QString()), {u"enddate"_s, u"评估基准日期"_s}, EmptyDate::Refused);
        where += {u" and pgdate>=? and pgdate<=?"_s, {from, to}};
    }
    containing(filter.matter, u"pgtype"_s);
    containing(filter.assetNo, u"fixtureno"_s);
    containing(filter.assetName, u"name"_s);
    containing(filter.appraiser, u"zcpgs"_s);
    containing(filter.approvalNo, u"pgpho"_s);
    if (kind == EvaluationKind::Detail)
        return db.rows(u"select * from vr_pgb where 1=1"_s + where.text + u" order by dwbm, pgdate, fixtureno"_s,
                       where.params);
    const QString group = groupingColumn(kind);
    QString sql = u"select dwname, "_s + group + u" as \"统计项目\""_s;
    for (const auto &[column, name] : summedColumns())
        sql += u", sum("_s + column + u") as \""_s + name + u"\""_s;
    sql += u" from vr_pgb where 1=1"_s + where.text + u" group by dwname, "_s + group + u" order by dwname, "_s + group;
    return db.rows(sql, where.params);
}

QList<GridColumn> EvaluationDetailColumns()
{
    QList<GridColumn> columns{{u"dwname"_s, u"单位名称"_s},          {u"pgjg"_s, u"评估中介机构"_s},
                              {u"pgname"_s, u"评估机构法定代表人"_s}, {u"pgdwname"_s, u"委托评估单位"_s},
                              {u"zcpgs"_s, u"资产评估师"_s},         {u"pgdate"_s, u"评估基准日期"_s},
                              {u"pgtype"_s, u"评估经济事项"_s},       {u"pgpho"_s, u"评估批准文号"_s},
                              {u"pgmemo"_s, u"备注"_s},              {u"lb"_s, u"资产类别"_s},
                              {u"name"_s, u"资产名称"_s},            {u"specify"_s, u"型号"_s},
                              {u"units"_s, u"计量单位"_s},           {u"num"_s, u"数量"_s, true, true},
                              {u"price"_s, u"原值"_s, true, true},   {u"ljzj"_s, u"累计折旧"_s, true, true},
                              {u"price_jz"_s, u"净值"_s, true, true}, {u"pg_price"_s, u"评估价值"_s, true, true},
                              {u"pg_hprice"_s, u"确认价值"_s, true, true}};
    return columns;
}

QList<GridColumn> EvaluationSummaryColumns()
{
    QList<GridColumn> columns{{u"dwname"_s, u"单位名称"_s}, {u"统计项目"_s, {}}};
    // The alias is the field read from the row and, as the title stays empty, also the heading
    // shown.
    for (const auto &[column, name] : summedColumns())
        columns << GridColumn{name, {}, true, true};
    return columns;
}

report::LaidOutDocument EvaluationDocument(const db::Database &db, EvaluationKind kind, const QList<QVariantMap> &rows)
{
    const PrintedUnit own = PrintedUnitOf(db, QString());
    ListPrint print;
    if (kind == EvaluationKind::Detail) {
        // seven-figure amounts fit their columns; the text columns give up what the page lacks
        print.title = u"资产评估明细帐"_s;
        print.unitCaption = u"编制单位："_s + own.name;
        print.orientation = QPageLayout::Landscape;
        print.totalCaption = u"合                   计："_s;
        // The widths add up to 277 mm, so widening one column means narrowing another. A column
        // with decimals is a figure, 0 for 数量 and 2 for the amounts, and the closing true puts it
        // in the totals row.
        print.columns = {{u"评估中介机构"_s, {u"pgjg"_s}, 26},
                         {u"评估师"_s, {u"zcpgs"_s}, 16},
                         {u"评估\n基准日期"_s, {u"pgdate"_s}, 20},
                         {u"评估\n经济事项"_s, {u"pgtype"_s}, 21},
                         {u"批准文号"_s, {u"pgpho"_s}, 20},
                         {u"资产名称"_s, {u"name"_s}, 24},
                         {u"型号"_s, {u"specify"_s}, 18},
                         {u"数量"_s, {u"num"_s}, 12, 0, true},
                         {u"原  值"_s, {u"price"_s}, 24, 2, true},
                         {u"累计折旧"_s, {u"ljzj"_s}, 24, 2, true},
                         {u"净值"_s, {u"price_jz"_s}, 24, 2, true},
                         {u"评估价值"_s, {u"pg_price"_s}, 24, 2, true},
                         {u"确认价值"_s, {u"pg_hprice"_s}, 24, 2, true}};
        return PrintList(print, rows);
    }
    // the amounts reach tens of millions; their columns are as wide as the page leaves them
    print.title = u"资产评估汇总统计表"_s;
    print.unitCaption = own.shown ? u"编制单位："_s + own.name : u"统计单位："_s;
    print.totalCaption = u"合               计："_s;
    // mid(1) drops the leading 按, so 按批准文号 heads the column as 批准文号.
    print.columns = {{EvaluationKindCaption(kind).mid(1), {u"统计项目"_s}, 40},
                     {u"数  量"_s, {u"数量"_s}, 16, 0, true},
                     {u"原  值"_s, {u"原值"_s}, 26, 2, true},
                     {u"累计折旧"_s, {u"累计折旧"_s}, 26, 2, true},
                     {u"净  值"_s, {u"净值"_s}, 26, 2, true},
                     {u"评估金额"_s, {u"评估金额"_s}, 26, 2, true},
                     {u"确认金额"_s, {u"确认金额"_s}, 26, 2, true}};
    return PrintList(print, rows);
}

}  // namespace quorin::assetuse
