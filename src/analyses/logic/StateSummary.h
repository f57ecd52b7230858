#pragma once
// The eleven-class detail lists and the summary by state: the assets held on the books (in use or
// idle) of the operator's chosen units (the window's run of lsh), a list per class of the
// eleven-class scheme; and the book values of the chosen units by state and category, a row for
// each state row "按现状汇总" of class_hzfx (the states and their names, only read), written as
// the window's own run of class_hzfx_tj, so that two windows of one operator never list each
// other's totals.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/ListQuery.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
class SchemaRegistry;
}
}  // namespace quorin

namespace quorin::analyses {

// A tab of the detail lists: its caption, its grid's name and what it lists (a card table, or an
// eleven-class code of the view vrk_allzc).
struct ElevenClassTab {
    QString caption;
    QString gridName;
    QString table;        // "earth", "house", "apparatus" (the vehicles), or empty for the view
    QString classCode;    // "03" ... "11" for the view
};
QList<ElevenClassTab> ElevenClassTabs();
// The view columns of the class tabs: the shown ones (单位名称 ...) and the hidden ones.
QStringList ElevenClassShownColumns();
QStringList ElevenClassHiddenColumns();

// The assets held (in use or idle) of the tab for the chosen units (within the scope), ordered by unit name.
ListQuery ElevenClassList(const ScratchRun &chosen, const UnitScope &scope, const ElevenClassTab &tab);

// " and (classifyno like '531%' or ...)": the vehicle classification codes of the vehicle lists.
QString VehicleCodesCondition();

// The direct children of a unit in the unit library as check-list lines "code.name" (barred units
// left out). Throws db::DbError.
QStringList ChildUnitLines(const db::Database &db, const UnitScope &scope, const QString &unitCode);

// Declares class_hzfx_tj, the runs of the summary by state.
void DeclareStateSummaryTable(db::SchemaRegistry &schema);

// Writes the summary by state: for every state row of class_hzfx (in state order) the book values
// of the chosen units' assets of that state, per category (all rows of a category and state added
// up), as a new run that replaces `run` once its transaction commits. A state without a row is not
// written.
void RunStateSummary(const db::Database &db, const Session &session, const ScratchRun &chosen, const UnitScope &scope,
                     ScratchRun &run);
// The run's rows of the summary by state, by state code.
ListQuery StateSummaryList(const ScratchRun &run);

}  // namespace quorin::analyses
