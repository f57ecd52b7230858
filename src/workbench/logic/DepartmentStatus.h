#pragma once
// The reporting status of the provincial departments: the six counts of the department table
// (glj_hz116) for a quarter, the lists of departments behind each count (the operator's rows of
// ls_hz116), the department table itself, and the status grid that walks the inventory-check
// units (hzfmbqc) a level at a time with each quarter's reported state.
//
// The departments of a quarter are glj_hz116 unfolded: one row per department of the three groups
// under the first group's names (what the views view_hz116_1 to _4 give), so that the department
// list writes back into the same cells.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "workbench/logic/InventoryUnits.h"

namespace quorin {
struct Session;
}

namespace quorin::workbench {

// The six counts of the summary panel for a quarter.
struct StatusCounts {
    int withReported = 0;    // qbyb: fully + partly reported
    int fully = 0;           // bswz
    int partly = 0;          // bsbwz
    int notReported = 0;     // qbwb
    int ready = 0;           // not reported, flag 1
    int noStandardData = 0;  // qtwb: not reported − ready
};
// An unknown quarter counts nothing.
StatusCounts DepartmentStatusCounts(const db::Database &db, const QString &quarter);

// The departments behind a count.
enum class StatusList { WithReported, Fully, Partly, NotReported, Ready, NoStandardData };

// One department of a quarter, as the department list holds it.
struct QuarterDepartment {
    int row = 0;          // glj_hz116.id
    int group = 1;        // 1, 2, 3
    QString xh, name, code;
    int counts[8] = {};   // yyb ywb eyb ewb syb swb siyb siwb
    QString note;         // the quarter's note
    QVariant flag;        // bz: 1 ready, 0 no standard data, else null
    QString remarks[4];   // the quarter's four remark slots
    QString head, financeHead, filler, phone;
};
QList<QuarterDepartment> DepartmentsOfQuarter(const db::Database &db, int quarter);

// The operator's key of ls_hz116 (the memo column name the login sets).
QString DepartmentListKey(const Session &session);

// A department's stored flag (bz) as its list shows it: 0 or 1, none for anything else.
QVariant ListedFlag(const QVariant &stored);

// Writes the departments behind the count, ordered by number, into ls_hz116 as a list of its own
// (a new run id), in one transaction; `list`, the window's previous list, goes, and it becomes the
// new one once it commits (as do the operator's lists made two days before or earlier, and rows of
// no run). One operator's windows, on one workstation or two, so never mix their lists. An unknown
// quarter leaves the list empty. Returns the number of departments.
int FillDepartmentList(const db::Database &db, const Session &session, const QString &quarter, StatusList which,
                       ScratchRun &list);

// The department table's rows (every column of glj_hz116 by name), in table order.
QList<QVariantMap> DepartmentTableRows(const db::Database &db);
// Whether the operator may edit the department table in its grid: the administrator.
bool MayEditDepartmentTable(const Session &session);
// Writes one edited cell of the department table (not its key, nor a column it lacks).
void SaveDepartmentTableCell(const db::Database &db, const Session &session, int row, const QString &column,
                             const QVariant &value);

// A row of the status grid.
struct StatusUnitRow {
    QString code, name, head, financeHead, filler, phone, userFlag;
    QString quarters[4];   // "已上报" / "未上报"
    QString upper;         // the hidden cell 50
    UnitColour colour = UnitColour::Black;
};
struct StatusFilter {
    bool reported = true;         // 已报
    bool partlyReported = true;   // 部分未报
    bool notReported = true;      // 未报
};
// Each reads the reporting flags of the year (YearFlagsColumn).
// 查询: the departments (the units below topUnit); nothing when there are none.
std::optional<QList<StatusUnitRow>> StatusDepartments(const db::Database &db, const UnitScope &scope,
                                                       const QString &topUnit, const QString &year,
                                                       const QString &quarter, const StatusFilter &filter);
// 下  级: the units below `unit`, ordered by c; nothing when there are none.
std::optional<QList<StatusUnitRow>> StatusDown(const db::Database &db, const UnitScope &scope, const QString &unit,
                                               const QString &year, const QString &quarter, const StatusFilter &filter);
// 上  级: the superior of the unit `upper` (hidden cell 50) with its siblings, ordered by c; the
// single top-unit row ("1", topUnit, "redidov") when the superior is not an inventory unit.
QList<StatusUnitRow> StatusUp(const db::Database &db, const UnitScope &scope, const QString &upper,
                              const QString &topUnit, const QString &year, const QString &quarter);
// 查   询: the units whose name contains the text; nothing when there are none.
std::optional<QList<StatusUnitRow>> StatusByName(const db::Database &db, const UnitScope &scope, const QString &text,
                                                 const QString &year, const QString &quarter);

}  // namespace quorin::workbench
