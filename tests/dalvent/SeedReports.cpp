#include "SeedReports.h"

#include "core/db/Database.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

void CreateReportPackage(const db::Database &package)
{
    QStringList columns;
    for (int i = 0; i < kReportCells; ++i)
        columns << ReportColumns()[i] + (IsReportNumberColumn(i) ? u" double precision"_s : u" varchar(500)"_s);
    package.execRaw(u"create table %1 (%2)"_s.arg(ReportTableName(), columns.join(u", "_s)));
    package.execRaw(u"create table unit (unitid varchar(50), unitname varchar(200), fatherid varchar(50))"_s);
}

ReportRow ReportRowOf(const QString &unit, int rsid, int sheet, int line, const QHash<QString, QVariant> &cells)
{
    ReportRow row;
    row.cells[0] = unit;
    row.cells[2] = double(rsid);
    row.cells[3] = double(sheet);
    row.cells[4] = double(line);
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        row.cells[ReportColumns().indexOf(it.key())] = it.value();
    return row;
}

void PutReportRows(const db::Database &package, const QList<ReportRow> &rows)
{
    db::Transaction transaction(package, db::TransactionStart::Writing);
    package.execute(u"delete from %1"_s.arg(ReportTableName()));
    db::BatchInsert batch = package.batchInsert(ReportTableName(), ReportColumns());
    for (const ReportRow &row : rows)
        batch.add(row.cells);
    batch.finish();
    transaction.commit();
}

void PutReportUnits(const db::Database &package, const QList<QStringList> &units)
{
    db::Transaction transaction(package, db::TransactionStart::Writing);
    package.execute(u"delete from unit"_s);
    for (const QStringList &unit : units)
        package.execute(u"insert into unit (unitid, unitname, fatherid) values (?, ?, ?)"_s,
                        {unit.value(0), unit.value(1), unit.value(2)});
    transaction.commit();
}

}  // namespace quorin::dalvent::test
