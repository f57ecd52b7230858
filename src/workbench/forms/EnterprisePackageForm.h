#pragma once
// Tfrm_qykbjk "与国资委企业财务快报软件接口": the covers and the first three sheets replaced by the
// package's dBASE tables. The package's folder is the setting shown in Edit1 ("浏览..." Button2
// picks it); "确    定" (Button1) keeps it and imports.

#include "ui/forms/Form.h"

class QLineEdit;
class QPushButton;

namespace quorin::workbench {

class Tfrm_qykbjk : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("与国资委企业财务快报软件接口"); }

    Tfrm_qykbjk(const ui::FormContext &context, QWidget *parent = nullptr);

    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;

    // True when every table was replaced.
    bool importPackage();
};

}  // namespace quorin::workbench
