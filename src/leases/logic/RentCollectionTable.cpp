/*
 * Sums the rent items per lease in the database, joins the sums in memory to the unit's running
 * leases and stores one line per lease as a run of a scratch table. The unit and month become SQL
 * conditions first; a single transaction then starts the run, reads the sums and the leases,
 * writes the lines and reads them back. The grid's query works on the stored run, while the
 * printed table is laid out from the returned lines without a database. Writing and reading share
 * one column list, whose order the values of a line must follow.
 */
#include "leases/logic/RentCollectionTable.h"

#include "core/db/Database.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

const QStringList &CollectionColumns()
{
    static const QStringList columns{u"address"_s, u"czkh"_s, u"hth"_s,   u"czqq"_s, u"sqzfw"_s, u"sysy"_s,
                                     u"sbys"_s,    u"slj"_s,  u"ssbys"_s, u"sslj"_s, u"hjlj"_s};
    return columns;
}

double SumToFen(const QVariant &sum)
{
    return RoundHalfAway(sum.toDouble(), 2);
}

}  // namespace

RentCollectionTable RunRentCollectionTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const RentCollectionRequest &request, const ScratchRun &replaced)
{
    RentCollectionTable table;
    table.unitName = ReportedUnitName(db, scope, request.unitCode);
    table.monthText = MonthText(request.year, request.month);
    const QString monthEnd = table.monthText + u"-31"_s;
    // One date column places an item in all five sums. For March 2024 an item dated 2024-03-10
    // counts in the month and in the year, one dated 2023-12-10 only in the arrears, and there
    // only while it is open.
    const QString k = DateColumn(request.basis);
    const SqlCondition month = InMonth(k, request.year, request.month);
    const SqlCondition year = YearThroughMonth(k, request.year, request.month);
    // Both selects below append this text to a condition of their own, so the sums and the list of
    // leases cover the same unit.
    const SqlCondition leases = LeasesOfUnit(scope, table.unitName);

    db::Transaction tx(db, db::TransactionStart::Writing);
    table.run = StartLeaseReportRun(db, session, replaced);
    // one pass over the listed leases' items: the month's, the year's through the month and the
    // open ones of earlier years
    const QString sums =
        u"select djh, sum(case when 1=1%1 then price end) as month_due, "
        "sum(case when start='已结清'%1 then zhtprice end) as month_received, "
        "sum(case when 1=1%2 then price end) as year_due, "
        "sum(case when start='已结清'%2 then zhtprice end) as year_received, "
        "sum(case when start='未结清' and %3<? then price end) as arrears "
        "from zdzjmx where djh in (select djh from ry_zdd where 1=1%4) group by djh"_s.arg(month.text, year.text, k,
                                                                                            leases.text);
    QHash<QString, QVariantMap> byLease;
    // The parameters follow the placeholders from left to right: the month's and the year's
    // conditions each stand in two sums, so their values are given twice, then the year's start
    // for the arrears, then the lease condition.
    for (const QVariantMap &row :
         db.rows(sums, month.params + month.params + year.params + year.params
                           + QVariantList{YearStartText(request.year)} + leases.params))
        byLease.insert(SqlText(row.value(u"djh"_s)), row);

    QList<QVariantList> lines;
    const QList<QVariantMap> running =
        db.rows(u"select djh, address, czkh, hth, enddate, num from ry_zdd where enddate>=? and startdate<?"_s
                    + leases.text + u" order by id"_s,
                QVariantList{monthEnd, monthEnd} + leases.params);
    for (const QVariantMap &lease : running) {
        const QVariantMap sum = byLease.value(SqlText(lease.value(u"djh"_s)));
        const double arrears = SumToFen(sum.value(u"arrears"_s));
        const double yearDue = SumToFen(sum.value(u"year_due"_s));
        const double yearReceived = SumToFen(sum.value(u"year_received"_s));
        // The values stand in the order of CollectionColumns(). The last one adds what the year
        // left unpaid to the arrears: 500 carried in, 3000 due and 2200 received give 500 + (3000
        // - 2200) = 1300. Open items of this year are in the year's due and not in the arrears, so
        // they count once.
        lines.append({SqlText(lease.value(u"address"_s)), SqlText(lease.value(u"czkh"_s)),
                      SqlText(lease.value(u"hth"_s)), SqlText(lease.value(u"enddate"_s)),
                      lease.value(u"num"_s).toDouble(), arrears, SumToFen(sum.value(u"month_due"_s)), yearDue,
                      SumToFen(sum.value(u"month_received"_s)), yearReceived, arrears + (yearDue - yearReceived)});
    }
    AppendRows(db, table.run, CollectionColumns(), lines);
    // Read back through the grid's own query, so that the caller gets maps keyed by column name,
    // which the printed table needs, and in the grid's order.
    table.lines = RentCollectionList(table.run).rows(db);
    tx.commit();
    return table;
}

ListQuery RentCollectionList(const ScratchRun &run)
{
    return RunRowsList(run, CollectionColumns());
}

report::LaidOutDocument RentCollectionDocument(const RentCollectionTable &table)
{
    report::TableDesign design;
    design.title = u"房屋租赁及租金收缴情况表"_s;
    design.paper.orientation = QPageLayout::Landscape;
    design.unitLeft = u"产权单位："_s + table.unitName;
    // Cut from the "YYYY-MM" text by position: "2024-03" gives 2024 and 03.
    design.unitRight = table.monthText.left(4) + u"年"_s + table.monthText.mid(5, 2) + u"月  金额单位：元"_s;
    design.fontSize = 8;
    // the running number counts the lines of this print
    report::TableColumn number = report::tableColumn(u"序号"_s, {}, 12, Qt::AlignCenter);
    number.expression = [](const report::RowContext &row) { return QVariant(row.row() + 1); };
    design.columns = {number,
                      report::tableColumn(u"地址"_s, u"address"_s, 38),
                      report::tableColumn(u"承租人"_s, u"czkh"_s, 28),
                      report::tableColumn(u"合同号"_s, u"hth"_s, 22),
                      report::tableColumn(u"承租期限"_s, u"czqq"_s, 20, Qt::AlignCenter)};
    // These widths add up to 157 and those of the five columns before them to 120, 277 in all on
    // the landscape sheet.
    const QList<std::tuple<QString, QString, double>> figures = {
        {u"面积(平方米)"_s, u"sqzfw"_s, 19},          {u"年初欠款数"_s, u"sysy"_s, 22},
        {u"本年应收租金|本月数"_s, u"sbys"_s, 22},    {u"本年应收租金|累计数"_s, u"slj"_s, 23},
        {u"本年已收租金|本月数"_s, u"ssbys"_s, 22},   {u"本年已收租金|累计数"_s, u"sslj"_s, 23},
        {u"年末未收"_s, u"hjlj"_s, 26}};
    for (const auto &[caption, field, width] : figures) {
        report::TableColumn column = report::tableColumn(caption, field, width, Qt::AlignRight, 2);
        column.total = true;
        design.columns << column;
    }
    return report::layoutReport(report::tableReport(design), report::ReportTable::fromMaps(table.lines));
}

}  // namespace quorin::leases
