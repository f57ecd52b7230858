#pragma once
// The land integrated query "土地综合管理": the in-use plots (state '0') of the unit clicked in the
// unit list with the units directly below it, or of the operator's chosen units (assets::SelectUnits)
// that meet the typed criteria, with their count, area and amount.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/data/ScratchRuns.h"
#include "assets/common/logic/ListColumns.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::other {

// The grid's columns in order, under their headings (the funding columns under "经费来源|"); 面积,
// 总价 and the five funding columns summed in the footer. 合同金额 (field4) is a column no land
// card holds: it stays empty.
assets::ListColumns LandQueryColumns();
QStringList LandQueryFields();
// The columns hidden until a saved layout shows them: 共有分摊, 使用状况, 使用单位.
QStringList LandQueryHiddenFields();
// The layout name of the grid's saved columns.
QString LandQueryLayoutName();   // "土地综合管理"

// The comparisons of the area criterion, ">=" first.
QStringList LandAreaOperators();

// The search panel's criteria; an empty one does not apply. Dates are "YYYY-MM-DD"; a range with
// one date is open on the other side.
struct LandCriteria {
    QString name;          // 土地名称, contained
    QString card;          // 土地证号, contained
    QString address;       // 土地地址, contained
    QString areaOperator = QStringLiteral(">=");
    QString area;          // 土地面积, compared as a number
    QString fromDate;      // 取得日期 from
    QString toDate;        // 至
    ScratchRun chosen;     // the window's choice of units
};

// The plots of the window's chosen units (criteria.chosen) meeting the criteria, by unit name and number. A
// comparison not in the list or an area that is no number is refused with
// "查询表达式错误，请重试!"; a date that is none names its field.
ListQuery LandSearchList(const Session &session, const UnitScope &scope, const LandCriteria &criteria);
// The plots of the unit and of the units directly below it (those whose parent is the unit, in the
// unit library or as stamped on the card), in the order they were stored.
ListQuery LandOfUnitList(const UnitScope &scope, const QString &unitCode);

struct LandTotals {
    int count = 0;
    double area = 0;
    double amount = 0;
};
LandTotals LandSearchTotals(const db::Database &db, const Session &session, const UnitScope &scope,
                            const LandCriteria &criteria);
LandTotals LandOfUnitTotals(const db::Database &db, const UnitScope &scope, const QString &unitCode);
// "  合计记录数: <n>  合计占地面积: <area>  合计金额: <amount>", two decimals each.
QString LandStatusText(const LandTotals &totals);
// The message of a search the database refused (followed by its own words).
QString BadLandSearchMessage();   // "查询表达式错误，请重试!"

}  // namespace quorin::other
