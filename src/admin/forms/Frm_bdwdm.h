#pragma once
// "默认单位设置": the units the operator may choose (the own unit and the unit library, without
// the operator's barred units); "确定" makes the chosen unit the session's default unit
// (CurUnitCode, CurUnitName and the unit filter the card commands wait for).

#include "ui/forms/Form.h"

class QListWidget;

namespace quorin::admin {

class Tfrm_bdwdm : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_bdwdm(const ui::FormContext &context, QWidget *parent = nullptr);

    // Makes the unit the chosen row; false when it is not offered.
    bool selectUnit(const QString &code);
    // "确定": sets the default unit and closes the form.
    bool okClick();

private:
    QListWidget *m_units = nullptr;
};

}  // namespace quorin::admin
