#pragma once
// TFrm_dbd "固定资产调拨单": the change records of equipment or of furniture, of every unit,
// filtered by number, departments out of and into, and transfer date (logic/TransferSlips.h);
// each listed record prints as a transfer slip, several to an A4 page. The preview is modal. The
// Delete key deletes the record under the cursor after the operator confirms, and the list runs
// again.

#include "core/data/ListQuery.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QComboBox;
namespace quorin::ui {
class DateInput;
}
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::equipment {

class TFrm_dbd : public ui::Form {
    Q_OBJECT
public:
    // The records cover every unit: the session is not read.
    explicit TFrm_dbd(const ui::FormContext &context, QWidget *parent = nullptr);

    QRadioButton *RadioButton1 = nullptr;   // "仪器设备类" (chosen at opening)
    QRadioButton *RadioButton2 = nullptr;   // "家具类"
    QCheckBox *CheckBox1 = nullptr;         // "设备编号："
    QLineEdit *code = nullptr;
    QCheckBox *CheckBox2 = nullptr;         // "调出单位："
    QComboBox *dcdw = nullptr;
    QCheckBox *CheckBox3 = nullptr;         // "调入单位："
    QComboBox *drdw = nullptr;
    QCheckBox *CheckBox4 = nullptr;         // "调拨时间："
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QLabel *QRLabel_title = nullptr;        // the slips' title
    ui::DataGrid *DBGrid1 = nullptr;

    // Clears both department choosers, text included, and refills them (when shown and activated).
    void loadDepartments();
    // "查询 [&S]", "预览[&V]", "打印 [&P]"; before any query the slips are empty.
    bool query();
    bool previewSlips();
    bool printSlips();
    // The Delete key in the grid: the record under the cursor, after confirmation.
    bool deleteCurrent();

    int rowCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ui::SqlGridModel *m_model = nullptr;
    ListQuery m_query;   // the list as last queried (empty before)

    void build();
    bool runQuery();
    // The slips of the list under the own unit's title; false when they could not be read.
    bool slips(report::LaidOutDocument &document);
};

}  // namespace quorin::equipment
