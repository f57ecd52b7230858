#pragma once
// Report rows of the report package for the tests: a data row of a sheet with the cells a case
// names, and the package's data table and units replaced by the rows given (through the world's
// connection to the package's database).

#include <QHash>
#include <QList>
#include <QVariant>

#include "dalvent/logic/ReportData.h"

namespace quorin::db {
class Database;
}

namespace quorin::dalvent::test {

// A data row (indexrowpos `line`, above 15) of the unit's sheet, every other cell empty text or 0.
ReportRow ReportRowOf(const QString &unit, int rsid, int sheet, int line, const QHash<QString, QVariant> &cells);
// Replaces the package's data table by the rows.
void PutReportRows(const db::Database &package, const QList<ReportRow> &rows);
// Replaces the package's units: unitid, name, parent.
void PutReportUnits(const db::Database &package, const QList<QStringList> &units);

}  // namespace quorin::dalvent::test
