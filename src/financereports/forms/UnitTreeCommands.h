#pragma once
// The finance report window's commands over the unit tree, for its buttons: each asks its
// questions first, then calls its one logic function inside the form's run() (a refusal shown as a
// notice, a database failure as an error) and tells the result.
//
//   "单位映射" tool window, "确 定":                     RunSetUnitNature
//   "生成分析数据" / "逐级生成财政报表（13张）" / "以区县数据为基础": RunRegenerateReportSets
//   "生成分析数据" / "逐级汇总数据":                       RunSumReportSetsByLevel
//
// The progress goes to the window's own panel when the window hands a sink, else to the "统计中..."
// notice (RunProgressShown.h).

#include <QString>
#include <QStringList>

#include "financereports/forms/RunProgressShown.h"
#include "financereports/logic/UnitTreeRuns.h"

namespace quorin::ui {
class Form;
}

namespace quorin::financereports {

// Sets the nature of the clicked unit and of its subordinates (全部下级) or selected units. True
// when it was set: the window then reopens its unit list and hides the tool window.
bool RunSetUnitNature(ui::Form &form, const UnitNatureRequest &request);

// The two regenerations' questions: "要重新生成分析数据吗？", then the operation password in a box
// that starts empty. False when the operator says no, or cancels the box and `cancelStops`; else a
// cancelled box gives an empty password, which the run refuses.
bool AskToRegenerate(ui::Form &form, bool cancelStops, QString &password);

// Asks "要重新生成分析数据吗？", then the operation password (the prompt starts empty; cancel stops),
// regenerates the report sets of the date under the clicked unit and, asked
// "分析数据生成完成！是否自动进行节点汇总？", runs the level summary. True when the regeneration ran.
bool RunRegenerateReportSets(ui::Form &form, const QString &clickedUnit, const QString &reportDate,
                             const ProgressSink &progress = {});

// The level-by-level summary of the date; "数据汇总完成！" when done. True when it ran.
bool RunSumReportSetsByLevel(ui::Form &form, const QString &reportDate, const ProgressSink &progress = {});

}  // namespace quorin::financereports
