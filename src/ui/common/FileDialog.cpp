/*
 * Saving and opening share one routine, askFileName, and differ only in the accept mode passed to
 * it. The start folder comes from StartFolder, the dialog runs modally, and the chosen file's
 * folder goes to RememberFolder only after the dialog is accepted. A cancelled dialog therefore
 * changes neither the remembered folder nor the caller's filter text.
 */
#include "ui/common/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/settings/Settings.h"

namespace quorin::ui {

namespace {

QString foldersKey()
{
    return QString::fromLatin1(kProgramRegistryKey) + QStringLiteral("\\LastFolders");
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may report no documents location, or one that does not exist on disk, so both
    // are tested before the home folder is used.
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

QString askFileName(QWidget *parent, const FileDialogRequest &request, QFileDialog::AcceptMode mode,
                    QString *selectedFilter)
{
    const QString folder = StartFolder(request.kind, request.firstFolder);
    QFileDialog dialog(parent, request.title, folder, request.filters);
    // Qt's own dialog: a desktop's native one would not follow the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // AnyFile accepts a name that does not exist yet, which saving needs; ExistingFile accepts
    // only a file that is there.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // Only the name part is kept, so a suggestion of "a/b.xlsx" proposes b.xlsx in the start
    // folder and does not lead the dialog into another one.
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(QFileInfo(request.suggestedName).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString path = dialog.selectedFiles().constFirst();
    RememberFolder(request.kind, path);
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return path;
}

}  // namespace

QString StartFolder(const QString &kind, const QString &firstFolder)
{
    // With an empty kind the settings are not read. A remembered folder that is gone by now falls
    // through to firstFolder, then to the documents folder.
    const QString remembered = kind.isEmpty() ? QString() : ReadRegStr(foldersKey(), kind);
    if (!remembered.isEmpty() && QDir(remembered).exists())
        return remembered;
    if (!firstFolder.isEmpty() && QDir(firstFolder).exists())
        return firstFolder;
    return documentsFolder();
}

void RememberFolder(const QString &kind, const QString &filePath)
{
    if (!kind.isEmpty() && !filePath.isEmpty())
        WriteRegStr(foldersKey(), kind, QFileInfo(filePath).absolutePath());
}

QString AskSaveFileName(QWidget *parent, const FileDialogRequest &request, QString *selectedFilter)
{
    return askFileName(parent, request, QFileDialog::AcceptSave, selectedFilter);
}

QString AskOpenFileName(QWidget *parent, const FileDialogRequest &request, QString *selectedFilter)
{
    return askFileName(parent, request, QFileDialog::AcceptOpen, selectedFilter);
}

QString SavedFileText(const QString &path)
{
    return QStringLiteral("已保存到：") + QDir::toNativeSeparators(path);
}

}  // namespace quorin::ui
