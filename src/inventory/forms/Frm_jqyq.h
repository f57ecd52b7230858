#pragma once
// Tfrm_jqyq "财政部规范数据要求更新": the supplementary facts of the finance ministry's data norms
// for the vehicles, buildings and land of the unit current in the unit list, on three pages of
// editable grids; the remainders of area and value follow what is typed. Nothing is written back.

#include "ui/forms/Form.h"

class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace quorin::ui {
class UnitFigures;
class UnitListPanel;
}

namespace quorin::inventory {

class Tfrm_jqyq : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_jqyq(const ui::FormContext &context, QWidget *parent = nullptr);

    // "查询统计": fills the three grids from the cards of the current unit; true when it ran.
    bool query();

    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose rows show
    QLineEdit *GET_dwname = nullptr;
    QTabWidget *RzPageControl1 = nullptr;
    QTableWidget *adv_cl = nullptr;
    QTableWidget *adv_fw = nullptr;
    QTableWidget *adv_td = nullptr;

private:
    void recompute(QTableWidget *grid, int row);
};

}  // namespace quorin::inventory
