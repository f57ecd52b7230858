#pragma once
// The main window's commands on the scan attachment packages (ScanPackages.h), with no form of
// their own: each asks what it asks the operator, runs its logic call and tells the result, its
// progress in the notice for as long as it runs.

#include "ui/forms/FormContext.h"

class QWidget;

namespace quorin::financereports {

// "扫描件上报": refused before any dialog when the cover is wrong; offers the save dialog with the
// proposed name (Cancel ends); asks "文件已存在，是否覆盖原有文件？" for an existing file ("否"
// ends, the file untouched); packs the report year's scans, naming each lost picture in a notice of
// its own, then says "图片扫描件上报完成！". True when the package was written.
bool SendScanPackage(const ui::FormContext &context, QWidget *parent);

// "年报附件接收", "扫描件接收": offers the open dialog (Cancel ends), unpacks the package's pictures
// into the report year's scan folder and says "产权图片接收完成！"; a damaged package or a wrong
// password is told with the file's name. True when the pictures were taken.
bool ReceiveScanPackageCommand(const ui::FormContext &context, QWidget *parent);

}  // namespace quorin::financereports
