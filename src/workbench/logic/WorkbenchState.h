#pragma once
// The state of the quick-report workbench window that its commands and tracking sheets run on.

#include <QString>
#include <QStringList>

namespace quorin::workbench {

enum class WorkbenchMode { Workbench, Analysis };

struct WorkbenchState {
    QString currentUnit;          // `a7` of the unit clicked in the unit list
    QString periodYear;           // four digits, as `nd` holds it
    QString periodQuarter;        // "第一季度" ... "第四季度", as `jd` holds it
    QString dataKind;             // "填报数据" or "汇总数据"
    QStringList shownUnitList;    // the codes of the units the list shows
    WorkbenchMode mode = WorkbenchMode::Workbench;
};

}  // namespace quorin::workbench
