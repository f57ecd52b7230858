#pragma once
// Tfrm_sjxf "汇总版数据库修复": checks the class codes of a unit's equipment cards and disposals and
// copies each card's class codes onto its disposals and accessories.

#include "summary/logic/SummaryRepair.h"
#include "ui/forms/Form.h"

class QPushButton;
class QTableWidget;

namespace quorin::ui {
class UnitListPanel;
}

namespace quorin::summary {

class Tfrm_sjxf : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_sjxf(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitListPanel *units = nullptr;   // temp_dw, DBGrid3, "上级" and "下级"
    QTableWidget *AdvStringGrid1 = nullptr;
    QPushButton *Button5 = nullptr;   // "查  询"
    QPushButton *Button1 = nullptr;   // "整  理"
    QPushButton *Button2 = nullptr;   // "统  计"

    // "查  询": the faults of the current unit, one a row.
    bool listFaults();
    // "整  理" and "统  计": the repair of the current unit.
    bool repairUnit();
};

}  // namespace quorin::summary
