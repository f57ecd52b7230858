#pragma once
// The account-book opening sheet (帐簿启用表): the cover page a paper account book carries, kept as
// one row of table zbqyb per unit: 37 texts stored exactly as typed (unit and book names, the
// book's number and volume, its pages, the date it was opened, three rows of keepers with their
// take-over and hand-over dates, the accounting supervisor and a remark), printed as one A4
// landscape page.

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin::db {
class Database;
class SchemaRegistry;
}  // namespace quorin::db

namespace quorin::ledgers {

void DeclareOpeningSheetTable(db::SchemaRegistry &schema, const QString &owner);

// The 37 columns in their stored order: dwmc, zbmc, zbz, zbh, zbc, zbzc, zby, zbqyn, zbqyy, zbqyr,
// then for each staff row i the keeper jgzi, take-over jgni/jgyi/jgri, hand-over yjni/yjyi/yjri,
// supervisor kjfzri and remark memoi.
QStringList OpeningSheetFields();

using OpeningSheet = QHash<QString, QString>;   // by column

struct StoredOpeningSheet {
    OpeningSheet sheet;
    bool stored = false;   // false: no row yet
};

// The scope's current unit's sheet as stored; with none, every text empty but the unit name,
// which is the unit's own name.
StoredOpeningSheet LoadOpeningSheet(const db::Database &db, const UnitScope &scope);
// Stores the sheet of the current unit: the first save inserts its row, later ones update it.
// Texts are kept as typed; a text too long for its column or holding control characters is
// refused, and nothing is written. True when the row was inserted.
bool SaveOpeningSheet(const db::Database &db, const UnitScope &scope, const OpeningSheet &sheet);

report::ReportLayout OpeningSheetLayout(const OpeningSheet &sheet);
// The stored sheet laid out (every value empty when none is stored).
report::LaidOutDocument OpeningSheetDocument(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::ledgers
