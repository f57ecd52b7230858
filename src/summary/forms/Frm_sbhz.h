#pragma once
// Tfrm_sbhz "主管部门汇总": writes the unit library's names and parent codes into the received
// tables marked for the summary, unit by unit.

#include "ui/forms/Form.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::summary {

class Tfrm_sbhz : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_sbhz(const ui::FormContext &context, QWidget *parent = nullptr);

    QLabel *dwname = nullptr;      // the unit being processed
    QLabel *classname = nullptr;   // the table being processed
    ui::DataGrid *DBGrid1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr, *ProgressBar2 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

    // "汇   总": true when the run succeeded.
    bool summarise();

private:
    ui::SqlGridModel *m_model = nullptr;
    void openLibrary();
};

}  // namespace quorin::summary
