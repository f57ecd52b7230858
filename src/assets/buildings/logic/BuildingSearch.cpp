/*
 * Runs the building search through a scratch table and supplies the choices for picking
 * departments and classes. RunBuildingSearch() turns the criteria into one condition and uses it
 * twice, to copy the matching house rows into housels and to sum them, then appends a totals row
 * and returns the figures with a query over that run's rows. The caller's ScratchRun goes in as
 * the previous run and is replaced once the new one is committed. The two picker functions only
 * read, from classify and classname.
 */
#include "assets/buildings/logic/BuildingSearch.h"

#include "core/data/DepartmentText.h"
#include "assets/buildings/logic/ResultTables.h"
#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::buildings {

namespace {

SqlCondition searchCondition(const Session &session, const UnitScope &scope, const BuildingSearchCriteria &c)
{
    SqlCondition where;
    // Text and value are added together, so the order of the parameters matches that of the
    // question marks.
    auto add = [&where](const QString &text, const QVariant &value) {
        where.text += text;
        where.params << value;
    };
    if (!c.classifyno.trimmed().isEmpty())
        add(QStringLiteral(" and classifyno like ?"), db::likePrefix(c.classifyno.trimmed()));
    if (!c.code.trimmed().isEmpty())
        add(QStringLiteral(" and code=?"), c.code.trimmed());
    if (!c.name.trimmed().isEmpty())
        add(QStringLiteral(" and name like ?"), db::likeContaining(c.name.trimmed()));
    // Only the first five characters count, so an entry such as 10203物理系 finds offices that begin
    // with 10203.
    if (!c.office.trimmed().isEmpty())
        add(QStringLiteral(" and office like ?"), db::likePrefix(c.office.trimmed().left(5)));
    if (!c.office2.trimmed().isEmpty())
        add(QStringLiteral(" and field1=?"), c.office2.trimmed());
    // each bound of the registration dates on its own: an empty one leaves that side open
    const QString from = CheckedDate(c.startDate, {QStringLiteral("startdate"), QStringLiteral("登记时间")}, EmptyDate::Allowed);
    const QString to = CheckedDate(c.endDate, {QStringLiteral("enddate"), QStringLiteral("登记时间")}, EmptyDate::Allowed);
    if (!from.isEmpty())
        add(QStringLiteral(" and optiondate>=?"), from);
    if (!to.isEmpty())
        add(QStringLiteral(" and optiondate<=?"), to);
    // The scope comes in whatever the criteria are, so a search with an empty form is still
    // limited to it.
    return where + scope.conditionWithUnstamped(QStringLiteral("dwbm"));
}

QString searchOrder(SearchOrder order)
{
    switch (order) {
    case SearchOrder::Class:
        return QStringLiteral("classifyno, code, id");
    case SearchOrder::Department:
        return QStringLiteral("office, classifyno, code, id");
    case SearchOrder::RegistrationDate:
        return QStringLiteral("optiondate, classifyno, code, id");
    case SearchOrder::Code:
        // Sorting by code shares the final return, which also serves a value outside the enum.
        // Each order ends in id, so rows with equal codes keep a fixed sequence.
        break;
    }
    return QStringLiteral("code, id");
}

}  // namespace

BuildingSearchResult RunBuildingSearch(const db::Database &db, const Session &session, const UnitScope &scope, const BuildingSearchCriteria &criteria,
                                       ScratchRun &run)
{
    // Built before the transaction opens, so the dates are checked before anything is written.
    const SqlCondition where = searchCondition(session, scope, criteria);
    const QString countSql = QStringLiteral("select count(*) as recno,sum(buildarea) as sl,sum(total) as je from house where 1=1")
        + where.text;

    BuildingSearchResult result;
    {
        db::Transaction transaction(db, db::TransactionStart::Writing);
        const ScratchRun filled = StartScratchRun(db, QStringLiteral("housels"), session, run);
        const QStringList columns = CommonColumns(QStringLiteral("housels"), QStringLiteral("house"));
        const int copied = CopyRows(db, filled, columns, {{QStringLiteral("house"), columns, where}}, searchOrder(criteria.order));
        const QVariantMap sums = db.row(countSql, where.params);
        result.count = copied;
        result.buildArea = sums.value(QStringLiteral("sl")).toDouble();
        result.total = sums.value(QStringLiteral("je")).toDouble();
        // Numbered after the copied rows: with 12 hits it is row 13 and comes last by xh, while
        // result.count stays 12.
        AppendRow(db, filled, copied + 1,
                  {{QStringLiteral("name"), TotalsRowName()},
                   {QStringLiteral("total"), result.total},
                   {QStringLiteral("buildarea"), result.buildArea},
                   {QStringLiteral("state"), QStringLiteral("0")}});
        transaction.commit();
        // Assigned only after the commit, so a failure before it leaves the caller's run
        // unchanged.
        run = filled;
    }

    const SqlCondition mine = run.rows();
    result.list = {QStringLiteral("select * from housels where 1=1") + mine.text + QStringLiteral(" order by xh"), mine.params};
    return result;
}

QStringList SearchDepartmentEntries(const db::Database &db)
{
    QStringList entries;
    for (const QVariantMap &row :
         db.rows(QStringLiteral("select code, name from classify where classify='单位' and name<>'' order by code")))
        entries << DepartmentText(row.value(QStringLiteral("code")).toString(), row.value(QStringLiteral("name")).toString());
    return entries;
}

QList<ClassPickerNode> ClassPickerNodes(const db::Database &db, bool structures)
{
    QList<ClassPickerNode> nodes;
    QStringList stems;   // the codes of the open branch, without trailing zeros
    for (const QVariantMap &row : db.rows(QStringLiteral("select classifyno, name from classname where classifyno like ?"
                                                         " order by classifyno"),
                                          {structures ? QStringLiteral("03%") : QStringLiteral("02%")})) {
        const QString code = row.value(QStringLiteral("classifyno")).toString().trimmed();
        QString stem = code;
        while (stem.size() > 2 && stem.endsWith(QLatin1Char('0')))
            stem.chop(1);
        // Drops branches until the last stem is a true prefix of this one, which relies on the
        // rows being sorted by code. Codes 020000, 020100, 020101, 020200 have stems 02, 0201,
        // 020101, 0202 and get depths 0, 1, 2, 1.
        while (!stems.isEmpty() && !(stem.startsWith(stems.last()) && stem != stems.last()))
            stems.removeLast();
        nodes.append({code, code + row.value(QStringLiteral("name")).toString(), int(stems.size())});
        stems << stem;
    }
    return nodes;
}

}  // namespace quorin::buildings
