#pragma once
// TFrm_sgdr "将资产数据从本年度数据库导入到往年数据库": copies the ticked groups of asset cards and
// disposals of one unit, or of every unit, into the past-years database.

#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace quorin::ui {
class DateInput;
}

namespace quorin::transfer {

class ProgressPanel;

class TFrm_sgdr : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_sgdr(const ui::FormContext &context, QWidget *parent = nullptr);

    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr;
    QCheckBox *CheckBox6 = nullptr;   // "全部导入"
    QComboBox *cboffice = nullptr;
    ui::DateInput *DateTimePicker1 = nullptr, *DateTimePicker2 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    ProgressPanel *Panel1 = nullptr;

    // "导入（&I）": true when the copy ran.
    bool importCopy();
    void refreshUnits();
};

}  // namespace quorin::transfer
