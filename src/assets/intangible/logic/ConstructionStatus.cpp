/*
 * Builds the yearly table of construction projects in two steps: a query over zjgc, then a
 * printable document from its rows. StatusTable only puts together SQL text and parameters; the
 * database is read for the rows when StatusTableDocument calls rows() on the query handed to it.
 * The two are tied by field names, so a column renamed in the select must be renamed in the design
 * too.
 */
#include "assets/intangible/logic/ConstructionStatus.h"

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

ListQuery StatusTable(const db::Database &db, const Session &session, const UnitScope &scope,
                      const StatusTableRequest &request)
{
    const QString unit = request.unitCode.trimmed();
    // The check covers the requested unit alone; units added below it are held back by the scope
    // condition, which is joined with the unit list by "and".
    scope.require(unit);
    QStringList units{unit};
    if (request.withSubunits)
        units += SubUnitCodes(db, session, unit);
    // Parameters are positional, so each piece of text must be appended together with its values.
    // A row whose state is null fails "<>" and stays out.
    SqlCondition where{u" and optiondate like ? and state<>?"_s,
                       {db::likePrefix(QString::number(request.year)), u"已转为财产"_s}};
    where += scope.condition(u"dwbm"_s) + InListCondition(u"dwbm"_s, units);
    if (request.state == ProjectState::Building)
        where += SqlCondition{u" and state=?"_s, {u"在建"_s}};
    else if (request.state == ProjectState::Completed)
        where += SqlCondition{u" and state=?"_s, {u"竣工"_s}};
    ListQuery query;
    // "where 1=1" lets every condition start with " and". isnull keeps a half-filled sum: 500 and
    // null give 500, not null.
    query.sql = u"select zjgc.*, isnull(financeapp,0)+isnull(financelending,0) as all_sum, "
                u"isnull(fro_app,0)+isnull(fro_lending,0) as to_sum from zjgc where 1=1"_s
                + where.text + u" order by id"_s;
    query.params = where.params;
    return query;
}

const QStringList &StatusTableFigures()
{
    static const QStringList figures{u"fundbuildarea"_s, u"all_sum"_s, u"financeapp"_s, u"financelending"_s,
                                     u"to_financeapp"_s, u"to_financelending"_s, u"to_sum"_s, u"fro_app"_s,
                                     u"fro_lending"_s};
    return figures;
}

// The unit code and year only fill the headings and filter nothing, so pass those the query was
// built with.
report::LaidOutDocument StatusTableDocument(const db::Database &db, const Session &session, const ListQuery &table,
                                            const QString &unitCode, int year)
{
    Q_UNUSED(session);
    const PrintedUnit unit = PrintedUnitOf(db, unitCode);
    report::TableDesign design;
    design.title = u"基本建设情况表"_s;
    design.unitLeft = u"填报单位："_s + unit.shownName();
    design.subtitle = u"%1年度"_s.arg(year);
    design.unitRight = u"单位：元、平方米"_s;
    design.paper.orientation = QPageLayout::Landscape;
    design.paper.margins = QMarginsF(8, 10, 8, 10);
    design.fontSize = 7.5;
    design.totalCaption = u"合      计"_s;
    design.footerLeft = u"打印日期：{date}"_s;
    design.footerCenter.clear();
    design.footerRight = u"页号:{page}"_s;
    const Qt::Alignment right = Qt::AlignRight;
    // Marks the column for the total line; the fields given here are the nine of
    // StatusTableFigures, in the same order.
    const auto figure = [&](const QString &caption, const QString &field, double width) {
        report::TableColumn c = report::tableColumn(caption, field, width, right, 2);
        c.total = true;
        return c;
    };
    // The widths add up to 277 (75 + 18 + 8 × 21.5 + 12), or 293 with both side margins, so
    // widening one column takes room from the others.
    design.columns = {
        report::tableColumn(u"项目名称"_s, u"itemname"_s, 28),
        report::tableColumn(u"批准文号"_s, u"affirmfile"_s, 20),
        report::tableColumn(u"项目类别"_s, u"itemtype"_s, 10),
        report::tableColumn(u"工程期限"_s, u"planfinishdate"_s, 17),
        figure(u"建筑面积 (平方米)"_s, u"fundbuildarea"_s, 18),
        figure(u"项目计划总投资|合计"_s, u"all_sum"_s, 21.5),
        figure(u"项目计划总投资|其中|财政性投资"_s, u"financeapp"_s, 21.5),
        figure(u"项目计划总投资|其中|财政性借款"_s, u"financelending"_s, 21.5),
        figure(u"本年财政拨款"_s, u"to_financeapp"_s, 21.5),
        figure(u"本年投资完成额"_s, u"to_financelending"_s, 21.5),
        figure(u"截止本年底累计完成投资|合计"_s, u"to_sum"_s, 21.5),
        figure(u"截止本年底累计完成投资|其中|财政性投资"_s, u"fro_app"_s, 21.5),
        figure(u"截止本年底累计完成投资|其中|财政性借款"_s, u"fro_lending"_s, 21.5),
        report::tableColumn(u"用   途"_s, u"purpose"_s, 12),
    };
    const report::ReportLayout layout = report::tableReport(design);
    return report::layoutReport(layout, report::ReportTable::fromMaps(table.rows(db)));
}

}  // namespace quorin::intangible
