#pragma once
// The annual check as the supervising department's database holds it: one record per unit
// code (dwbm) and year of the units it received or keeps. The review form picks a unit from the
// unit library and shows the unit's latest year; its save replaces the record of that unit code
// and of the year on the sheet, leaving the unit's other years and every other unit as they are.
//
// Records are the annual check records' (AnnualCheckRecords.h): ndjc's columns to their texts, with
// the sheet's field <-> column mapping and the checks of a saved row.
// Beside the sheet the form shows three empty detail tables (land, buildings, vehicles) whose
// headers are laid out here.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/GridTemplate.h"
#include "rights/logic/AnnualCheckRecords.h"

namespace quorin::rights {

// "请先选择单位": a save before a unit was chosen.
QString ChooseUnitFirstText();

// A unit's records as the review form loads them.
struct ReviewedAnnualCheck {
    // The unit's latest year (the highest nd; of equal years the last written), NULL as empty;
    // none when the unit has no record.
    std::optional<AnnualCheckRecord> record;
    // Every record of the unit code as loaded, for the save's check that none changed since.
    QList<QVariantMap> loaded;
};

// The records of a unit of the scope; refuses a unit outside it. Throws DbError.
ReviewedAnnualCheck LoadReviewedAnnualCheck(const db::Database &db, const UnitScope &scope, const QString &unitCode);

struct ReviewSave {
    QString unitCode;             // the chosen unit; empty: refused with ChooseUnitFirstText()
    AnnualCheckRecord record;      // AnnualCheckRecordFromFields of the sheet, nd the year as typed
    QList<QVariantMap> loaded;    // ReviewedAnnualCheck::loaded of the unit, or what the last save returned
};

// Replaces the unit's record of the year on the sheet by the sheet's, dwbm the unit code, in one
// transaction, serialised per unit; refuses before writing when the unit's records changed since
// they were loaded, when a value does not fit (CheckedAnnualCheckRow, naming the sheet's field) or
// when the unit is outside the scope. Returns the unit's records as they are now (the next save's loaded).
QList<QVariantMap> SaveReviewedAnnualCheck(const db::Database &db, const UnitScope &scope, const ReviewSave &save);

// The detail tables beside the sheet: headers, sub-headers and a total row, no data.
enum class AnnualCheckDetail { Land, Buildings, Vehicles };
report::GridTemplate AnnualCheckDetailTemplate(AnnualCheckDetail table);

}  // namespace quorin::rights
