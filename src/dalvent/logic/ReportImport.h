#pragma once
// Filling the report package's data table: from the package's text export (then converted into
// asset cards), or from the template table of an administrative unit or a public institution.

#include <QString>
#include <QStringList>

#include "core/data/RunLock.h"
#include "dalvent/logic/ReportCards.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

struct ReportImportRequest {
    QStringList files;            // the export files, in the order they are read
    ReportCardsRequest cards;     // the conversion that follows
};
struct ReportImportResult {
    int rows = 0;                 // rows stored into the package's table
    QStringList skipped;          // the statement lines that gave no row (file, line, reason)
    ReportCardsResult cards;
};
// The run of every fill of the package's data table (the text export, the template): one at a time
// over all workstations.
RunKey ReportFillRun();

// Reads every file first; when they gave no row, refuses with "所选文件夹中没有可导入的报表数据，
// 报表数据未改变。" and the table keeps its rows. Otherwise replaces the package table's rows in
// one transaction of the package, then converts the sheets into asset cards of the target
// (ConvertReportCards, one transaction of its own). Throws Refusal, office::OfficeError,
// db::DbError.
ReportImportResult ImportReportTexts(const db::Database &package, const db::Database &target, const Session &session,
                                     const ReportImportRequest &request);

// The template table of the report data: "Y2007FloatReportData", or "Y2007FloatReportDatasy" for a
// public institution, in the template folder.
QString ReportTemplatePath(const QString &folder, bool institution);
// Replaces the package table's rows by the template's, its fields taken by position, in one
// transaction of the package; a template that cannot be read leaves the table as it was. Returns
// the rows copied. Throws office::OfficeError, db::DbError.
int RefillReportTable(const db::Database &package, const QString &templatePath);

}  // namespace quorin::dalvent
