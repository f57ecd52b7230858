#pragma once
// The single-item query of building and structure cards ("房屋及构筑物单项查询"): the cards in use
// (state '0') of the scope's units (the form hands it the current unit) that meet one criterion,
// their totals of building area and cost, and the printed list.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}  // namespace quorin

namespace quorin::buildings {

// The criteria in the order of the form's radio buttons.
enum class HouseCriterion { Code, Name, Use, Department, Voucher, OptionDate };

struct HouseQuerySelection {
    HouseCriterion criterion = HouseCriterion::Code;
    // The text of the criterion's input: the start of a code, a name or a registration date
    // ("2024", "2024-03"); a use name or a voucher number as a whole; a department entry
    // "code.name", whose code begins the cards' department text ("0000" and "00000", the unit
    // itself, stand for every department).
    QString value;
};

// The listed columns of the matching cards, in the grid's order.
ListQuery HouseSingleQueryCards(const Session &session, const UnitScope &scope, const HouseQuerySelection &selection);

// Building area and cost summed over the matching cards; null when none matches.
struct HouseQueryTotals {
    QVariant buildArea;
    QVariant cost;
};
HouseQueryTotals HouseSingleQueryTotals(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const HouseQuerySelection &selection);
// The status line: "合计建筑面积：<area>   合计金额：<cost>" (empty numbers when none matched).
QString HouseQueryStatusText(const HouseQueryTotals &totals);

// The condition line of the printed list: the criterion's prefix ("编  号： " ...) and the value.
QString HouseQueryConditionLine(const HouseQuerySelection &selection);

// The printed list over the matching cards: the title, the condition line (empty in the
// preview), the unit line ("单位：…" or empty), the cards and the totals.
report::LaidOutDocument HouseSingleQueryDocument(const db::Database &db, const Session &session, const UnitScope &scope,
                                                 const HouseQuerySelection &selection, const QString &conditionLine,
                                                 const QString &unitLine);

// The department chooser of the query forms: the departments of every unit (code list "单位",
// named ones) as department texts by code. Throws db::DbError.
QStringList QueryDepartmentEntries(const db::Database &db);

}  // namespace quorin::buildings
