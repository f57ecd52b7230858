#pragma once
// The state of the quick-report workbench window that its commands and tracking sheets run on.

#include <QString>
#include <QStringList>

namespace quorin::workbench {

enum class WorkbenchMode { Workbench, Analysis };

struct WorkbenchState {
    QString currentUnit;          // `a7` of the unit clicked in the unit list
    QString currentUnitName;      // its `a1`
    QString currentParent;        // its superior's code (`updwdm`)
    QString summaryUnitText;      // `a7` + "&" + `a1` of the unit clicked (the summary's unit box)
    QString periodYear;           // four digits, as `nd` holds it
    QString periodQuarter;        // "第一季度" ... "第四季度", as `jd` holds it
    QString yearText;             // the year box's text, "2008年"
    QString dataKind;             // "填报数据" or "汇总数据"
    QStringList shownUnitList;    // the codes of the units the list shows
    WorkbenchMode mode = WorkbenchMode::Workbench;
};

}  // namespace quorin::workbench
