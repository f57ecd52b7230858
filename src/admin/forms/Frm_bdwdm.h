#pragma once
// "默认单位设置": the units the operator may choose (the own unit and the unit library, without
// the operator's barred units); "确定" makes the chosen unit the session's default unit
// (CurUnitCode, CurUnitName and the unit filter the card commands wait for).

#include <QDialog>

#include "admin/forms/FormPrompts.h"
#include "core/db/Database.h"

class QListWidget;

namespace quorin {
struct Session;
}

namespace quorin::admin {

class Tfrm_bdwdm : public QDialog {
    Q_OBJECT
public:
    Tfrm_bdwdm(const db::Database &db, Session &session, QWidget *parent = nullptr);

    FormPrompts prompts;

    // Makes the unit the chosen row; false when it is not offered.
    bool selectUnit(const QString &code);
    // "确定": sets the default unit and closes the form.
    bool okClick();

private:
    const db::Database &m_db;
    Session &m_session;
    QListWidget *m_units = nullptr;
};

}  // namespace quorin::admin
