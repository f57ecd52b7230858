#pragma once
// The file dialogs of the program: Qt's own dialog (so it speaks Chinese with Qt's translations),
// opened in the folder last used for the same kind of file, else in the user's documents folder,
// never in the program's working folder. The folder of a chosen file is remembered for its kind
// in the per-user settings (the registry stand-in).

#include <QString>

class QWidget;

namespace quorin::ui {

// The kinds of file whose folders are remembered apart.
namespace FileKind {
inline const QString Spreadsheet = QStringLiteral("xlsx");   // spreadsheets written by exports
inline const QString Report = QStringLiteral("report");      // reports saved from the preview (.qrp, .txt, .pdf)
inline const QString Database = QStringLiteral("database");  // embedded database files
inline const QString Picture = QStringLiteral("picture");    // pictures stored with cards
inline const QString VerificationData = QStringLiteral("清产核资数据");   // asset-verification packages' text files
}  // namespace FileKind

struct FileDialogRequest {
    QString kind = {};            // a FileKind
    QString title = {};
    QString filters = {};         // "Excel 文件 (*.xlsx);;..."
    QString suggestedName = {};   // a save dialog's proposed file name
    QString firstFolder = {};     // where to start while no folder of the kind is remembered; empty: documents
    // A save dialog's suffix for a name typed without one ("xlsx"), added before the dialog asks
    // whether to replace a file of that name.
    QString defaultSuffix = {};
    // Whether a save dialog asks before a file of the chosen name is replaced; false for a command
    // that asks its own question.
    bool confirmOverwrite = true;
};

// The folder a dialog for the kind starts in.
QString StartFolder(const QString &kind, const QString &firstFolder = {});
// Remembers the folder of the file for its kind.
void RememberFolder(const QString &kind, const QString &filePath);

// Asks for a file to write / to read. Empty when the operator cancels. selectedFilter, when given,
// preselects a filter and receives the one chosen.
QString AskSaveFileName(QWidget *parent, const FileDialogRequest &request, QString *selectedFilter = nullptr);
QString AskOpenFileName(QWidget *parent, const FileDialogRequest &request, QString *selectedFilter = nullptr);

// The confirmation of a written file: "已保存到：<path>".
QString SavedFileText(const QString &path);

}  // namespace quorin::ui
