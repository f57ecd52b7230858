#pragma once
// The unit-name form: the name printed on reports and the check box "在报表中启用单位名称".
//
// It also holds the command "启用单位代码" (button Btn_code with the edit for the code), which
// sets the unit code of every card and of the rows kept with the cards. Its controls are hidden;
// the administrator reveals them with Ctrl+Shift+D. Before stamping the form names what will be
// stamped and asks; afterwards it shows the rows changed per table.

#include "admin/logic/OwnUnit.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorin::admin {

class TFrm_department : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_department(const ui::FormContext &context, QWidget *parent = nullptr);

    // "保存": the name and the check box.
    bool save();
    // Ctrl+Shift+D: shows the code command to the administrator; false (nothing shown) for
    // anyone else.
    bool revealCodeCommand();
    bool codeCommandVisible() const;
    // "启用单位代码".
    bool Btn_codeClick();

private:
    DepartmentRecord m_record;
    QLineEdit *m_name = nullptr;
    QCheckBox *m_printName = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLineEdit *m_code = nullptr;
    QPushButton *m_codeButton = nullptr;
};

}  // namespace quorin::admin
