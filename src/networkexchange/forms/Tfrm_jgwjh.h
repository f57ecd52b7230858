#pragma once
// The provincial supervision platform exchange: a login with a unit's level code and the platform
// password, then the exchange of disposal declarations for the units checked in the tree, or the
// upload of the unit library. The user name stays as logged in until the next login.

#include <optional>

#include "networkexchange/logic/PlatformExchange.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace quorin::ui {
class UnitCheckTree;
}

namespace quorin::networkexchange {

class Tfrm_jgwjh : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_jgwjh(const ui::FormContext &context, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;   // what the exchange does
    QComboBox *U_ser_ip = nullptr;
    QLabel *Label3 = nullptr;   // "用  户  名：": a double click frees the user name
    QLineEdit *U_ser_userid = nullptr, *U_ser_pass = nullptr, *U_ser_dwname = nullptr;
    QLineEdit *U_ser_dwbm = nullptr, *U_ser_updwdm = nullptr;   // hidden: the platform's code and parent
    QPushButton *BitBtn1 = nullptr, *bit_updatehzfmb = nullptr, *bit_upserver = nullptr, *BitBtn3 = nullptr;
    ui::UnitCheckTree *Rz_hzfmb = nullptr;
    QSpinBox *Spin_tree = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void logIn();
    void exchange();
    void uploadUnitLibrary();
    void freeUserName();
    void setLoggedIn(bool loggedIn);
    PlatformClient client() const;

    std::optional<PlatformLogin> m_login;
};

}  // namespace quorin::networkexchange
