#pragma once
// TFrm_fitmx "家具财产账": the live furniture cards of the unit current in the unit list whose unit
// price reaches the furniture threshold (logic/FurnitureLists.h), optionally of one keeper and a
// registration period, in one of four orders, the total row last and the totals in the status
// bar; printed through the grid printing, exported as a spreadsheet, its columns chosen and kept
// as the layout "家具财产账".

#include "assets/common/forms/QueryFormBase.h"
#include "core/data/ScratchRuns.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace quorin::ui {
class DateInput;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::furniture {

class TFrm_fitmx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_fitmx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_fitmx() override;

    static QString layoutName() { return QStringLiteral("家具财产账"); }

    ui::UnitListPanel *units = nullptr;         // "树形显示"
    ui::DateInput *DateTimePicker1 = nullptr;   // "从："
    ui::DateInput *DateTimePicker2 = nullptr;   // "到："
    QCheckBox *CheckBox1 = nullptr;             // "按登记时间"
    QCheckBox *CheckBox2 = nullptr;             // "按保管人"
    QComboBox *ComboBox1 = nullptr;             // the keepers
    QRadioButton *RadioButton1 = nullptr;       // "按分类号排序"
    QRadioButton *RadioButton2 = nullptr;       // "按编号排序"
    QRadioButton *RadioButton3 = nullptr;       // "按部门排序"
    QRadioButton *RadioButton4 = nullptr;       // "按启用时间"
    QGroupBox *pnlFields = nullptr;             // " 打印字段"
    QListWidget *chkFields = nullptr;
    QLabel *StatusBar1 = nullptr;

    // "统计(&T)": true when the list shows the ledger.
    bool runLedger();
    // "预览(&V)".
    bool previewLedger();
    // "导出Excel" into the file (the button asks for it first).
    bool exportTo(const QString &path);
    // "设置(&P)" (the chooser saves and cancels itself).
    void showFieldSettings();

private:
    ScratchRun m_run;   // the ledger shown, the form's own

    void build();
};

}  // namespace quorin::furniture
