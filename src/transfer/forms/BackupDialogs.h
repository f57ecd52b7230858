#pragma once
// The backup engine's dialogs: the description of a new upload file and of a file about to be
// received (TfmBackupInfo), the password of a protected file (TfmPassword) and the database login
// (TfmDatabaseLogin). They live in a namespace of their own: the core's login dialog is also
// called TfmPassword.

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

#include "ui/preview/Frmmypreview.h"

class QLineEdit;
class QLabel;
class QPushButton;
class QTextEdit;

namespace quorin::transfer::dialogs {

// "备份信息": types the description a new file carries, or shows the description of a file.
class TfmBackupInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfmBackupInfo(QWidget *parent = nullptr);

    // An empty memo for the operator to type in; the text on "确定", else the empty text.
    QString EditBackupInfo();
    // Shows the description; true when the operator goes on ("确定").
    bool ViewBackupInfo(const QString &info);

    // Whether a printer is installed (the print button needs one), and the printer dialog:
    // replaced by tests.
    void setPrinterCheck(std::function<bool()> check);
    void setPrinterDialog(const ui::PrinterDialog &dialog) { m_printerDialog = dialog; }
    // "打印": the printer dialog, then the memo printed under the window's caption.
    void btPrintClick();
    void mmBackupInfoChange();

    QTextEdit *memo() const { return m_memo; }

private:
    QTextEdit *m_memo = nullptr;
    QPushButton *m_print = nullptr;
    QPushButton *m_ok = nullptr;
    std::function<bool()> m_hasPrinter;
    ui::PrinterDialog m_printerDialog;
};

// "请输入口令": the password of a protected file, shown as "*".
class TfmPassword : public QDialog {
    Q_OBJECT
public:
    explicit TfmPassword(QWidget *parent = nullptr);
    QString password() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_password = nullptr;
};

// Asks for a protected file's password; nothing when the operator cancels.
std::optional<QString> AskFilePassword(QWidget *parent);

// "登录数据库服务器": user name and password for a database server.
class TfmDatabaseLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfmDatabaseLogin(QWidget *parent = nullptr);
    void setDatabaseName(const QString &name);
    QString userName() const;
    QString password() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_database = nullptr;
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
};

// The message routines of the upload console: each puts the cursor back to the arrow first.
int ShowMessageBox(QWidget *owner, const QString &text, const QString &caption, int icon, int buttons);
void ShowInfo(QWidget *form, const QString &text);
void ShowError(QWidget *form, const QString &text);
// ShowError, then the command ends (throws Aborted).
[[noreturn]] void ShowErrorAndAbort(QWidget *form, const QString &text);

// Ends a command after its message was shown.
struct Aborted {};

}  // namespace quorin::transfer::dialogs
