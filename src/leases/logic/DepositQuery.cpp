/*
 * Builds the deposit list in two independent steps: DepositDocuments turns the ticked filters into
 * one bound query and adds a balance to the rows, and DepositListDocument lays such rows out as a
 * landscape table with totals. The two are tied by the column names, above all the computed bzjye,
 * which no query supplies. DepositFilterLine gives the text for the table's left heading from the
 * same filter.
 */
#include "leases/logic/DepositQuery.h"

#include "core/data/FieldChecks.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Dialect.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

// Shared by the query, the table column and the report's field list, so the computed balance is
// found under one key.
constexpr auto kDepositBalance = u"bzjye";

}  // namespace

QList<QVariantMap> DepositDocuments(const db::Database &db, const UnitScope &scope, const DepositFilter &filter)
{
    // The unit is matched whole, unlike the number and name filters, which match a part. With no
    // unit, null and empty zrbm both qualify.
    const QString unit = filter.unitName.trimmed();
    SqlCondition where = unit.isEmpty() ? SqlCondition{u" and coalesce(zrbm,'')=''"_s, {}}
                                        : SqlCondition{u" and zrbm=?"_s, {unit}};
    if (filter.djh)
        where += {u" and djh like ?"_s, {db::likeContaining(*filter.djh)}};
    if (filter.name)
        where += {u" and name like ?"_s, {db::likeContaining(*filter.name)}};
    // One date is enough to enter this branch; the missing one becomes an empty text, which
    // CheckedDate is told to refuse, so a half-open range does not run. Both days belong to the
    // range.
    if (filter.fromDate || filter.toDate) {
        const QString from = CheckedDate(filter.fromDate.value_or(QString()), {u"startdate"_s, u"单据日期"_s}, EmptyDate::Refused);
        const QString to = CheckedDate(filter.toDate.value_or(QString()), {u"enddate"_s, u"单据日期"_s}, EmptyDate::Refused);
        where += {u" and djdate>=? and djdate<=?"_s, {from, to}};
    }
    if (filter.settledOn)
        where += {u" and jsrq=?"_s,
                  {CheckedDate(*filter.settledOn, {u"DateTimePicker1"_s, u"交款日期"_s}, EmptyDate::Refused)}};
    where += scope.condition(u"dwbm"_s);
    // The id settles the order of rows that share a document number.
    QList<QVariantMap> rows = db.rows(u"select * from ry_zdd where 1=1"_s + where.text + u" order by djh, id"_s, where.params);
    // Rewrites the amounts in place as numbers, with null read as 0: 500 received and a null
    // refund become 500, 0 and a balance of 500. The report then prints 0 instead of a gap.
    for (QVariantMap &row : rows) {
        // a deposit never received or refunded is none
        const double received = row.value(u"bzjprice"_s).toDouble();
        const double refunded = row.value(u"tbzjprice"_s).toDouble();
        row.insert(u"bzjprice"_s, received);
        row.insert(u"tbzjprice"_s, refunded);
        row.insert(QString::fromUtf16(kDepositBalance), received - refunded);
    }
    return rows;
}

QString DepositFilterLine(const DepositFilter &filter)
{
    QString line;
    // The range is printed as typed, and a missing end leaves its side of "至" blank.
    if (filter.fromDate || filter.toDate)
        line += u"查询日期:"_s + filter.fromDate.value_or(QString()) + u"至"_s + filter.toDate.value_or(QString());
    if (filter.djh)
        line += u"    单据号:"_s + *filter.djh;
    if (filter.name)
        line += u"    资产名称:"_s + *filter.name;
    return line;
}

report::LaidOutDocument DepositListDocument(const QList<QVariantMap> &documents, const QString &filterLine)
{
    using report::tableColumn;
    report::TableDesign design;
    design.title = u"保证金明细表"_s;
    design.unitLeft = filterLine;
    design.paper.orientation = QPageLayout::Landscape;
    design.paper.margins = {10, 10, 10, 10};
    design.totalCaption = u"合  计:"_s;
    // the document's own date under "单据日期" (the settlement date stood there)
    design.columns = {tableColumn(u"合同号"_s, u"hth"_s, 30),
                      tableColumn(u"单据日期"_s, u"djdate"_s, 24),
                      tableColumn(u"资  产  名  称"_s, u"name"_s, 55),
                      tableColumn(u"承租客户"_s, u"czkh"_s, 45),
                      tableColumn(u"收保证金"_s, u"bzjprice"_s, 25, Qt::AlignRight, 2),
                      tableColumn(u"退保证金"_s, u"tbzjprice"_s, 25, Qt::AlignRight, 2),
                      tableColumn(u"保证金余额"_s, QString::fromUtf16(kDepositBalance), 25, Qt::AlignRight, 2),
                      tableColumn(u"备             注"_s, u"bz"_s, 48)};
    // Two decimals mark the money columns, so received, refunded and balance get totals and the
    // text columns do not. A new column with two decimals would be totalled as well.
    for (report::TableColumn &column : design.columns) {
        column.literalCaption = true;
        column.total = column.decimals == 2;
    }
    report::ReportLayout layout = report::tableReport(design);
    // Makes room for the print date under the totals: a summary 10 high puts the label at 12 and
    // grows to 20, which holds the label's height of 7. The old height must be read before it is
    // overwritten.
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(report::Element::label({0, y, 80, 7}, u"打印日期:{date}"_s).withFont(design.fontSize));
    // The field list must name the field of each design column; a column added above needs its
    // field here too.
    return report::layoutReport(layout, report::ReportTable::fromMaps(
                                            documents, {u"hth"_s, u"djdate"_s, u"name"_s, u"czkh"_s, u"bzjprice"_s,
                                                        u"tbzjprice"_s, QString::fromUtf16(kDepositBalance), u"bz"_s}));
}

}  // namespace quorin::leases
