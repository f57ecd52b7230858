#pragma once
// The runs of the finance report window that work on a set of units rather than one:
// - the unit nature (hzfmb.hy) of the clicked unit and its subordinate or selected units, which the
//   generation reads to place each unit in its report row;
// - the regeneration of the report set of date D of every unit under the clicked unit, behind the
//   operation password;
// - the level-by-level summary: every parent unit's report set of date D, its two analysis reports
//   and its institution appendix row of year Y become the sums of its children's, from the deepest
//   level of the unit tree up to the own unit.
//
// The unit subset and the unit levels are temporary tables of the connection (czb_units,
// czb_levels), so two workstations never see each other's. Each run is one transaction: it writes
// everything or nothing, and holds the run locks of what it replaces (the report sets of D, the
// analysis reports of Y) so that a save of one unit's set waits for it and it for the save.
// Rows of other dates and years are never read nor written. Units the operator is barred from are
// left out of what is read and written.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::financereports {

// The operation password that guards the regeneration when the administrator set none of his own
// (OperationPassword.h): the setting 财政报表/操作权限密码 of qmr.ini, "plowsuner" where it is
// missing. Never shown, written or logged.
QString FinanceOperationPassword();
// True when the typed text is the operation password in force (compared whole, in constant time).
bool FinanceOperationPasswordAccepted(const QString &typed);

// The natures the tool window offers for a unit of the type code a12 ("0101"): the administrative
// kinds for "01...", the institution kinds for "02...", the enterprise otherwise ("101.共产党机关").
QStringList UnitNatureChoices(const QString &a12);

// The unit subset of the runs, in the connection's temporary table czb_units (a7, a1, a12,
// updwdm): the clicked unit, then with subordinates its children and ten further generations from
// hzfmb (units more than eleven levels below left out), else the selected units; every unit within
// the scope. Returns the codes in the order of insertion.
QStringList FillUnitSubset(const db::Database &db, const UnitScope &scope, const QString &clickedUnit,
                           bool withSubordinates, const QStringList &selectedUnits = {});

struct UnitNatureRequest {
    QString clickedUnit;          // the unit grid's current row (dwdm)
    bool withSubordinates = false;   // 全部下级
    QStringList selectedUnits;    // the rows selected in the unit grid (without 全部下级)
    QString nature;               // the chosen text, "101.共产党机关"
};
// Sets hy of the subset's units to the nature. Refuses an empty clicked unit, a nature that is none
// of UnitNatureChoices' texts, and a unit outside the scope. Returns the number of units set.
int SetUnitNature(const db::Database &db, const UnitScope &scope, const UnitNatureRequest &request);

// "您输入的操作权限不对，无法重新生成主表数据。"
QString WrongOperationPasswordText();

struct RegenerationRequest {
    QString clickedUnit;
    QString reportDate;   // D
    QString password;     // as typed
};
struct RegenerationResult {
    QStringList regenerated;   // the units whose set of D was generated and stored
    QStringList notSaved;      // enterprise units: generated, but their sheets are never stored
    int candidates = 0;        // the subset's units without an hzfmb row of year Y
    QStringList skipped;       // those without balance sheets of D, by name: nothing to generate from
};
// What the clerk is told after a regeneration: nothing made, or the units skipped and why; empty
// when every unit was generated.
QString RegenerationNotice(const RegenerationResult &result, const QString &reportDate);
// Progress: the position, the maximum and the text "正在生成分析数据n/m".
using RunProgress = std::function<void(int position, int maximum, const QString &text)>;

// Regenerates the report set of date D of every unit of the subset with subordinates of the clicked
// unit that has no hzfmb row of year Y and stores balance sheets of D (ten rows or more of a kind
// holding "负债"): its rows of D are replaced by the generated set (GenerateReportSet,
// SaveReportSet). Refuses a wrong password (WrongOperationPasswordText()) before anything, and a
// unit whose nature is no kind code (the generation's refusal, naming it), leaving everything as
// it was.
RegenerationResult RegenerateReportSets(const db::Database &db, const UnitScope &scope,
                                        const RegenerationRequest &request, const RunProgress &progress = {});

// "数据汇总完成！"
QString LevelSummaryDoneText();

struct LevelSummaryResult {
    int parents = 0;   // the units whose rows became sums
    int levels = 0;    // the passes that wrote rows
};
// The level-by-level summary of date D (year Y) from the own unit (fmb) down. Levels: the own unit
// 1, its children in hzfmb 2, and so on to 10; units deeper or outside the own unit's tree 99.
// First the report sets of D, the analysis reports (分析报告, 决算对比报告) of Y and the appendix
// rows of year Y of the own unit and of every parent unit are deleted; then from the deepest level
// up each parent's rows become the sums of its children's, field by field (the analysis reports'
// texts read as figures, thousands commas accepted, written with two decimals; the appendix row
// stamped F_YEAR Y, BILLDATE D); last the percentages of every unit's 分析报告 of Y are computed.
LevelSummaryResult SumReportSetsByLevel(const db::Database &db, const UnitScope &scope, const QString &reportDate,
                                        const std::function<void(const QString &)> &step = {});

}  // namespace quorin::financereports
