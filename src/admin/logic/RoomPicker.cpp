/*
 * Builds the picker's two-level tree from one joined query in which each row is a room that
 * repeats its building. The sort keeps a building's rooms together, so the loop starts a new
 * building whenever the key changes.
 */
#include "admin/logic/RoomPicker.h"

#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"

namespace quorin::admin {

QList<PickerNode> RoomPickerNodes(const db::Database &db, const UnitScope &scope)
{
    // A room hangs on the building with its housecode in the same unit (rooms saved before the
    // unit was recorded on them carry none).
    const SqlCondition where = scope.conditionWithUnstamped(QStringLiteral("h.dwbm"));
    // The inner join drops buildings without rooms. A room without a unit appears under each
    // listed building that has its housecode.
    const QString sql = QStringLiteral(
                            "select h.dwbm as unit, h.code as housecode, h.name as housename, r.roomcode, r.fj_name "
                            "from house h join room r on r.housecode=h.code "
                            "and (r.dwbm=h.dwbm or isnull(r.dwbm,'')='' or isnull(h.dwbm,'')='') "
                            "where 1=1")
                        + where.text + QStringLiteral(" order by h.code,h.dwbm,r.roomcode,r.fj_name");
    QList<PickerNode> buildings;
    QString lastKey;
    for (const QVariantMap &row : db.rows(sql, where.params)) {
        const QString code = SqlText(row.value(QStringLiteral("housecode")));
        // Code and unit together identify a building: code 01 in units 001 and 002 gives two
        // entries. The order by must keep both columns ahead of the room, or a building would be
        // split.
        const QString key = code + QLatin1Char('\n') + SqlText(row.value(QStringLiteral("unit")));
        if (buildings.isEmpty() || key != lastKey) {
            buildings.append({code + QLatin1Char('.') + SqlText(row.value(QStringLiteral("housename"))).trimmed(), {}});
            lastKey = key;
        }
        buildings.last().children.append({SqlText(row.value(QStringLiteral("roomcode"))).trimmed() + QLatin1Char('.')
                                               + SqlText(row.value(QStringLiteral("fj_name"))).trimmed(),
                                           {}});
    }
    return buildings;
}

}  // namespace quorin::admin
