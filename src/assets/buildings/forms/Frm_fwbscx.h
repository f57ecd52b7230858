#pragma once
// TFrm_fwbscx "房屋处置查询": the building disposals of the units the operator chooses (checked in
// the unit tree "单位名称", or the unit current in the unit list "树型结构" with the units below it),
// narrowed by the checked conditions; the totals on the status bar; the statutory detail table
// (previewed or printed), the write-off slips, and the undo of the current row's disposal. The
// logic is logic/DisposalQuery.

#include "assets/buildings/logic/DisposalQuery.h"
#include "assets/common/forms/DisposalQueryFormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace quorin::ui {
class DateInput;
class UnitCheckTree;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::buildings {

class TFrm_fwbscx : public assets::DisposalQueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_fwbscx(const ui::FormContext &context, QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    ui::UnitCheckTree *rz_hzfmb = nullptr;   // "单位名称"
    ui::UnitListPanel *units = nullptr;      // "树型结构" (temp_dw, DBGrid3)
    QCheckBox *ch_classify = nullptr;
    QLineEdit *classifyno = nullptr;
    QCheckBox *ch_code = nullptr;
    QLineEdit *code = nullptr;
    QCheckBox *ch_name = nullptr;
    QLineEdit *ename = nullptr;
    QCheckBox *ch_office = nullptr;
    QComboBox *account = nullptr;
    QCheckBox *ch_optiondate = nullptr;
    ui::DateInput *optiondate = nullptr;
    QCheckBox *ch_versoin = nullptr;
    QLineEdit *voucher = nullptr;
    QCheckBox *ch_cztype = nullptr;
    QComboBox *czfs = nullptr;
    QLabel *StB_sbgl = nullptr;

    bool query();              // "查  询"; "预览", "打印" and "恢复原状" are the base's
    bool previewSlips() { return previewWriteOffSlips(); }   // "打印核销单"

    // The unit list and the tree as the form shows them when it becomes active.
    void loadUnits();

private:
    void build();
    QWidget *buildConditions();
    DisposalConditions conditions() const;
};

}  // namespace quorin::buildings
