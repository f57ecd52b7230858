/*
 * Shows which operation password is in use and lets it be replaced or reset. showSetting reads the
 * stored setting afresh at opening and after each successful change, so the label and the reset
 * button follow what is stored, not what was typed. Both changes go through run, and its false
 * result ends the step before anything on the form is touched or success is reported.
 */
#include "financereports/forms/Tfrm_czmmsz.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "financereports/logic/OperationPassword.h"
#include "ui/forms/Widgets.h"

namespace quorin::financereports {

using namespace Qt::StringLiterals;

Tfrm_czmmsz::Tfrm_czmmsz(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_czmmsz"_s);
    setWindowTitle(u"操作权限密码设置"_s);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(u"财政报表“重新生成分析数据”前询问的操作权限密码。"_s, this));
    lbState = new QLabel(this);
    lbState->setObjectName(u"lbState"_s);
    layout->addWidget(lbState);
    auto *form = new QFormLayout;
    edNew = ui::NamedLineEdit("edNew", this);
    edAgain = ui::NamedLineEdit("edAgain", this);
    for (QLineEdit *edit : {edNew, edAgain})
        edit->setEchoMode(QLineEdit::Password);
    form->addRow(u"新密码："_s, edNew);
    form->addRow(u"再输一遍："_s, edAgain);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    btnSave = ui::CommandButton(u"btnSave"_s, u"保  存"_s, this);
    btnDefault = ui::CommandButton(u"btnDefault"_s, u"恢复默认密码"_s, this);
    auto *exit = ui::CommandButton(u"btnExit"_s, u"退  出"_s, this);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnDefault);
    buttons->addWidget(exit);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, &Tfrm_czmmsz::savePassword);
    connect(btnDefault, &QPushButton::clicked, this, &Tfrm_czmmsz::restoreDefault);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    // Enter in the first box only moves on to the second; Enter there saves, the same step as the
    // button.
    connect(edNew, &QLineEdit::returnPressed, edAgain, [this] { edAgain->setFocus(); });
    connect(edAgain, &QLineEdit::returnPressed, this, &Tfrm_czmmsz::savePassword);
    showSetting();
}

void Tfrm_czmmsz::showSetting()
{
    const OperationPasswordSetting setting = ReadOperationPasswordSetting();
    lbState->setText(u"现用密码：%1\n保存位置：%2（只保存密码的摘要）"_s.arg(
        setting.ownPassword ? u"系统管理员设置的密码"_s : u"系统默认密码"_s, setting.place));
    // With the default in use there is nothing to reset, so the button is off until an own
    // password is stored.
    btnDefault->setEnabled(setting.ownPassword);
}

bool Tfrm_czmmsz::savePassword()
{
    const QString typed = edNew->text();
    const QString again = edAgain->text();
    // Both entries are handed over as typed, untrimmed; the form does not compare them itself. On
    // failure they stay in the boxes for another try.
    if (!run([&] { SetOperationPassword(session(), typed, again); }))
        return false;
    edNew->clear();
    edAgain->clear();
    typedDataSaved();
    showSetting();
    inform(u"操作权限密码已保存。"_s);
    return true;
}

bool Tfrm_czmmsz::restoreDefault()
{
    // The question comes before anything is changed. Text already typed in the two password boxes
    // is left there.
    if (!confirm(ui::Question::Change, u"恢复系统默认的操作权限密码吗？"_s))
        return false;
    if (!run([&] { ResetOperationPassword(session()); }))
        return false;
    showSetting();
    inform(u"已恢复系统默认的操作权限密码。"_s);
    return true;
}

}  // namespace quorin::financereports

#include "moc_Tfrm_czmmsz.cpp"
