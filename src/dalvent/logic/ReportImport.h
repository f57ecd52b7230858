#pragma once
// The report package's text files into its data table.

#include <QString>
#include <QStringList>

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

struct ReportImportResult {
    int rows = 0;
    QStringList skipped;   // file and line of each line passed over
};

// Throws Refusal, db::DbError; the table is unchanged on failure.
ReportImportResult ImportReportTexts(const db::Database &package, const QString &folder);

}  // namespace quorin::dalvent
