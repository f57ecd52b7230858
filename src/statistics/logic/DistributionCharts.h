#pragma once
// The sums of the three distribution charts of the cards held, each written as a new run of the
// scratch table zcfxtj (one row per bar: usedirection the label, total the value) that the chart
// draws:
//   funding  value by funding source: equipment (apparatus.outlay, its first character read as
//            the source: "1" 教学 ... "D" 211经费, any other the code itself) or buildings
//            (house.outlaysource as it is); two codes of one source stay two bars;
//   units    by unit: equipment or furniture by value or quantity, buildings by value or floor
//            area, the rooms of one use by usable or floor area;
//   uses     buildings by use (house.uses), by value or floor area.
// Every sum counts the cards held (in use or idle: AssetKind::heldCondition) of the units the scope
// reaches, the rooms of the buildings held.

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::statistics {

// What a chart counts: its mode (the forms' "仪器", "家具", "房屋", "房间").
enum class ChartAssets { Equipment, Furniture, Buildings, Rooms };
// What a bar measures: the value, or the quantity (equipment and furniture pieces, the floor
// area of buildings and rooms), or the usable area of rooms.
enum class ChartMeasure { Value, Quantity, UsableArea };

// The mode of its text ("仪器", "家具", "房屋", "房间"); equipment for any other.
ChartAssets ChartAssetsOf(const QString &mode);
// The funding source an equipment funding code names.
QString FundingSourceLabel(const QString &outlay);

// The charts' sums, written as a new run of zcfxtj replacing `run`, in one transaction.
void RunFundingChart(const db::Database &db, const Session &session, const UnitScope &scope, ChartAssets assets,
                     ScratchRun &run);
// roomUse: the name of the room use counted (rooms only; none chosen counts no room).
void RunUnitChart(const db::Database &db, const Session &session, const UnitScope &scope, ChartAssets assets,
                  ChartMeasure measure, const QString &roomUse, ScratchRun &run);
void RunUseChart(const db::Database &db, const Session &session, const UnitScope &scope, ChartMeasure measure,
                 ScratchRun &run);

// The names of the room uses (the code list "房间用途"), in code order.
QStringList RoomUseNames(const db::Database &db);

}  // namespace quorin::statistics
