#pragma once
// The building and structure management cards ("房屋及室外构筑物管理卡"): the live cards (state "0")
// of every unit the operator may see, chosen by registration dates or by a range of codes, of one
// kind (buildings: zd1 anything but "构筑物", a NULL zd1 being neither; structures: zd1 "构筑物"),
// and their three layouts, one card per selected row down portrait pages.

#include <QString>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}

namespace quorin::buildings {

enum class BuildingCardKind { Building, Structure };

struct BuildingCardSelection {
    BuildingCardKind kind = BuildingCardKind::Building;
    bool byCode = false;   // false: by registration dates
    QString startDate;     // "yyyy-MM-dd", both ends included, compared as text
    QString endDate;
    QString startCode;     // codes as typed, both ends included, compared as text
    QString endCode;
};

// The whole house rows of the selection, in no particular order.
ListQuery BuildingCardRows(const Session &session, const UnitScope &scope, const BuildingCardSelection &selection);

// The building card "房屋管理卡" or the structure card "室外构筑物管理卡", under the unit line.
report::ReportLayout BuildingCardLayout(BuildingCardKind kind, const QString &unitLine);
// The ledger-card stub "房屋管理卡" with "保管单位帐卡存根" down its right edge.
report::ReportLayout BuildingCardStubLayout(const QString &unitLine);

}  // namespace quorin::buildings
