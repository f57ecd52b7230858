#pragma once
// The data-norm editor's grids: the supplementary facts the finance ministry's data norms ask of a
// unit's vehicles (finance staffing, plate, engine and chassis numbers, displacement, use), and of
// its buildings and land the split of area and value among the kinds of use, with the remainders
// computed. The grids are edited on screen only; nothing is written back to the cards.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::inventory {

// The heads of the vehicle grid (12 columns) and of the building or land grid (19 columns).
QStringList VehicleNormHeadings();
QStringList AreaNormHeadings(bool land);
// The choices of the vehicle grid's columns 6 (finance staffing) and 11 (use).
QStringList VehicleStaffingChoices();
QStringList VehicleUseChoices();
inline constexpr int kVehicleStaffingColumn = 6;
inline constexpr int kVehicleUseColumn = 11;
// The columns of the building and land grids the remainders are computed from and into.
inline constexpr int kAreaColumn = 5;
inline constexpr int kAreaRemainderColumn = 6;
inline constexpr int kValueColumn = 12;
inline constexpr int kValueRemainderColumn = 13;

struct DataNormRows {
    // the cards held on the books (in use or idle)
    QList<QStringList> vehicles;    // cards of classes 531..., by name and number
    QList<QStringList> buildings;   // buildings, by name and code, remainders computed
    QList<QStringList> land;        // land, by name and code, remainders computed
};

// The rows of the unit (which must lie within the scope). The vehicles are chosen by the class
// column of the registered industry (classifyno11 for education), their column 5 shows classifyno.
DataNormRows LoadDataNorms(const db::Database &db, const UnitScope &scope, const QString &unitCode);

// The unit's own use of the area (usezy, column 6) := the area (column 5) less the other five uses
// (columns 7..11), and of the value (usezy_p, column 13) := the value (total, column 12) less its
// other five uses (columns 14..18), in shortest decimal text rounded to a millionth; a use that
// holds no number counts 0. False, the row unchanged, when the area or the value is no number.
bool RecomputeRemainders(QStringList &row);

}  // namespace quorin::inventory
