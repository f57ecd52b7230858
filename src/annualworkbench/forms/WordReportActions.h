#pragma once
// The commands of the workbench's "资产报告" menu: the annual asset report (N20 "年度资产报告") and
// the rectification report on market transactions (N22 "进场交易整改报告"), written as Word
// documents from the figures the window shows and opened with the desktop's program.

#include <QImage>
#include <QList>
#include <functional>

#include "annualworkbench/forms/WorkbenchHost.h"
#include "annualworkbench/logic/WordReports.h"

namespace quorin::annualworkbench {

// The menu's commands, their place "资产报告".
QList<WorkbenchAction> WordReportActions();

// What the reports read of the window: the texts its sheets show, the unit list of the first
// page (DBG_hzfmb) and the shown unit's parent by name.
ReportFigures ShownReportFigures(WorkbenchHost &host);

// A report's chart drawn off screen with the program's chart wrapper.
QImage ReportChartPicture(const ReportChart &chart);

// Opens a written report; false when nothing could open it. The program's opener starts the
// desktop's program for the file; a test puts its own in.
std::function<bool(const QString &path)> &ReportOpener();

}  // namespace quorin::annualworkbench
