#pragma once
// The fixed-asset part of the basic situation table ("固定资产基本情况表") of a period, over every
// unit the operator may see, on the holding and movement rules: 48 numbered rows in two halves,
// of which 28 carry a figure:
//   11-14  the value at the start, the increase, the decrease and the value at the end
//   16-17  the end value in use and idle (equipment, accessories and furniture marked "闲置")
//   19-29  the end value by economic purpose: buildings (20 staff housing), special equipment
//          (class6 "02"), general equipment with furniture (class6 "03"; 23 vehicles, 24 cars
//          whatever their price, 25 communication, 26 office equipment), relics, books, and land,
//          animals and plants, bedding and clothing
//   36-41  floor area of buildings (37 staff housing and welfare, 38 the rest), pieces of special
//          equipment, motor vehicles and cars
//   43-47  the area of dangerous buildings from the condition records (housestates)
// Amounts in 10,000 yuan and areas in 1,000 m² with two decimals, pieces as whole numbers. Nothing
// is stored: the figures go to the form's boxes, where the clerk may overwrite them before
// printing.

#include <QList>
#include <QMap>
#include <QString>

#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::statistics {

// A row of the table: its number, caption and what its amount cell holds.
struct BasicSituationRow {
    enum class Cell { Empty, Crossed, Figure };
    int row = 0;
    QString caption;
    Cell cell = Cell::Empty;
};
const QList<BasicSituationRow> &BasicSituationRows();
// The audit formulas printed under the table (the form's texts).
QStringList BasicSituationFormulas();

// The figures of [start, end] by row number, as the boxes show them.
QMap<int, QString> ComputeBasicSituation(const db::Database &db, const Session &session, const UnitScope &scope,
                                         const QString &start, const QString &end);

// The areas of dangerous buildings in a period, in square metres, from the condition records
// (housestates) of the units of a condition, each of a building held (a record withdrawn: of a
// building disposed of): the end of the year before (dangerous before S), the buildings found
// dangerous within [S, E], those no longer dangerous within it (repaired, or the building with its
// dangerous record disposed of) and, of them, the repaired. One grouped statement.
struct DangerousAreas {
    double lastYearEnd = 0;
    double added = 0;
    double removed = 0;
    double repaired = 0;
};
DangerousAreas DangerousBuildingAreas(const db::Database &db, const SqlCondition &units, const QString &start,
                                      const QString &end);

// The printed table (A3 portrait) with the texts of the boxes as they stand, "制表单位：" naming the
// unit that made it.
report::LaidOutDocument BasicSituationDocument(const QMap<int, QString> &figures, const QString &unitName = {});

}  // namespace quorin::statistics
