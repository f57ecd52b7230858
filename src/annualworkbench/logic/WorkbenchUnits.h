#pragma once
// The units of the annual-report workbench: the report year and what depends on it, the unit
// counts, the unit list of the year (own unit, children, parent and siblings, a search, one unit),
// the lazily filled unit tree, the subtree of a level code, the operator's checked units in lsh and
// the temporary summary unit.
//
// The unit list is the shared query the window shows (temp_dw); its current row is the shown unit:
// a row of the annual unit list hzfmb_nb of the year, or the own unit's cover fmb. Every list takes
// the unit scope the window hands it, so barred units never appear.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ScratchRuns.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"

namespace quorin {
struct DemoUnits;
class SharedQuery;
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualworkbench {

// What the report year decides in the window.
struct YearLayout {
    QString year;
    bool listedByFinanceCode = false;   // 2010: the list shows yl2 and is ordered by it, not by xx_1
    bool statisticsShown = true;        // 四、资产统计报表: 2011 and 2013..2016 only
    bool decouplingShown = true;        // 二、资产脱钩情况表: not in 2015
    QString transactionsCaption;        // the caption of the market-transaction tab
    QString statisticsCaption;          // the caption of the statistics tab
    // " order by xx_1 " or " order by yl2 ".
    QString orderClause() const;
};
YearLayout YearLayoutOf(const QString &year);

// The year the workbench opens on: qmr.ini 单位信息/nd, its first four characters, "2013" when empty.
QString ConfiguredWorkbenchYear();
// qmr.ini 单位信息/类型 is "年报": the analysis report, the Word reports and 查询分析 are left out.
bool AnnualReportOnly();

// The code whose direct children are the supervising departments: qmr.ini 年报/主管部门上级代码,
// the own unit's code when not set.
QString TopUnitCode(const db::Database &db);

struct AnnualUnitCounts {
    int supervising = 0;   // units of the year under the top unit code
    int reporting = 0;     // units of the year with tblx 填报单位
};
AnnualUnitCounts CountAnnualUnits(const db::Database &db, const UnitScope &scope, const QString &year);
// The units of the year whose updwdm is the code.
int CountChildUnits(const db::Database &db, const UnitScope &scope, const QString &year, const QString &a7);

// The unit list's steps. They throw DbError.
// The order of the year's units: the year's own (YearLayout: by yl2 in 2010), or by level code
// whatever the year (the property-rights registration's list).
enum class UnitListOrder { OfYear, ByLevelCode };
// The own unit (fmb).
void OpenOwnUnit(SharedQuery &units, const UnitScope &scope);
// The unit the window starts from: the own unit (OpenOwnUnit) where the operator may see it; for
// the operator of a unit below it, barred from the own one, his current unit's row of the year.
// False when that leaves the list empty (his unit is not among the year's units).
bool OpenStartUnit(SharedQuery &units, const UnitScope &scope, const QString &year);
// The children of the current row (updwdm = its a7) in the year; false, the list left as it is,
// when it has none.
bool OpenChildUnits(SharedQuery &units, const UnitScope &scope, const QString &year,
                    UnitListOrder order = UnitListOrder::OfYear);
// The parent of the current row (dwdm = its updwdm, in the year) and its siblings, the parent
// current; the start unit (OpenStartUnit) when the parent is not in the year or not the
// operator's to see.
void OpenParentUnits(SharedQuery &units, const UnitScope &scope, const QString &year,
                     UnitListOrder order = UnitListOrder::OfYear);
// The units of the year whose code (a7) or name (a1) contains the text as typed.
void OpenUnitsBySearch(SharedQuery &units, const UnitScope &scope, const QString &year, const QString &text,
                       UnitListOrder order = UnitListOrder::OfYear);
// The unit of the year whose a7 is the code (none when it is not there).
void OpenAnnualUnit(SharedQuery &units, const UnitScope &scope, const QString &year, const QString &code);
// Every unit of the year by the year's order.
void OpenAnnualUnitList(SharedQuery &units, const UnitScope &scope, const QString &year);
// A temporary summary unit just made: its row of the year, or, for the standing one that left the
// year's list, its row in the unit library hzfmb.
void OpenTemporarySummary(SharedQuery &units, const UnitScope &scope, const QString &year, const QString &code,
                          bool standing);
// The list runs its query again and stays on the unit it was on where that is still listed.
void RequeryUnits(SharedQuery &units);
// True while the list holds the own unit's cover (fmb).
bool ListsOwnUnit(const SharedQuery &units);

// A node of the workbench's unit tree: its text xx_1 "." a1 ".[" a7 and the unit's code.
struct WorkbenchNode {
    QString code;
    QString text;
};
QString WorkbenchNodeText(const QString &levelCode, const QString &name, const QString &code);
// The code of a node text: what follows ".[", at most 100 characters.
QString CodeOfWorkbenchNode(const QString &text);
// The own unit as the tree's root.
WorkbenchNode OwnUnitNode(const db::Database &db, const UnitScope &scope, bool byFinanceCode = false);
// The start unit (OpenStartUnit) as the tree's root: the own unit, or the operator's unit of the
// year; an empty node when there is none.
WorkbenchNode StartUnitNode(const db::Database &db, const UnitScope &scope, const QString &year,
                            bool byFinanceCode = false);
// The units of the year whose updwdm is the code, ordered by xx_1; `byFinanceCode`: ordered by yl2,
// which begins their text in place of xx_1.
QList<WorkbenchNode> ChildNodes(const db::Database &db, const UnitScope &scope, const QString &year,
                                const QString &parentCode, bool byFinanceCode = false);

// The subtree of a level code: " and <column> like 'code%'"; nothing for an empty code or "000",
// which is the top of the whole report. The column is program text.
SqlCondition SubtreeCondition(const QString &levelColumn, const QString &levelCode);
// " and <column> in (the codes of the year's reporting units, 填报单位)": a summary unit's stored
// sums never add to a list of its parent's subtree. `among` narrows the units further, on the
// unit list's columns as r.<column> (" and r.xx_9 like ?").
SqlCondition ReportingUnitsCondition(const QString &unitColumn, const QString &year, const SqlCondition &among = {});

// A node of the check tree in tree order: its code, its depth (0 the root) and whether it is checked.
struct CheckedNode {
    QString code;
    int level = 0;
    bool checked = false;
};
// A new choice of units, replacing the window's `chosen` once it commits: the checked nodes of the
// level of the first checked node (hzdwdm 最上级单位); checked nodes of other levels are not taken,
// nor units outside the scope. Returns the number of units chosen. One transaction.
int SaveCheckedTopUnits(const db::Database &db, const Session &session, const UnitScope &scope,
                        const QList<CheckedNode> &nodes, ScratchRun &chosen);

// The temporary summary unit.
inline constexpr const char16_t *kStandingSummaryName = u"省直临时汇总单位库";
struct TemporarySummaryRequest {
    QString year;
    QString name;           // as typed; ignored when standing
    bool standing = false;  // 选择汇总临时: the fixed name, no check, and out of the year's list afterwards
    bool operatingAssets = false;   // the operating-asset window's summary (SubordinateSummaryRequest)
    ScratchRun chosen;              // the window's choice of units: the units summed
};
struct TemporarySummary {
    QString code;
    QString name;
    QString parent;
};
// Codes are the own code, "-" and a suffix from 101 up to 999: the one after the largest suffix the
// unit lists (hzfmb_nb of any year and hzfmb) already hold.
QString NextTemporarySummaryCode(const db::Database &db, const QString &ownCode);
// Checks the name and the operator's lsh rows, inserts the unit into hzfmb_nb (the year) and
// hzfmb, sums the units in lsh into it and, when standing, takes it out of the year's list again.
// One transaction, after any other writer of the annual unit list, one run at a time per own unit.
// Refuses with the window's messages.
TemporarySummary MakeTemporarySummary(const db::Database &db, const Session &session, const UnitScope &scope,
                                      const TemporarySummaryRequest &request,
                                      const std::function<void(const QString &)> &step = {});

// The attachment of the unit record (my_ole) and the file name it is saved under: the unit name,
// cleaned of separators and characters a file name cannot hold, followed by " 卡片.dat".
QByteArray UnitAttachment(const db::Database &db, const UnitScope &scope, const QString &year, const QString &code,
                          bool own);
QString AttachmentFileName(const QString &unitName);

// A small annual report for the demo database, of the year the workbench opens on: units on three
// levels below the own unit with their rows of the year, a summary unit, sealed balance-sheet and
// fixed-asset rows and a few detail rows.
void AddDemoAnnualReport(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::annualworkbench
