#pragma once
// TFrm_zcqc "固定资产清查统计": the inventory check of the unit chosen in the unit list as of the
// check date (logic/CheckTable.h): "统计" computes and stores it and shows it in the fixed grid,
// until another unit is highlighted;
// "预览" and "打印" print the unit's stored table "固定资产清查情况表", and do nothing when it has none.

#include "assets/common/forms/CheckTableForm.h"

namespace quorin::ui {
class DateInput;
class UnitFigures;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::inventory {

class TFrm_zcqc : public assets::CheckTableForm {
    Q_OBJECT
public:
    explicit TFrm_zcqc(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DateInput *startdate = nullptr;   // the check date
    ui::UnitListPanel *units = nullptr;   // "树型结构": temp_dw in DBGrid3, 上级 BitBtn20, 下级 BitBtn21
    ui::UnitFigures *figures = nullptr;   // the unit whose figures the grid shows

    bool compute() override;

protected:
    bool hasTable() const override { return true; }
    report::LaidOutDocument tableDocument() const override;
    void showEvent(QShowEvent *event) override;

private:
    bool m_opened = false;
};

}  // namespace quorin::inventory
