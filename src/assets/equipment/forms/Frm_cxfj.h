#pragma once
// TFrm_cxfj "设备附件查询": the accessories of one main equipment (chosen from the numbers that
// have accessories not disposed of), or of every equipment, with the count and value totals, and
// the printed list "设备附件清单". It only reads. Disposed accessories (sign "1") are left out of
// both lists and of the totals; the value total adds up the accessories' amounts (total).

#include <QDialog>

#include "core/report/GridPrint.h"
#include "core/report/LaidOutDocument.h"
#include "core/report/ReportData.h"
#include "core/report/ReportLayout.h"
#include "core/ui/forms/FormContext.h"

class QCheckBox;
class QListWidget;

namespace quorin {
class TDataM1;
struct Session;
}  // namespace quorin

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::equipment {

struct AccessoryTotals {
    double num = 0;     // "总计数量："
    double total = 0;   // "总计金额："
};

// The report "设备附件清单" over accessory rows, with the totals in its summary.
report::ReportLayout AccessoryListLayout(const AccessoryTotals &totals);

class TFrm_cxfj : public QDialog {
    Q_OBJECT
public:
    TFrm_cxfj(TDataM1 &data, Session &session, QWidget *parent = nullptr);
    void setPrompts(const ui::FormPrompts &prompts) { m_prompts = prompts; }
    // Where "预览" and "打印" hand the laid-out list (by default the shared preview, and the printer).
    void setPreviewHandler(const report::PreviewHandler &handler) { m_preview = handler; }
    void setPrintHandler(const report::PreviewHandler &handler) { m_print = handler; }

    QListWidget *ListBox1 = nullptr;    // "选择主设备": main-equipment numbers
    QCheckBox *CheckBox1 = nullptr;     // "查询全部"
    ui::DataGrid *DBGrid1 = nullptr;

    // Refills the main-equipment list (on every activation); its first entry becomes current.
    void loadEquipment();
    // "查询", "预览", "打印": the last two act only on an open list with rows.
    bool query();
    bool preview();
    bool print();

    int rowCount() const;
    const AccessoryTotals &totals() const { return m_totals; }

protected:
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
    AccessoryTotals m_totals;

    void build();
    bool document(report::LaidOutDocument &out);
    void inform(const QString &text) const;
};

}  // namespace quorin::equipment
