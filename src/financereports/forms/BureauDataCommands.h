#pragma once
// The finance report window's commands on the bureau's data, for its buttons and menu items:
// each asks what the command asks the operator, runs its one logic call on the window's database
// and the operator's visible units, and tells the result. The window passes what it shows (the
// unit subset, the report date, the class boxes) and the sink of its progress panel; without a
// sink the progress goes to the "统计中..." notice.

#include <QString>

#include "financereports/forms/RunProgressShown.h"
#include "financereports/logic/BureauReportSet.h"


namespace quorin::ui {
class Form;
}

namespace quorin::financereports {

// "以管理局数据为基础" (under "逐级生成财政报表（13张）"): asks "要重新生成分析数据吗？", then
// the operation password in a box that starts empty, and regenerates the subset's units, showing
// "正在生成分析数据n/m" after each; names the units that failed. True when it ran and the operator answers the
// closing question "分析数据生成完成！是否自动进行节点汇总？" with yes: the window then runs the
// level-by-level summary. The request's password is the one typed here.
bool RegenerateFromBureauDataCommand(ui::Form &form, BureauRegeneration request, const ProgressSink &progress = {});

// "提取管理局分析数" (page "国资年报分析报告"): asks FetchBureauAnalysisQuestion(), takes over the
// bureau's analysis of the report date's year under "正在提取决算分析数据~~~~" and says
// "数据生成完成！". True when it ran (the
// window then loads the shown unit's analysis reports again).
bool FetchBureauAnalysisCommand(ui::Form &form, const QString &reportDate, const ProgressSink &progress = {});

}  // namespace quorin::financereports
