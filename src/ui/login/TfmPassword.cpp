/*
 * Builds the login dialog and runs the login attempt. The constructor fills the operator list from
 * the database and ties the accept button to tryLogin, which checks the choice, passes the
 * password to LoginOperator and closes the dialog only on success. Each failure shows a message
 * and leaves the dialog open.
 */
#include "ui/login/TfmPassword.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/commands/Prompt.h"
#include "core/data/Login.h"
#include "ui/forms/TabOrder.h"
#include "ui/forms/Widgets.h"

namespace quorin::ui {

// Both references are kept as members, so the database and the session must outlive the dialog.
TfmPassword::TfmPassword(const db::Database &db, Session &session, QWidget *parent)
    : QDialog(parent), m_db(db), m_session(session)
{
    setObjectName(QStringLiteral("fmPassword"));
    setWindowTitle(QStringLiteral("系统登录"));
    SetTabOrderOnFirstShow(this);
    auto *title = new QLabel(QStringLiteral("资产管理系统"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);

    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cbUser"));
    // The shown text joins id and name, while the bare id is stored as item data for tryLogin to
    // read back.
    for (const OperatorEntry &op : ListOperators(db))
        m_user->addItem(op.userId + QLatin1Char(' ') + op.displayName, op.userId);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("edPassword"));
    m_password->setEchoMode(QLineEdit::Password);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("操作员："), m_user);
    form->addRow(QStringLiteral("密  码："), m_password);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    const DialogButtons buttons = AddDialogButtons(this, layout, QStringLiteral("确定"), QStringLiteral("btnOk"));
    buttons.accept->setDefault(true);
    connect(buttons.accept, &QPushButton::clicked, this, &TfmPassword::tryLogin);
    m_password->setFocus();
    resize(360, 180);
}

bool TfmPassword::tryLogin()
{
    const QString userId = m_user->currentData().toString();
    // Also the case when the list has no operators, since currentData() is then invalid and
    // converts to an empty string.
    if (userId.isEmpty()) {
        Inform(this, QStringLiteral("请选择操作员！"));
        return false;
    }
    try {
        if (!LoginOperator(m_db, m_session, userId, m_password->text())) {
            Inform(this, QStringLiteral("密码错误，请重新输入！"));
            m_password->clear();
            m_password->setFocus();
            return false;
        }
    } catch (const db::DbError &e) {
        // A database error says nothing about the password, so the typed text is kept for another
        // try.
        ShowError(this, e.message());
        return false;
    }
    accept();
    return true;
}

}  // namespace quorin::ui

#include "moc_TfmPassword.cpp"
