#pragma once
// The tool window "快报汇总" (ToolWindow973) of the quick-report workbench and its two toolbar
// commands. "数据汇总" shows the window; in it the operator picks the summary unit (a click in the
// workbench's unit list puts its code, "&" and name into 汇总单位名称 until the operator types
// there), the year and the quarter, and "汇   总" replaces the unit's rows of that quarter by the
// sums of its direct subordinates'. "数据接收" opens the upload console in its quick-report mode.

#include "ui/forms/Form.h"

class QComboBox;
class QPushButton;

namespace quorin::workbench {

class QuickReportSummaryWindow : public ui::Form {
    Q_OBJECT
public:
    explicit QuickReportSummaryWindow(const ui::FormContext &context, QWidget *parent = nullptr);

    QComboBox *hzdwname = nullptr;
    QComboBox *HZND = nullptr;
    QComboBox *HZJD = nullptr;
    QPushButton *BitBtn4 = nullptr;   // "汇   总"
    QPushButton *BitBtn8 = nullptr;   // "退  出"

    // A click in the workbench's unit list: the unit box follows it until the operator types there.
    void followUnit(const QString &a7, const QString &a1);
    // "汇   总": true when the summary was written.
    bool summarise();
    // "退  出"
    void closeWindow() { hide(); }

private:
    bool m_typed = false;
    bool m_following = false;
};

// "数据接收" (ToolButton2): the upload console in its quick-report receiving mode; true when it ran.
bool ReceiveQuickReports(const ui::Form &workbench);

}  // namespace quorin::workbench
