#pragma once
// The buildings and outdoor structures (house) of the integrated management across units: their
// definition on the integrated frame, the condition of the outdoor structures, the status text and
// the card the delete command acts on (the row shown in the detail grid).

#include <QList>
#include <QString>

#include "assets/common/logic/ClassTree.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "summary/logic/IntegratedQueries.h"

namespace quorin::summary {

const IntegratedDesign &BuildingsIntegratedDesign();

// Without the outdoor structures ("包含室外构筑物" unticked): the buildings' classes alone, "02"
// under the national classification, "03" under the education one.
enum class BuildingClassification { National, Education };
SqlCondition OutdoorStructuresLeftOut(BuildingClassification classification);
// A clicked unit lists only its buildings held on the books (in use or idle).
SqlCondition BuildingsInUse();

// "  合计记录数: <n>  合计建筑面积: <area, 0.00>  合计金额: <amount, 0.00>"
QString BuildingsStatusText(const IntegratedTotals &totals);

// The national class trees of the picker: the houses ("020000 房屋" with its groups) and the
// structures ("030000"), the codes of six characters.
QList<assets::ClassNode> HouseClassNodes();
QList<assets::ClassNode> StructureClassNodes();

// The building card of the detail grid's row (its unit and number), read again within the scope.
struct SummaryBuildingCard {
    int id = 0;
    QString code;
    QString name;
    QString classifyno;
    QString unit;
};
SummaryBuildingCard SummaryBuildingCardOf(const db::Database &db, const UnitScope &scope, const QString &unit,
                                          const QString &code);
// "要删除该记录（<code> <name>）吗？"
QString DeleteBuildingQuestion(const SummaryBuildingCard &card);
// Deletes the card and what hangs on it through the card kit (a structure's definition for the
// classes of 03), in one transaction, when it lies in the scope and is as read.
void DeleteSummaryBuildingCard(const db::Database &db, const UnitScope &scope, const SummaryBuildingCard &card);

}  // namespace quorin::summary
