#pragma once
// The unit list of the quick-report workbench and the period it stands on: the received units
// (kb_hzfmb) walked down and up their hierarchy, found by name, placed by position; the units a
// click reaches through the received basic-situation tables; the current and closed quarters.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::workbench {

// A row of the unit list.
struct UnitRow {
    QString shenh;      // position, shown as the unit's number
    QString a1;         // name
    QString dwdm;       // code as shown
    QString a7;         // code
    QString updwdm;     // superior's code
    QString dataKind;   // Yl2
    bool hasChildren = false;   // drawn in red
};

struct UnitList {
    QList<UnitRow> rows;
    int current = 0;   // the row to stand on
};

// The cover row (fmb) of the scope's current unit; empty without one.
UnitList OwnUnitList(const db::Database &db, const UnitScope &scope);
// The received units below a unit, by position; empty when it has none.
UnitList ChildUnitList(const db::Database &db, const UnitScope &scope, const QString &parent);
// The received units whose name contains the text, by position.
UnitList UnitsNamed(const db::Database &db, const UnitScope &scope, const QString &text);
// "上级" from a row: the logged-in unit's own library row when the row's superior is that unit;
// else the superior's siblings, standing on the superior; else the own unit.
UnitList UnitListUp(const db::Database &db, const UnitScope &scope, const QString &loggedInUnit, const UnitRow &row);

// "设置位置": the unit's position in the received covers.
void SetUnitPosition(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &position);

// What a click on a unit reaches: the unit and the units under it in the received basic-situation
// tables of the period (at most ten levels), with the counts the window shows.
struct ReachedUnits {
    QStringList units;        // the unit first
    int direct = 0;           // 直属厅局单位
    int summaryUnits = 0;     // 带主管单位户数
    int reportingUnits = 0;   // 主管全部单位
};
ReachedUnits WalkReceivedUnits(const db::Database &db, const UnitScope &scope, const QString &unit,
                               const QString &year, const QString &quarter);

// "修改": the kind of each received basic-situation row, "汇总数据" for a unit that is the
// superior of a row, "填报单位" for the others.
void RecomputeDataKinds(const db::Database &db);

// The period marked "当前季度" (year as the year box shows it, quarter); empty texts when none.
struct QuarterState {
    QString yearText;
    QString quarter;
};
QuarterState CurrentQuarter(const db::Database &db);
bool QuarterClosed(const db::Database &db, const QString &yearText, const QString &quarter);

}  // namespace quorin::workbench
