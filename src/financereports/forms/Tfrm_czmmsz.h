#pragma once
// "操作权限密码设置": the administrator sees whether the finance report set's operation password is
// the default one or his own, and where it is kept, and sets a new one (typed twice) or goes back to
// the default. Other operators see the form closed to them.

#include "ui/forms/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quorin::financereports {

class Tfrm_czmmsz : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_czmmsz(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("操作权限密码设置"); }

    QLabel *lbState = nullptr;
    QLineEdit *edNew = nullptr;
    QLineEdit *edAgain = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnDefault = nullptr;

    bool savePassword();
    bool restoreDefault();

private:
    void showSetting();
};

}  // namespace quorin::financereports
