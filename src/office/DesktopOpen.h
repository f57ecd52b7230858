#pragma once
// Opens a file the program wrote (an exported workbook, a filled document, a PDF) with the
// desktop's program for it. `ExcelProgID` "ET.Application" asks for WPS Office: its
// spreadsheet program ("et", else "wps") is used when it is on the PATH; otherwise, and for
// every other setting, the desktop's default handler (xdg-open) opens the file.
//
// Only document and picture files are ever opened, and only by those fixed programs: an
// executable, a script or a file of unknown kind is never started.

#include <QString>
#include <QStringList>

namespace quorin::office {

struct DesktopCommand {
    QString program;        // empty when no opener is on the PATH (Qt's desktop services are asked)
    QStringList arguments;  // the file; empty when the file was refused
};

// The command that would open the file; searchPaths replaces $PATH when given (tests).
DesktopCommand desktopCommandFor(const QString &path, const QString &excelProgId, const QStringList &searchPaths = {});
// Starts it, detached. False when the file was refused or nothing could be started.
bool openWithDesktop(const QString &path, const QString &excelProgId);

}  // namespace quorin::office
