#pragma once
// The quick-report folder's database: one SQLite file in the folder the settings name, holding the
// tables that every writer of the quick report fills (the land changes, the change records, the
// detail sheets). The folder is shared with the quick-report program and other installations, so
// the file found there is a file from elsewhere (ForeignSqlite): it is only ever read, read-only
// and with its own triggers and views switched off, and a file whose schema is not the store's
// (another table, a view, a trigger, other columns) is refused naming it and left as it is.
//
// A writer replaces one unit's rows of a year and quarter of its table by writing a new store of
// its own beside the file (the store's tables, the rows the file held, the unit's new rows) and
// moving it over the file once complete: an import that fails leaves the file as it was, an
// import run twice leaves one copy, and a missing file is made the same way. Writers take turns
// through a lock file beside the store.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace quorin {
class ForeignSqlite;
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

// Opens the store of the folder to read, its schema checked. Refused when the folder or the file
// does not exist, the file is no database or its schema is not the store's.
std::unique_ptr<ForeignSqlite> OpenQuickReportStore(const QString &folder);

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
// Replaces the unit's rows of the year and quarter (nd, jd) of the table by the given rows: a new
// store moved over the file. Refused as OpenQuickReportStore is, or when the file cannot be
// written; the file is then unchanged. Returns the rows written.
int ReplaceQuickReportRows(const QString &folder, const QuickReportRows &rows);

}  // namespace quorin::summary
