#pragma once
// TFrm_dbd "固定资产调拨单": the change records (bdk) of equipment or of furniture, of every unit,
// filtered by number, departments out of and into, and transfer date; each listed record prints
// as a transfer slip, several to an A4 page. The Delete key deletes the record under the cursor
// after the operator confirms, and the list runs again.

#include <QDialog>

#include "core/report/GridPrint.h"
#include "core/report/LaidOutDocument.h"
#include "core/report/ReportLayout.h"
#include "core/ui/forms/FormContext.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quorin {
class TDataM1;
struct Session;
}  // namespace quorin

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::equipment {

// The slips over bdk rows, one per row, titled `title` (the unit's name + "固定资产调拨单").
report::ReportLayout TransferSlipLayout(const QString &title);

class TFrm_dbd : public QDialog {
    Q_OBJECT
public:
    TFrm_dbd(TDataM1 &data, Session &session, QWidget *parent = nullptr);
    void setPrompts(const ui::FormPrompts &prompts) { m_prompts = prompts; }
    // Where "预览[&V]" and "打印 [&P]" hand the laid-out slips (by default the shared preview, and the printer).
    void setPreviewHandler(const report::PreviewHandler &handler) { m_preview = handler; }
    void setPrintHandler(const report::PreviewHandler &handler) { m_print = handler; }

    QRadioButton *RadioButton1 = nullptr;   // "仪器设备类" (chosen at opening)
    QRadioButton *RadioButton2 = nullptr;   // "家具类"
    QCheckBox *CheckBox1 = nullptr;         // "设备编号："
    QLineEdit *code = nullptr;
    QCheckBox *CheckBox2 = nullptr;         // "调出单位："
    QComboBox *dcdw = nullptr;
    QCheckBox *CheckBox3 = nullptr;         // "调入单位："
    QComboBox *drdw = nullptr;
    QCheckBox *CheckBox4 = nullptr;         // "调拨时间："
    QDateEdit *startdate = nullptr;
    QDateEdit *enddate = nullptr;
    QLabel *QRLabel_title = nullptr;        // the slips' title
    ui::DataGrid *DBGrid1 = nullptr;

    // Clears both department choosers, text included, and refills them (on every activation).
    void loadDepartments();
    // "查询 [&S]", "预览[&V]", "打印 [&P]"; before any query the slips are empty.
    bool query();
    bool preview();
    bool print();
    // The Delete key in the grid: the record under the cursor, after confirmation.
    bool deleteCurrent();

    int rowCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TDataM1 &m_data;
    ui::FormPrompts m_prompts;
    report::PreviewHandler m_preview;
    report::PreviewHandler m_print;
    ui::SqlGridModel *m_model = nullptr;
    QString m_sql;
    QVariantList m_params;

    void build();
    bool runQuery();
    report::LaidOutDocument slips();
    void inform(const QString &text) const;
};

}  // namespace quorin::equipment
