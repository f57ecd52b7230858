#include "assets/buildings/logic/DemoCards.h"

#include "core/util/Text.h"

namespace quorin::buildings {

void AddDemoBuilding(const db::Database &db, const DemoUnits &demo)
{
    if (demo.units.isEmpty())
        return;
    const DemoUnits::Unit &own = demo.units.first();
    const QString today = TodayText();
    // its industry class (classifyno_qt) is the education scheme's buildings and structures, which
    // the demo's fixed-asset summary classes (classhz) take; its net value (price_jz) is its value,
    // as the register writes it for a new card
    db.execute(QStringLiteral("insert into house (code, name, classifyno, classifyno_qt, structure, uses, floor, buildarea, "
                              "usearea, total, price_jz, buildyear, office, state, optioner, optiondate, accountdate, dwbm, "
                              "dwname, updwdm, nd, vrk_guid, hdbz) "
                              "values ('F0001', '办公楼', '0210100', '01', '砖混', '办公用房', 5, 2400, 2100, 3600000, 3600000, "
                              "'2005', ?, '0', ?, ?, ?, ?, ?, ?, ?, ?, '0')"),
               {demo.departmentText(QStringLiteral("10000")), demo.operatorName, today, today, own.code,
                own.name, own.upperCode, demo.year, NewGuidStr()});
}

}  // namespace quorin::buildings
