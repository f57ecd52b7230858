#pragma once
// The login dialog: the operator is chosen from table users and types the password. A wrong
// password says "密码错误，请重新输入！" and the dialog stays open for another try; the right one
// sets up the session (LoginOperator) and accepts. Cancel rejects (the program then ends).

#include <QDialog>

#include "core/db/Database.h"

class QComboBox;
class QLineEdit;

namespace quorin {
struct Session;
}

namespace quorin::ui {

class TfmPassword : public QDialog {
    Q_OBJECT
public:
    TfmPassword(const db::Database &db, Session &session, QWidget *parent = nullptr);
    // What "确定" does; true when the operator is logged in.
    bool tryLogin();

private:
    const db::Database &m_db;
    Session &m_session;
    QComboBox *m_user = nullptr;
    QLineEdit *m_password = nullptr;
};

}  // namespace quorin::ui
