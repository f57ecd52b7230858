#pragma once
// The finance server settings ("服务器"): address, user name and password of the server's web
// application. Address and user name are kept in qmr.ini; the password only for the session.

#include <QDialog>

#include "financeexchange/logic/FinanceServer.h"

class QLineEdit;

namespace quorin::financeexchange {

class ServerSettingsDialog : public QDialog {
    Q_OBJECT
public:
    ServerSettingsDialog(const FinanceServerSettings &settings, QWidget *parent = nullptr);

    // The values as typed.
    FinanceServerSettings settings() const;

    QLineEdit *jq_url = nullptr;
    QLineEdit *jq_username = nullptr;
    QLineEdit *jq_password = nullptr;
};

}  // namespace quorin::financeexchange
