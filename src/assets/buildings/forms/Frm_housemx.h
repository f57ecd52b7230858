#pragma once
// TFrm_housemx "建筑物财产帐": the building property ledger (logic/PropertyLedger.h) in one of four
// modes (房屋, 室外构筑物, 房屋扩建, 所有房屋) for a period, optionally of one second-level
// department; the list ends in its totals row, the status bar shows the count and sums. The list
// prints through the grid printing, its columns are chosen and saved as the layout "房屋财产账".

#include <QList>

#include "assets/common/forms/QueryFormBase.h"
#include "core/data/ScratchRuns.h"

class QCheckBox;
class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLabel;
class QListWidget;
class QRadioButton;
class QWidget;

namespace quorin::buildings {

class TFrm_housemx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_housemx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_housemx() override;

    QRadioButton *RadioButton1 = nullptr;   // 房屋
    QRadioButton *RadioButton2 = nullptr;   // 室外构筑物
    QRadioButton *RadioButton3 = nullptr;   // 房屋扩建
    QRadioButton *RadioButton4 = nullptr;   // 所有房屋
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QCheckBox *cb_office2 = nullptr;
    QComboBox *officeno = nullptr;
    QWidget *Panel4 = nullptr;              // the column settings
    QListWidget *CheckListBox1 = nullptr;
    QLabel *StB_fwmx = nullptr;
    QList<QCheckBox *> columnBoxes;         // cb1 ... cb18, out of view

    // "统计(&T)", "预览(&V)", "设置(&S)", "保存设置", "取消".
    bool computeStatistics();
    bool previewReport();
    void showColumnSettings();
    bool saveColumnSettings();
    void cancelColumnSettings();

private:
    // the ledger shown and the print flags, both the form's own and dropped when it closes
    ScratchRun m_ledger;
    ScratchRun m_flags;

    void build();
    void columnBoxClicked(int index, bool checked);
};

}  // namespace quorin::buildings
