#pragma once
// TFrm_jtzj: the depreciation accrual dialog. "计提" accrues the period dtp_start..dtp_end (the start
// follows the latest accrued period and cannot be typed) and closes; the panel Pan_ls, offered
// while nothing has been accrued, builds the history up to dtp_lszj with "计提历史折旧"
// (logic/Accrual.h). Every unit the operator may see is accrued.

#include "ui/forms/Form.h"

class QLabel;
class QPushButton;
class QWidget;

namespace quorin::ui {
class DateInput;
}

namespace quorin::ledgers {

class TFrm_jtzj : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_jtzj(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DateInput *dtp_start = nullptr;
    ui::DateInput *dtp_end = nullptr;
    ui::DateInput *dtp_lszj = nullptr;
    QWidget *Pan_ls = nullptr;
    QLabel *Ani_searth = nullptr;   // shown while a run works
    QPushButton *BitBtn1 = nullptr;   // 计提
    QPushButton *BitBtn2 = nullptr;   // 取消
    QPushButton *BitBtn3 = nullptr;   // 计提历史折旧

    // The period and the history panel as the accruals so far leave them.
    void FormActivate();
    bool accrue();
    bool accrueHistory();
};

}  // namespace quorin::ledgers
