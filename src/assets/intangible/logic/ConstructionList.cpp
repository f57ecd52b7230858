/*
 * Builds conditions over the table zjgc and turns them into a list query with its totals. The
 * unit, unit tree and search functions differ only in the condition and order they hand to ListOf,
 * which keeps query and totals on the same rows. The query is not run here: the caller runs it, or
 * ProjectListDocument does for the printed table. Deletion works on a single id in its own
 * transaction.
 */
#include "assets/intangible/logic/ConstructionList.h"

#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "core/util/Text.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

// The condition text must begin with " and ", because it is appended to "where 1=1"; an empty
// condition therefore lists the whole table. Totals are read now, the rows only when the returned
// query is run.
ProjectList ListOf(const db::Database &db, const SqlCondition &where, const QString &order)
{
    ProjectList result;
    const QVariantMap sums = db.row(u"select count(*) as recno, sum(fundbuildarea) as sl, sum(budgetsum) as je "
                                    u"from zjgc where 1=1"_s + where.text,
                                    where.params);
    result.totals.count = sums.value(u"recno"_s).toInt();
    result.totals.area = sums.value(u"sl"_s).toDouble();
    result.totals.budget = sums.value(u"je"_s).toDouble();
    result.list.sql = u"select * from zjgc where 1=1"_s + where.text + order;
    result.list.params = where.params;
    return result;
}

QString Fixed(double value)
{
    return DecimalText(value, 2);
}

}  // namespace

// A project without a unit cannot match the equality on dwbm, so it does not appear here.
ProjectList UnitProjects(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    const QString unit = unitCode.trimmed();
    scope.require(unit);
    return ListOf(db, scope.condition(u"dwbm"_s) + SqlCondition{u" and dwbm=?"_s, {unit}}, u" order by id"_s);
}

ProjectList UnitTreeProjects(const db::Database &db, const Session &session, const UnitScope &scope,
                             const QString &unitCode)
{
    const QString unit = unitCode.trimmed();
    scope.require(unit);
    // The unit itself goes in first, since the codes fetched are those below it. Both conditions
    // apply together, so a lower unit outside the scope drops out.
    const QStringList units = QStringList{unit} + SubUnitCodes(db, session, unit);
    return ListOf(db, scope.condition(u"dwbm"_s) + InListCondition(u"dwbm"_s, units), u" order by id"_s);
}

ProjectList SearchProjects(const db::Database &db, const UnitScope &scope, const ProjectSearch &search)
{
    SqlCondition where;
    // Appends a condition together with its value, so that marks and values stay in the same
    // order.
    const auto add = [&where](const QString &text, const QVariant &value) {
        where += SqlCondition{text, {value}};
    };
    if (!search.number.trimmed().isEmpty())
        add(u" and itemcode like ?"_s, db::likePrefix(search.number.trimmed()));
    if (!search.name.trimmed().isEmpty())
        add(u" and itemname like ?"_s, db::likeContaining(search.name.trimmed()));
    // An entry reads "code、name"; cutting it to the code's length leaves the code, and the prefix
    // match then finds the stored text whatever name follows.
    if (!search.office.trimmed().isEmpty())
        add(u" and office like ?"_s, db::likePrefix(search.office.trimmed().left(assets::kDepartmentCodeLength)));
    if (!search.office2.trimmed().isEmpty())
        add(u" and office_2=?"_s, search.office2.trimmed());
    // either bound alone leaves the other side open
    const QString from = CheckedDate(search.startDate, {u"startdate"_s, u"登记时间（起）"_s}, EmptyDate::Allowed);
    const QString to = CheckedDate(search.endDate, {u"enddate"_s, u"登记时间（止）"_s}, EmptyDate::Allowed);
    // Dates in the form YYYY-MM-DD sort as text in calendar order, and both bounds include their
    // own day.
    if (!from.isEmpty())
        add(u" and optiondate>=?"_s, from);
    if (!to.isEmpty())
        add(u" and optiondate<=?"_s, to);
    // ProjectState::All adds no condition, so projects in a further state such as 已转为财产 show up
    // only there.
    if (search.state == ProjectState::Building)
        add(u" and state=?"_s, u"在建"_s);
    else if (search.state == ProjectState::Completed)
        add(u" and state=?"_s, u"竣工"_s);
    // Each order ends in id, which gives projects with equal keys a fixed sequence.
    QString order;
    switch (search.order) {
    case ProjectOrder::Number:
        order = u" order by itemcode, id"_s;
        break;
    case ProjectOrder::Class:
        order = u" order by classifyno, itemcode, id"_s;
        break;
    case ProjectOrder::Department:
        order = u" order by office, classifyno, itemcode, id"_s;
        break;
    case ProjectOrder::RegistrationDate:
        order = u" order by optiondate, classifyno, itemcode, id"_s;
        break;
    case ProjectOrder::None:
        order = u" order by id"_s;
        break;
    }
    return ListOf(db, where + scope.conditionWithUnstamped(u"dwbm"_s), order);
}

QString ProjectTotalsText(const ProjectTotals &totals)
{
    return u"  合计记录数: %1  合计建筑面积: %2  合计金额: %3"_s.arg(totals.count).arg(Fixed(totals.area), Fixed(totals.budget));
}

// The row is read first to tell a missing project from one of a foreign unit. Reading, checking
// and deleting share one writing transaction, so the unit checked is the unit of the row deleted.
void DeleteProject(const db::Database &db, const UnitScope &scope, int id)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    const QVariantMap row = db.row(u"select id, dwbm from zjgc where id=?"_s, {id});
    if (row.isEmpty())
        throw Refusal(u"该在建工程已不存在，请重新查询！"_s);
    scope.requireWithUnstamped(row.value(u"dwbm"_s).toString().trimmed());
    db.execute(u"delete from zjgc where id=?"_s, {id});
    tx.commit();
}

ProjectSearchChoices LoadProjectSearchChoices(const db::Database &db)
{
    return {assets::EveryDepartmentText(db), assets::CodeListNames(db, u"二级部门"_s)};
}

// The rows are fetched afresh here, while the totals printed are those stored when the list was
// made.
report::LaidOutDocument ProjectListDocument(const db::Database &db, const Session &session, const ProjectList &list)
{
    const QList<QVariantMap> rows = list.list.rows(db);
    QStringList units;
    // One entry per row, repeats included; the heading's unit is worked out from these and the
    // current unit.
    for (const QVariantMap &row : rows)
        units << row.value(u"dwbm"_s).toString().trimmed();
    const PrintedUnit unit = PrintedUnitOfUnits(db, session.CurUnitCode, units);

    report::TableDesign design;
    design.title = u"在建工程一览表"_s;
    design.unitLeft = unit.shown ? u"编制单位："_s + unit.name : QString();
    design.unitRight = u"打印时间：{date}    计量单位：(平方米、元)"_s;
    const Qt::Alignment right = Qt::AlignRight;
    design.columns = {
        report::tableColumn(u"分类号"_s, u"classifyno"_s, 16),
        report::tableColumn(u"项目编号"_s, u"itemcode"_s, 18),
        report::tableColumn(u"项目名称"_s, u"itemname"_s, 28),
        report::tableColumn(u"项目类别"_s, u"itemtype"_s, 10),
        report::tableColumn(u"批文号"_s, u"affirmfile"_s, 24),
        report::tableColumn(u"开工日期"_s, u"startdate"_s, 18),
        report::tableColumn(u"建筑面积"_s, u"fundbuildarea"_s, 18, right, 2),
        report::tableColumn(u"预算总额"_s, u"budgetsum"_s, 20, right, 2),
        report::tableColumn(u"产权归属"_s, u"proprietor"_s, 12),
        report::tableColumn(u"现状"_s, u"state"_s, 12),
        report::tableColumn(u"登记日期"_s, u"optiondate"_s, 18),
    };
    design.paper.margins = QMarginsF(5, 10, 5, 10);
    design.fontSize = 8;
    report::ReportLayout layout = report::tableReport(design);
    // The summary line is split in two halves: the sum of the floor areas on the left, the sum of
    // the budgets on the right.
    const double width = design.paper.contentWidth();
    layout.summary.height = 8;
    layout.summary.add(report::Element::label(QRectF(0, 1, width / 2, 6), u"总计数量："_s + Fixed(list.totals.area)));
    layout.summary.add(report::Element::label(QRectF(width / 2, 1, width / 2, 6), u"总计金额："_s + Fixed(list.totals.budget)));
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows));
}

}  // namespace quorin::intangible
