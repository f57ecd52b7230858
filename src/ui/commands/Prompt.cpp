/*
 * Shows the program's modal notices, yes/no questions and one-line text input with button texts
 * set here instead of Qt's own. Inform and ShowError differ only in icon and title and share
 * notice, while Confirm and AskText build their own dialogs and hand back the operator's answer.
 */
#include "ui/commands/Prompt.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/db/Failures.h"

namespace quorin::ui {

namespace {
void notice(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    // a failure's detail (the engine's or driver's own text) waits behind the box's details button
    const auto [sentence, detail] = db::splitFailureText(text);
    // NoButton keeps Qt from adding a standard button, so the one added below is the only answer.
    QMessageBox box(icon, title, sentence, QMessageBox::NoButton, parent);
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
}
}  // namespace

void Inform(QWidget *parent, const QString &text)
{
    notice(parent, QMessageBox::Information, QStringLiteral("提示"), text);
}

void ShowError(QWidget *parent, const QString &text)
{
    notice(parent, QMessageBox::Critical, QStringLiteral("错误"), text);
}

bool Confirm(QWidget *parent, Question kind, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
    // Enter answers "是" for Change and "否" for Remove, so a hasty key press does not delete data.
    box.setDefaultButton(kind == Question::Change ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    // Closing the box by its title bar counts as the escape button and so gives false.
    return box.clickedButton() == yes;
}

bool AskText(QWidget *parent, const QString &title, const QString &prompt, QString &text, TextEcho echo)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(echo == TextEcho::Hidden ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(text);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written only after "确定"; an empty line is accepted too, so callers must check for it.
    text = dialog.textValue();
    return true;
}

}  // namespace quorin::ui
