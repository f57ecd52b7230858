#pragma once
// "数据初始化": empties the unit's asset data to start the books again, either every row or,
// with the check box, only the rows of one second-level department (code list "二级部门").
// BitBtn5 names what will go and asks; while the deletion runs the form shows "统计中...";
// afterwards it lists the rows deleted per table (and the tables a department run left alone).

#include <QList>

#include "admin/logic/DataInit.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace quorin::admin {

class TFrm_ini : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_ini(const ui::FormContext &context, QWidget *parent = nullptr);

    // Turns the department option on (with the department's name) or off (empty name).
    void chooseDepartment(const QString &name);
    // The start button: true when the initialisation ran.
    bool initialiseData();
    // The steps of the last run.
    QList<DataInitStep> lastSteps() const { return m_steps; }

private:
    QCheckBox *m_oneDepartment = nullptr;
    QComboBox *m_department = nullptr;
    QLabel *m_notice = nullptr;
    QTableWidget *m_result = nullptr;
    QList<DataInitStep> m_steps;

    void showResult();
};

}  // namespace quorin::admin
