/*
 * Builds the modal dialogs for backup notes, the file password and the database login, together
 * with the message boxes. Each dialog is assembled in its constructor, run with exec and read
 * while the object still exists. Errors go through one chain: ShowErrorAndAbort shows the text by
 * way of ShowError and ShowMessageBox, then throws Aborted so that the steps after the call are
 * skipped.
 */
#include "transfer/forms/BackupDialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/commands/Prompt.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::transfer::dialogs {

TfmBackupInfo::TfmBackupInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmBackupInfo"));
    setWindowTitle(QStringLiteral("备份信息"));
    ui::SetTabOrderOnFirstShow(this);
    // This must be set before the constructor calls mmBackupInfoChange, which invokes it: calling
    // an empty std::function throws.
    m_hasPrinter = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    m_printerDialog = ui::StandardPrinterDialog();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("备份数据说明信息:"), this));
    m_memo = new QTextEdit(this);
    m_memo->setObjectName(QStringLiteral("mmBackupInfo"));
    m_memo->setAcceptRichText(true);
    m_memo->setLineWrapMode(QTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_memo, 1);

    auto *row = new QHBoxLayout;
    m_print = ui::NamedButton(QStringLiteral("btPrint"), QStringLiteral("打印"), this);
    m_ok = ui::NamedButton(QStringLiteral("btOk"), QStringLiteral("确定"), this);
    auto *cancel = ui::NamedButton(QStringLiteral("btCancel"), QStringLiteral("取消"), this);
    m_ok->setDefault(true);
    row->addWidget(m_print);
    row->addStretch(1);
    row->addWidget(m_ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_print, &QPushButton::clicked, this, &TfmBackupInfo::btPrintClick);
    connect(m_memo, &QTextEdit::textChanged, this, &TfmBackupInfo::mmBackupInfoChange);
    // No edit has happened yet, so the print button's first state is set by hand; with an empty
    // memo it starts disabled.
    mmBackupInfoChange();
    resize(480, 320);
}

// Applies the new check at once, since the button would otherwise keep its state until the next
// edit. The function passed must not be empty.
void TfmBackupInfo::setPrinterCheck(std::function<bool()> check)
{
    m_hasPrinter = std::move(check);
    mmBackupInfoChange();
}

void TfmBackupInfo::mmBackupInfoChange()
{
    // The printer check runs again on each text change, so a printer added while the dialog is
    // open is noticed at the next edit.
    m_print->setEnabled(m_hasPrinter() && !m_memo->toPlainText().isEmpty());
}

// Cancelling and accepting an empty note both return an empty string, so the result does not tell
// them apart.
QString TfmBackupInfo::EditBackupInfo()
{
    m_memo->clear();
    m_memo->setFocus();
    return exec() == QDialog::Accepted ? m_memo->toPlainText() : QString();
}

// Returns just how the dialog was closed; text typed into the memo meanwhile is not handed back.
bool TfmBackupInfo::ViewBackupInfo(const QString &info)
{
    m_memo->setPlainText(info);
    // With the focus on this button, Enter closes the view instead of adding a line to the memo.
    m_ok->setFocus();
    return exec() == QDialog::Accepted;
}

void TfmBackupInfo::btPrintClick()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    // A false result from the printer dialog ends the print without a message.
    if (!m_printerDialog(&printer, this, windowTitle()))
        return;
    m_memo->print(&printer);
    // ShowErrorAndAbort throws, so the completion message below is not reached after a printer
    // error.
    if (printer.printerState() == QPrinter::Error)
        ShowErrorAndAbort(this, QStringLiteral("打印失败!"));
    ShowInfo(this, QStringLiteral("打印完成!"));
}

TfmPassword::TfmPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPassword"));
    setWindowTitle(QStringLiteral("请输入口令"));
    ui::SetTabOrderOnFirstShow(this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("口令:"), m_password);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    const ui::DialogButtons buttons = ui::AddDialogButtons(this, layout, QStringLiteral("确定"), QStringLiteral("btOk"), QStringLiteral("btCancel"));
    buttons.accept->setDefault(true);
    connect(buttons.accept, &QPushButton::clicked, this, &QDialog::accept);
    resize(300, 110);
}

QString TfmPassword::password() const { return m_password->text(); }

// The focus is set at each showing, so the password can be typed straight away.
void TfmPassword::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_password->setFocus();
}

// Cancelling gives nullopt, while accepting an empty field gives an empty string, so callers can
// tell no answer from a blank password.
std::optional<QString> AskFilePassword(QWidget *parent)
{
    TfmPassword dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.password();
}

TfmDatabaseLogin::TfmDatabaseLogin(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDatabaseLogin"));
    setWindowTitle(QStringLiteral("登录数据库服务器"));
    ui::SetTabOrderOnFirstShow(this);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("数据库:"), this));
    // This text stands until setDatabaseName replaces it.
    m_database = new QLabel(QStringLiteral("数据名"), this);
    m_database->setObjectName(QStringLiteral("lbDatabaseName"));
    top->addWidget(m_database, 1);
    layout->addLayout(top);
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("edUserName"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户名:"), m_user);
    form->addRow(QStringLiteral("口令:"), m_password);
    layout->addLayout(form);
    const ui::DialogButtons buttons = ui::AddDialogButtons(this, layout, QStringLiteral("确定"), QStringLiteral("btOk"), QStringLiteral("btCancel"));
    buttons.accept->setDefault(true);
    connect(buttons.accept, &QPushButton::clicked, this, &QDialog::accept);
    resize(320, 150);
}

void TfmDatabaseLogin::setDatabaseName(const QString &name) { m_database->setText(name); }
QString TfmDatabaseLogin::userName() const { return m_user->text(); }
QString TfmDatabaseLogin::password() const { return m_password->text(); }

// The fields are cleared on showing, not on closing: userName and password can still be read after
// exec returns, and the next showing starts blank. Anything filled in before the dialog is shown
// is lost.
void TfmDatabaseLogin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_user->clear();
    m_password->clear();
    m_user->setFocus();
}

// icon and buttons carry QMessageBox enum values as plain integers, with several buttons combined
// by "|". The result is the value of the button chosen.
int ShowMessageBox(QWidget *owner, const QString &text, const QString &caption, int icon, int buttons)
{
    // Override cursors form a stack, so one restore could leave a busy cursor over the box. The
    // loop empties the stack, and the cursors are not put back afterwards.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QMessageBox box(QMessageBox::Icon(icon), caption, text, QMessageBox::StandardButtons(buttons), owner);
    // button() returns null for a button that was not requested, so each caption is set only where
    // its button exists.
    if (QAbstractButton *b = box.button(QMessageBox::Ok))
        b->setText(QStringLiteral("确定"));
    if (QAbstractButton *b = box.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("取消"));
    if (QAbstractButton *b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("是"));
    if (QAbstractButton *b = box.button(QMessageBox::No))
        b->setText(QStringLiteral("否"));
    return box.exec();
}

// Without a form the box has no owner and an empty caption; ShowError treats null the same way.
void ShowInfo(QWidget *form, const QString &text)
{
    ShowMessageBox(form, text, form ? form->windowTitle() : QString(), QMessageBox::Information, QMessageBox::Ok);
}

void ShowError(QWidget *form, const QString &text)
{
    ShowMessageBox(form, text, form ? form->windowTitle() : QString(), QMessageBox::Critical, QMessageBox::Ok);
}

void ShowErrorAndAbort(QWidget *form, const QString &text)
{
    // The box is modal, so the exception is thrown only after the user has closed it.
    ShowError(form, text);
    throw Aborted{};
}

}  // namespace quorin::transfer::dialogs

#include "moc_BackupDialogs.cpp"
