/*
 * Turns the operator's choice, checked tree units or the list's current unit, into the run held in
 * `chosen`, from which the query's condition is then built.
 */
#include "assets/common/logic/UnitSelection.h"

#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::assets {

bool SelectUnits(const db::Database &db, const Session &session, const UnitSelection &selection, ScratchRun &chosen)
{
    if (selection.fromTree)
        return SaveCheckedUnits(db, session, selection.checkedUnits, chosen);
    FillSelectedUnits(db, session, selection.listUnit, chosen);
    // Only the tree path can report an empty choice.
    return true;
}

QString NoUnitCheckedMessage()
{
    return QStringLiteral("请至少选中一个查询单位");
}

SqlCondition SelectedUnitsCondition(const ScratchRun &chosen, const QString &column)
{
    return ChosenUnitsCondition(chosen, column);
}

}  // namespace quorin::assets
