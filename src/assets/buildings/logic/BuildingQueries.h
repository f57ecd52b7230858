#pragma once
// The building and room queries that compose their conditions (assets::QueryConditions over the
// field dictionary, tables "003" house and "004" room), the room single query by unit, their
// totals, and the lists they print: the building list "房屋组合查询", the room list "房间清单" and
// the disposal application forms of the listed buildings.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/UnitScope.h"
#include "assets/common/logic/DisposalApplications.h"
#include "assets/common/logic/QueryConditions.h"
#include "core/data/ListQuery.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::buildings {

// The dictionary rows of the house ("003") and room ("004") fields: an upgrade step adds them to
// a database that has none for the table number.
void DeclareQueryFields(db::SchemaRegistry &schema);
inline const QString kHouseFieldsTable = QStringLiteral("003");
inline const QString kRoomFieldsTable = QStringLiteral("004");

// ---- the building combined query

// The rules of its conditions: house fields, "=" ... "like", office compared by department code.
assets::QueryConditionRules HouseConditionRules();
enum class HouseSort { Code, ClassifyNo, OptionDate };

// The list's columns in grid order: the unit (dwbm, which names the printed unit) and the row key
// (id) last.
QStringList CombinedHouseColumns();
// The in-use cards (state "0") of the unit that meet the conditions. Refuses as the conditions do,
// and a unit outside the scope.
ListQuery CombinedHouseList(const UnitScope &scope, const assets::QueryConditions &conditions, const QString &unitCode,
                            HouseSort sort);

struct HouseTotals {
    double area = 0;    // sum of buildarea
    double value = 0;   // sum of total
};
// The totals of the same cards. Throws DbError, refuses as the conditions do.
HouseTotals CombinedHouseTotals(const db::Database &db, const UnitScope &scope, const assets::QueryConditions &conditions,
                                const QString &unitCode);
HouseTotals TotalsOf(const QList<QVariantMap> &houses);
// "合计建筑面积(平方米):…  合计金额(元):…"
QString HouseTotalsText(const HouseTotals &totals);

// The cards of these row ids that are of the scope's units (or of none), read again from the
// database, in the list's order.
QList<QVariantMap> HousesByIds(const db::Database &db, const UnitScope &scope, const QList<int> &ids, HouseSort sort);

// The fixed list "房屋组合查询" (A4 portrait): the condition description at the left, the unit
// label ("单位：" and the name of the cards' unit, or empty) at the right, the totals after the
// last card.
report::LaidOutDocument CombinedHouseReport(const QList<QVariantMap> &houses, const QString &conditionLabel,
                                            const QString &unitLabel, const HouseTotals &totals);

// An application form of the cards: area in 平方米, years in use from buildyear.
report::LaidOutDocument HouseApplicationDocument(assets::DisposalApplication kind, const QList<QVariantMap> &houses,
                                                 const QString &unitName, const QString &totals,
                                                 const QDate &today = QDate::currentDate());

// ---- the room queries

// The four criteria of the room single query, in the order of its radio buttons.
enum class RoomCriterion { HouseCode, RoomType, RoomUse, Department };
// The prefix of the printed condition ("编  号： " ...).
QString RoomCriterionPrefix(RoomCriterion criterion);
// The room list columns of the grids (single query: 座位数 before 户型; combined: after), the unit
// (dwbm, which names the printed unit) last.
QStringList RoomListColumns(bool combined);

// The not-disposed rooms of the chosen units (the chosen unit and those below it) that lie in the
// scope and meet the criterion. Refuses with "请先选择单位！" while no unit of the scope is chosen.
ListQuery RoomSingleList(const UnitScope &scope, RoomCriterion criterion, const QString &value,
                         const QStringList &chosenUnits);
// The room fields' rules: "=" ... "<>", no field compared specially.
assets::QueryConditionRules RoomConditionRules();
// The not-disposed rooms of the scope's units (and of none) that meet the conditions.
ListQuery RoomCombinedList(const UnitScope &scope, const assets::QueryConditions &conditions);

// "房间清单" (A4 portrait): "条件：" and the condition, the unit label, the rooms, and in each page
// footer the running totals of area, use area and seats over the rooms printed so far.
report::LaidOutDocument RoomListDocument(bool combined, const QList<QVariantMap> &rooms, const QString &conditionLabel,
                                         const QString &unitLabel);

}  // namespace quorin::buildings
