#pragma once
// The report rows of the finance tests: the annual report's sheets in the finance format
// (n_czb_gzbb), the finance report sheets (n_czb_hzbb), the position dictionary, table templates
// and disposals of the world's units.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/db/Database.h"

namespace quorin::financeexchange::test {

// Empties the sheets and the dictionary.
void ClearReportRows(const db::Database &db);
// The rows of a sheet (n_czb_gzbb) of a unit for a day: the k-th row (from 0) gets the row number
// firstRow + k and the columns a1, a2 ... of the list; every row carries the identifier.
void SeedSheetRows(const db::Database &db, const QString &title, const QString &unit, const QString &day,
                   const QList<QStringList> &rows, const QString &guid, int firstRow = 1);
// One row of a finance report sheet (n_czb_hzbb): its cells F<n> of the list (a null value stays
// null).
void SeedReportSheetRow(const db::Database &db, const QString &unit, const QString &day, const QString &code, int row,
                        const QList<QPair<int, QVariant>> &cells);
// One row of the position dictionary.
void SeedDictionaryRow(const db::Database &db, const QString &table, const QString &field, const QString &sheet,
                       int column, int row);
// A template file of a report table in the folder, with this first line (GBK).
void WriteReportTemplate(const QString &folder, int table, const QByteArray &firstLine);

// One disposal of a kind, written through the kind's description.
struct SeededDisposal {
    QString kind;            // "equipment", "furniture", "land" ...
    QString unit;
    QString guid;
    qint64 number = 0;       // the row's own number
    double value = 0;
    QString day;             // the disposal's day
    QString sortCode;        // the eleven class of an equipment disposal; other kinds: none
    QString department;
    QString remark;
};
void SeedDisposalRow(const db::Database &db, const SeededDisposal &disposal);

// The base date of the world's sheets.
inline const QString kWorldBaseDate = QStringLiteral("2023-12-31");
// The world's report rows for the base date: U1's administrative balance sheet (19 rows), U2's
// institution balance sheet (27 rows) and personnel table (18 rows), finance report sheet cells of
// U1 and U2 with their dictionary rows, and the templates of ZCGL_TB74..83 in the folder (the
// program folder's lsexcel/data in a package run). The world's run of U1, U2 and U3 at 2024-03-05
// 09:07:03 writes from them (with no disposal in the world) the files golden/task00.data (slot 0),
// task13.data .. task17.data (slots 13 to 17) and ZCGL_TB74.data .. ZCGL_TB83.data.
void SeedWorldReports(const db::Database &db, const QString &templateFolder);

}  // namespace quorin::financeexchange::test
