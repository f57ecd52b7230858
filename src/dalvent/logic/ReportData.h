#pragma once
// The report package's data table (Y2007FloatReportData): one row per line of one sheet of one
// unit's report, 111 columns; its text export (one insert statement per line), which is parsed for
// its values and never run; the rows of a sheet read from the package; the package's units.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "core/data/ListQuery.h"

namespace quorin::db {
class Database;
}

namespace quorin::dalvent {

// The table's name and its 111 columns in table order, which is the order of the values in the
// text export too: unitid, deptid, rsid, sheetid, indexrowpos, rowpos, baserowpos, initbaserowpos,
// initbaserowtype, adjusttype, str1, num1, ... str50, num50, memono.
QString ReportTableName();
const QStringList &ReportColumns();
inline constexpr int kReportCells = 111;
// Whether the column (0-based) holds a number.
bool IsReportNumberColumn(int column);

// One row of the table. A number cell that was empty (NULL in the package) reads as 0 and its
// text is empty.
struct ReportRow {
    // The cells in column order: texts as QString, numbers as double, null where the package
    // holds none.
    QVariantList cells;

    ReportRow();
    explicit ReportRow(QVariantList values);

    QString unitId() const;
    int rsid() const;
    int sheetId() const;
    int indexRowPos() const;
    // The text cell str<i> and the number cell num<i> of sheet column i (1..50).
    QString str(int i) const;
    double num(int i) const;
    // The number cell's text: the number in its shortest form without a thousands separator
    // ("20070115", "1.6"); empty for an empty cell.
    QString numText(int i) const;
    // A cell by its column name, whatever its letter case ("STR2", "num8"): a text cell as it
    // stands, a number cell as numText.
    QString cellText(const QString &column) const;
};

// One statement line of the export: its values list (after "VALUES(" or "VALUES" and one more
// character and "("), values by position. A line without a list gives nothing and leaves `why`
// empty; a list that gives no row (fewer than 110 values, a number that is no number, a list not
// closed) gives nothing with the reason in `why`.
std::optional<ReportRow> ParseReportLine(const QString &line, QString *why);

// What the export files of a folder hold.
struct ReportTexts {
    QList<ReportRow> rows;
    QStringList skipped;      // "<file> 第N行：<reason>" of every statement line that gave no row
    int files = 0;
};
// Reads the files, in order, each under a read budget of its own (the line limits of the GBK
// line reader: a line longer than 64 KB refuses the file by name). Reads every file before
// anything is done with the rows. Throws office::OfficeError naming the file.
ReportTexts ReadReportTexts(const QStringList &paths);

// The tables the report package must hold, with the columns read: its data table and its units.
QHash<QString, QStringList> ReportPackageTables();

// The report package's unit: its name and its parent unit, looked up by unitid.
struct ReportUnit {
    QString name;
    QString parent;
};
using ReportUnits = QHash<QString, ReportUnit>;
// Every unit of the package's unit table, read once.
ReportUnits ReadReportUnits(const db::Database &package);

// The unit stamp of a row: its unitid and its unit's parent cut to 20 characters, the unit's name;
// a unit missing from the unit table gives an empty name and parent.
struct ReportStamp {
    QString code, name, parent;
};
ReportStamp StampOf(const ReportUnits &units, const QString &unitId);

// Which rows of the table a step reads: data rows (indexrowpos above 15) of the report set (0:
// any) and sheets, and, when given, whose str2 starts with one of the prefixes.
struct ReportFilter {
    int rsid = 0;
    QList<int> sheets;
    QStringList codePrefixes;
};
// The rows of the filter for a list (the form's grid), every column, every value bound.
ListQuery ReportRowsList(const ReportFilter &filter);
// Hands `row` each row of the filter, in the table's order of sheet and row, as it is read; every
// value bound. Throws db::DbError.
void ForEachReportRow(const db::Database &package, const ReportFilter &filter,
                      const std::function<void(const ReportRow &)> &row);

}  // namespace quorin::dalvent
