/*
 * Builds report rows in memory and fills the package's two tables from them. ReportRowOf only
 * assembles a row; PutReportRows and PutReportUnits each empty their table and refill it within
 * one writing transaction, so an empty list leaves the table empty.
 */
#include "SeedReports.h"

#include "DalventWorld.h"
#include "core/db/Database.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

ReportRow ReportRowOf(const QString &unit, int rsid, int sheet, int line, const QHash<QString, QVariant> &cells)
{
    // The key cells go in first, so an entry of `cells` under the same name replaces them:
    // "sheetid" in `cells` wins over `sheet`.
    QVariantMap named{{u"unitid"_s, unit}, {u"rsid"_s, double(rsid)}, {u"sheetid"_s, double(sheet)},
                      {u"indexrowpos"_s, double(line)}};
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        named.insert(it.key(), it.value());
    // The single map argument selects the other overload, so this is no recursion.
    return ReportRowOf(named);
}

void PutReportRows(const db::Database &package, const QList<ReportRow> &rows)
{
    const QString table = u"gyqcuser."_s + ReportTableName();
    db::Transaction transaction(package, db::TransactionStart::Writing);
    package.execute(u"delete from %1"_s.arg(table));
    // One mark for each cell: row.cells has to hold kReportCells values in the order of
    // ReportColumns().
    const QStringList marks(kReportCells, u"?"_s);
    for (const ReportRow &row : rows)
        package.execute(u"insert into %1 (%2) values (%3)"_s.arg(table, dalvent::ReportColumns().join(u", "_s),
                                                                 marks.join(u", "_s)),
                        row.cells);
    transaction.commit();
}

void PutReportUnits(const db::Database &package, const QList<QStringList> &units)
{
    db::Transaction transaction(package, db::TransactionStart::Writing);
    package.execute(u"delete from gyqcuser.unit"_s);
    // value(i) gives an empty string past the end, so a unit may be given by its id alone.
    for (const QStringList &unit : units)
        package.execute(u"insert into gyqcuser.unit (unitid, unitname, fatherid) values (?, ?, ?)"_s,
                        {unit.value(0), unit.value(1), unit.value(2)});
    transaction.commit();
}

}  // namespace quorin::dalvent::test
