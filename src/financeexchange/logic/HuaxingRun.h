#pragma once
// Step 3 of the 华星 conversion: the checked units with their unit records, reports and cards
// into the target, one target transaction per unit.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/db/Database.h"
#include "financeexchange/logic/HuaxingSettings.h"
#include "financeexchange/logic/HuaxingValues.h"

namespace quorin {
struct Session;
}

namespace quorin::financeexchange {

struct HuaxingProgress {
    QString caption;   // "正在处理 【a1】单位的数据"
    QString status;    // the stage
    int position = 0, maximum = 0;
};

struct HuaxingRequest {
    QStringList unitCodes;   // the units checked in the tree (dwdm)
    QString dateText;        // the reference date, yyyy-MM-dd
    ClassScheme scheme = ClassScheme::Six;
    bool cityReports = true;   // 地市: the balance sheets too
    HuaxingSettings settings;
    std::function<void(const HuaxingProgress &)> progress;
};

struct HuaxingResult {
    int units = 0;
    QStringList notes;
};

// The run's units (the checked ones within the operator's visible units that are administrative
// units or institutions other than 0205), refused before anything is written when one of them
// lacks its institutions-and-personnel table of the date ("人员机构表不全，请到专用报表中处理！")
// or is already in the target. Then, in one transaction of the main database, the own unit's
// cover is copied into the unit library with the year, and the analysis reports of the run's
// units for the year get their adjustment columns; then each unit in level-code order goes into
// the target in a transaction of its own. A failure ends the run naming the unit; the units
// before it stay converted.
HuaxingResult ConvertToHuaxing(const db::Database &main, const Session &session, const db::Database &target,
                               const HuaxingRequest &request);

}  // namespace quorin::financeexchange
