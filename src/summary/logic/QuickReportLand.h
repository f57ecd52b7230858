#pragma once
// The quick-report land import: one unit's land changes of a quarter (the land cards registered in
// it as additions, the land disposals of it with their disposal kind) go into the land table
// TGROUNDMXB of the quick-report folder's store (QuickReportStore.h). The unit's rows of that year
// and quarter are replaced, so the import can be repeated.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "summary/logic/QuickReportStore.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::summary {

// The items of the year box ("2007年" ... this year) and of the quarter box.
QStringList LandImportYears();
QStringList LandImportQuarters();

// The registration dates of a quarter: the months' prefixes "YYYY-MM"; the first quarter of 2008
// also takes every date of 2007 ("2007").
QStringList QuarterDatePrefixes(const QString &year, const QString &quarter);

struct LandImportRequest {
    QString unit;      // the unit of the other-asset form's unit list
    QString yearText;  // the year box as it stands ("2008年")
    QString quarter;   // the quarter box as it stands ("第一季度")
    QString folder;    // the quick-report folder
};

// The rows the import writes, in order: the registrations, then the disposals (columns as the land
// table names them). Refused for no unit, a unit outside the scope, or a year or quarter not chosen.
QList<QVariantMap> QuarterLandRows(const db::Database &db, const UnitScope &scope, const LandImportRequest &request);

// Runs the import: the rows are read first; only then the unit's rows of the year and quarter are
// taken out of the land table and the new ones added, in one transaction of the store. Returns the
// rows written.
int ImportQuarterLand(const db::Database &db, const UnitScope &scope, const LandImportRequest &request);

}  // namespace quorin::summary
