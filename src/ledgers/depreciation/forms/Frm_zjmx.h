#pragma once
// TFrm_zjmx ("固定资产及累计折旧明细帐"): the detail account of value and accumulated depreciation
// of one kind of card (RadioButton1 "仪器设备类", RadioButton2 "家具设备类", RadioButton3 "房屋类")
// up to the date zzsj. "查询(&F)" shows the filter panel Panel2 (department, classification code,
// price floor, name, voucher and the order); its "确认（&O）" builds the account
// (logic/DetailAccount.h) into the grid DBGridEh1 and hides the panel again, as "取消(&N)" and "X"
// do; "打印(&P)" previews the account shown.

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace quorin::ui {
class DataGrid;
class DateInput;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::ledgers {

class TFrm_zjmx : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_zjmx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_zjmx() override;

    ui::DateInput *zzsj = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QRadioButton *RadioButton3 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;
    QPushButton *BitBtn4 = nullptr;   // 查询(&F)
    QPushButton *BitBtn2 = nullptr;   // 打印(&P)
    QPushButton *BitBtn3 = nullptr;   // 退出(&X)

    QWidget *Panel2 = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QComboBox *office = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QLineEdit *classifyno = nullptr;
    QCheckBox *CheckBox6 = nullptr;
    QLineEdit *price = nullptr;
    QCheckBox *CheckBox3 = nullptr;
    QLineEdit *name = nullptr;
    QCheckBox *CheckBox4 = nullptr;
    QLineEdit *voucher = nullptr;
    QRadioButton *RadioButton9 = nullptr;
    QRadioButton *RadioButton10 = nullptr;
    QRadioButton *RadioButton11 = nullptr;
    QPushButton *BitBtn5 = nullptr;   // 确认（&O）
    QPushButton *BitBtn6 = nullptr;   // 取消(&N)

    bool buildAccount();
    bool printAccount();

private:
    QString kindText() const;

    ui::SqlGridModel *m_model = nullptr;
    ScratchRun m_run;
    QString m_kind;   // of the account shown
    QString m_covered;   // the units the account shown takes in ("含下级单位")
};

}  // namespace quorin::ledgers
