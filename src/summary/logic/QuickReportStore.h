#pragma once
// The quick-report folder's database: one SQLite file in the folder the settings name, holding the
// tables that every writer of the quick report fills (the land changes, the change records, and
// whatever a later writer adds to the list of tables). Whoever opens it first makes the file and
// the tables it lacks, so every writer finds the same tables whichever of them ran first.
//
// A writer replaces one unit's rows of a year and quarter of its table: the delete and the inserts
// run in one transaction of the store, so an import that fails leaves the rows as they were, and
// an import run twice leaves one copy.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace quorin::db {
class Database;
}

namespace quorin::summary {

// The folder of the quick-report data (qmr.ini 快报/国资年报目录, "F:\国资年报" when not set).
QString QuickReportFolder();
// The store's file in a folder ("国资快报.db").
QString QuickReportStoreFile(const QString &folder);

// The store's tables: the land changes of a quarter and the change records of a quarter.
inline constexpr const char *kQuickReportLandTable = "tgroundmxb";
inline constexpr const char *kQuickReportChangeTable = "bdk";
// The detail sheets of a quarter: the basic-situation table, the increase and disposal accounts.
inline constexpr const char *kQuickReportBasicTable = "gdzcqkb";
inline constexpr const char *kQuickReportIncreaseTable = "bmc";
inline constexpr const char *kQuickReportDisposalTable = "mxlose";

// The value columns of the basic-situation table, one per row of its sheet, in the sheet's order.
QStringList QuickReportBasicValueColumns();
// The columns of one of the store's tables (lower case, in declared order; none for another name).
QStringList QuickReportStoreColumns(const QString &table);

// The quarters of the quick report ("第一季度" .. "第四季度").
QStringList QuickReportQuarterTexts();
// The year a writer stamps ("2009" from "2009年") after checking the period chosen: refused with
// "请选择年度！" (field nd) or "请选择季度！" (field jd).
QString CheckedQuickReportYear(const QString &yearText, const QString &quarter);

// Opens the store of the folder, making the file and its missing tables. Refused when the folder
// does not exist; throws db::DbError when the file cannot be opened. Close it when done.
db::Database OpenQuickReportStore(const QString &folder);

// One unit's rows of a year and quarter, as a writer hands them over.
struct QuickReportRows {
    QString table;         // one of the store's tables
    QString unitColumn;    // the column holding the unit's code
    QString unit;
    QString year;          // "2009"
    QString quarter;       // "第一季度"
    QStringList columns;   // the columns of every row, of the table's own
    QList<QVariantList> rows;
};
// Replaces the unit's rows of the year and quarter (nd, jd) of the table by the given rows, in one
// transaction of the store. Returns the rows written.
int ReplaceQuickReportRows(const QString &folder, const QuickReportRows &rows);

}  // namespace quorin::summary
