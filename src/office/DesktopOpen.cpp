/*
 * Decides how a finished document is opened and then launches it. desktopCommandFor only works out
 * the command, and openWithDesktop acts on it, so the choice can be examined without starting a
 * program. The two members of the command are tested separately: no arguments means the file was
 * refused, while arguments without a program lead to Qt's own desktop services.
 */
#include "office/DesktopOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "core/util/Process.h"

namespace quorin::office {

namespace {

const QStringList &spreadsheetSuffixes()
{
    static const QStringList s{QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("csv")};
    return s;
}

// What the program writes and opens for the user; anything else is refused.
bool isOpenableDocument(const QFileInfo &info)
{
    static const QStringList documents{QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("csv"),
                                       QStringLiteral("docx"), QStringLiteral("doc"), QStringLiteral("pdf"),
                                       QStringLiteral("txt"), QStringLiteral("png"), QStringLiteral("jpg"),
                                       QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("gif"),
                                       QStringLiteral("chm"), QStringLiteral("wps"), QStringLiteral("tif")};
    // The suffix is what follows the last dot, so "a.pdf.sh" counts as "sh" and is refused, while
    // "A.PDF" passes. A listed suffix is not enough by itself: a folder or a file with its execute
    // permission set fails too.
    return info.isFile() && !info.isExecutable() && documents.contains(info.suffix().toLower());
}

}  // namespace

DesktopCommand desktopCommandFor(const QString &path, const QString &excelProgId, const QStringList &searchPaths)
{
    const QFileInfo info(path);
    if (!isOpenableDocument(info))
        return {};
    const QString file = info.absoluteFilePath();
    // Both conditions must hold: with the same setting, a .docx still goes to xdg-open below.
    if (excelProgId.compare(QStringLiteral("ET.Application"), Qt::CaseInsensitive) == 0
        && spreadsheetSuffixes().contains(info.suffix().toLower())) {
        for (const QString &wps : {QStringLiteral("et"), QStringLiteral("wps")}) {
            const QString program = QStandardPaths::findExecutable(wps, searchPaths);
            if (!program.isEmpty())
                return {program, {file}};
        }
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"), searchPaths);
    return {opener, {file}};
}

bool openWithDesktop(const QString &path, const QString &excelProgId)
{
    const DesktopCommand command = desktopCommandFor(path, excelProgId);
    if (!command.arguments.isEmpty() && !command.program.isEmpty())
        return StartProgram(command.program, command.arguments, AtExit::KeepRunning);
    if (!command.arguments.isEmpty())   // no xdg-open: let Qt find the desktop's handler
        return QDesktopServices::openUrl(QUrl::fromLocalFile(command.arguments.first()));
    return false;
}

}  // namespace quorin::office
