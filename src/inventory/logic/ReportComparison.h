#pragma once
// The comparison of the cards with the inventory reports: the eleven class figures that the units
// reported in their asset inventory check (taken from a spreadsheet into temp_lsdate, one row per
// unit) beside the eleven class totals their cards give at the end of a year, unit by unit over a
// chosen unit and the units below it; the classes that differ are listed, and the list can be
// written into a word-processor document.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "inventory/logic/WordReport.h"

namespace quorin::db {
class SchemaRegistry;
}
namespace quorin::office {
struct SheetData;
}

namespace quorin::inventory {

void DeclareReportComparisonTables(db::SchemaRegistry &schema);

// The kind of the imported rows.
QString InventoryReportKind();   // "07资产清查"

// Takes the sheet's rows (row 1 the heads; from row 2 each row a unit: code, name, the figures of
// classes 01 to 11 in C to M; the first row without code and name ends them) into temp_lsdate, a
// unit's earlier row replaced, in one transaction. A figure that is not a number counts 0. Units
// barred for the operator are left out. Returns the rows taken.
int ImportInventoryReports(const db::Database &db, const Session &session, const office::SheetData &sheet);
// The same from a workbook's first sheet; a damaged file is refused with its message.
int ImportInventoryReportFile(const db::Database &db, const Session &session, const QString &path);

struct UnitComparison {
    QString unitCode;
    QString unitName;
    QString cards;    // "class:card figure" per differing class, lines joined by "\r"
    QString others;   // "class:reported figure", the same classes
};

// The headings of the result.
QStringList ReportComparisonHeadings();

// For the unit and every unit below it (within the scope), the classes whose card figure at the
// end of the year differs from the reported one (compared to the fen; a unit without a reported
// row differs in every class, its reported figures empty). The card figures come from the
// eleven-class statistics of the unit alone, run without touching the operator's selection.
// Refused with "数据参数错误！" and the reason for a year that gives no date.
QList<UnitComparison> CompareWithInventoryReports(const db::Database &db, const Session &session, const UnitScope &scope,
                                                  const QString &unitCode, const QString &year,
                                                  const std::function<void(int done, int units)> &progress = {});

// The document of the result: the header as title, the table of the headings and the units, the
// line "制表人：" with the date.
WordReport ReportComparisonDocument(const QString &header, const QList<UnitComparison> &rows, const QDate &today);

}  // namespace quorin::inventory
