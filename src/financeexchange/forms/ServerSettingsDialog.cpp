/*
 * Builds a dialog with three fields filled from the given server settings and gives the edited
 * values back on request. It stores nothing itself: the caller opens it, checks that it was
 * accepted and then reads the values.
 */
#include "financeexchange/forms/ServerSettingsDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

ServerSettingsDialog::ServerSettingsDialog(const FinanceServerSettings &settings, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"Group_jqxx"_s);
    setWindowTitle(u"服务器"_s);
    auto *outer = new QVBoxLayout(this);
    auto *fields = new QFormLayout;
    jq_url = ui::NamedLineEdit("jq_url", this);
    jq_url->setText(settings.url);
    jq_url->setMinimumWidth(320);
    jq_username = ui::NamedLineEdit("jq_username", this);
    jq_username->setText(settings.user);
    jq_password = ui::NamedLineEdit("jq_password", this);
    // Masks the password on screen only; the field's text, and so the returned settings, hold it
    // in plain form.
    jq_password->setEchoMode(QLineEdit::Password);
    jq_password->setText(settings.password);
    fields->addRow(named(new QLabel(u"服务器地址："_s, this), u"Label7"_s), jq_url);
    fields->addRow(named(new QLabel(u"用户名："_s, this), u"Label8"_s), jq_username);
    fields->addRow(named(new QLabel(u"密    码："_s, this), u"Label9"_s), jq_password);
    outer->addLayout(fields);
    const ui::DialogButtons buttons = ui::AddDialogButtons(this, outer, u"保存设置"_s, u"BitBtn1"_s, u"BitBtn2"_s,
                                                           u"取   消"_s);
    // The button's caption speaks of saving, but it only closes the dialog as accepted.
    connect(buttons.accept, &QPushButton::clicked, this, &QDialog::accept);
    ui::SetTabOrderOnFirstShow(this);
}

FinanceServerSettings ServerSettingsDialog::settings() const
{
    // The values follow the field order of the settings structure: address, user, password. The
    // password is not trimmed, because a blank at either end may belong to it: " ab " stays four
    // characters long, while a user name typed that way becomes "ab".
    return {jq_url->text().trimmed(), jq_username->text().trimmed(), jq_password->text()};
}

}  // namespace quorin::financeexchange

#include "moc_ServerSettingsDialog.cpp"
