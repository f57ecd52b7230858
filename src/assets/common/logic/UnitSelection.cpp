#include "assets/common/logic/UnitSelection.h"

#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::assets {

bool SelectUnits(const db::Database &db, const Session &session, const UnitSelection &selection)
{
    if (selection.fromTree)
        return SaveCheckedUnits(db, session, selection.checkedUnits);
    FillSelectedUnits(db, session, selection.listUnit);
    return true;
}

QString NoUnitCheckedMessage()
{
    return QStringLiteral("请至少选中一个查询单位");
}

SqlCondition SelectedUnitsCondition(const Session &session, const QString &column)
{
    return OperatorsChoiceCondition(session, column);
}

}  // namespace quorin::assets
