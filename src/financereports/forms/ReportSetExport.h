#pragma once
// The spreadsheet export of the finance report window (its box "打印选项" with "导出" checked): the
// shown unit's set into the ministry's workbook at a file the clerk picks, or, with "全部单位", every
// unit's stored set into one folder the clerk picks, one workbook per unit. The window gathers the
// grids and options; these ask for the file or folder, call the logic and tell the clerk.

#include <QString>
#include <QStringList>
#include <functional>

#include "financereports/logic/ReportWorkbooks.h"

namespace quorin::ui {
class Form;
}

namespace quorin::financereports {

// "报表数据导出完成！"
QString WorkbookExportedText();
// "已导出 N 个单位的报表到文件夹：<folder>"
QString UnitWorkbooksExportedText(int count, const QString &folder);

// Asks for the file (the variant's workbook name suggested) and writes the set into it; false when
// the clerk cancels or the file cannot be written (the failure shown).
bool ExportReportSetWorkbook(ui::Form &window, const ReportSetExport &set, const WorkbookVariant &variant);
bool ExportReportSetWorkbookTo(ui::Form &window, const ReportSetExport &set, const WorkbookVariant &variant,
                               const QString &path);

// The print of the page showing (the box without "导出"): the workbook with only that grid's sheet
// filled, written as "临时.xlsx" in the program folder and opened in the spreadsheet program for its
// print preview (`open`: the desktop's spreadsheet program when not given). False when the file
// cannot be written or opened (the failure shown).
bool PrintReportSetWorkbook(ui::Form &window, const ReportSetExport &set, const WorkbookVariant &variant,
                            const QString &shownGrid, const std::function<bool(const QString &path)> &open = {});
QString PrintWorkbookPath();
// The print of any workbook of the finance forms the same way: `write` writes it at the path
// ("临时.xlsx" in the program folder) inside the window's run, then it is opened for its print
// preview (`open`: the desktop's spreadsheet program when not given). False when it cannot be
// written or opened (the failure shown).
bool PrintWorkbook(ui::Form &window, const std::function<void(const QString &path)> &write,
                   const std::function<bool(const QString &path)> &open = {});

// Asks for the folder and writes there the workbook of each unit (codes, a7) of the date, the
// appendix tables of `appendix` in each; says how many and which folder. False on cancel, a
// refusal or a file that cannot be written (what was written before it stays).
bool ExportUnitWorkbooks(ui::Form &window, const QStringList &units, const QString &reportDate,
                         const WorkbookVariant &variant, const ReportSetExport &appendix = {});
bool ExportUnitWorkbooksTo(ui::Form &window, const QStringList &units, const QString &reportDate,
                           const WorkbookVariant &variant, const QString &folder,
                           const ReportSetExport &appendix = {});

}  // namespace quorin::financereports
