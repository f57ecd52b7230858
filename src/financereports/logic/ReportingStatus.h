#pragma once
// The reporting status of the provincial departments: the sheet n_hz116, each row holding up to
// three departments side by side (groups 1 to 3: line number xh, name, unit code dwdm, and the
// numbers of the units below the department that have reported, yyb, and that have not, ywb, for
// the report year). The department lines come with the database; the recount writes only the
// counts.

#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QVariantList>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::financereports {

void DeclareReportingStatusTable(db::SchemaRegistry &schema);

// What counts as reported: a row of the unit in the annual unit list (hzfmb_nb) of the year, or
// its property-rights registration (n_tassetreg) of the year.
enum class ReportedBy { AnnualReport, PropertyRights };
// The status panel's caption for each: "年报", "产权".
QString ReportedByCaption(ReportedBy by);

// The report year: qmr.ini 单位信息/nd (its first four characters), "2012" while it is not set.
QString ReportingStatusYear();

// The sheet: every column of n_hz116 (its declared names), its rows by the first group's line
// number (then as stored), one value per column.
struct ReportingStatusSheet {
    QStringList fields;
    QList<QMetaType> types;   // per field: the counts are whole numbers, the rest texts
    QList<QVariantList> rows;
};
ReportingStatusSheet ReadReportingStatus(const db::Database &db);

// After each row of the sheet: the rows done and their number.
using StatusProgress = std::function<void(int done, int total)>;

// Recounts every department of the sheet for the year: the department itself and the units below
// it in the unit library (hzfmb, updwdm -> dwdm) down to eleven levels, each once, the units of the
// scope only (the operator's barred units are left out). A group without a unit code is left as
// it is. Each row's counts are written to that row. One run at a time; returns the departments
// counted.
int RecountReportingStatus(const db::Database &db, const UnitScope &scope, ReportedBy by, const QString &year,
                           const StatusProgress &progress = {});

}  // namespace quorin::financereports
