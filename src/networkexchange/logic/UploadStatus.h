#pragma once
// The card upload status of the reporting units: which units of the unit library have cards in
// this database and which have none. A unit has reported when any card table of the described
// kinds holds a row of it. Summary units ("汇总") and units of no mark are in neither list, nor
// are the units the operator is barred from. Nothing is written.

#include <QList>
#include <QString>

#include "core/db/Database.h"

namespace quorin {
class UnitScope;
}

namespace quorin::networkexchange {

struct ReportingUnit {
    QString name, code, levelCode, head, phone;   // hzfmb a1, dwdm, xx_1, a2, a6
};

struct UnitReportStatus {
    QList<ReportingUnit> reported;      // "已报单位"
    QList<ReportingUnit> notReported;   // "未报单位"
};

// The reporting units of the scope in level-code order, split by whether they hold cards.
UnitReportStatus ReportStatusOfUnits(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::networkexchange
