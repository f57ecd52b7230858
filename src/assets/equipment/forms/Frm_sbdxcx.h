#pragma once
// TFrm_sbdxcx "设备单项查询": the equipment cards that meet one criterion (分类号, 设备编号, 名称,
// 使用部门, 保管人, or a 登记日期 range), of every unit the operator may see, disposed cards left
// out; with the count and the total value, printing and spreadsheet export. It works by itself
// and returns nothing to its opener.

#include <QDialog>

#include "core/report/GridPrint.h"
#include "core/ui/forms/FormContext.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

namespace quorin {
class TDataM1;
struct Session;
}  // namespace quorin

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::equipment {

class TFrm_sbdxcx : public QDialog {
    Q_OBJECT
public:
    TFrm_sbdxcx(TDataM1 &data, Session &session, QWidget *parent = nullptr);
    void setPrompts(const ui::FormPrompts &prompts) { m_prompts = prompts; }
    void setPreviewHandler(const report::PreviewHandler &handler) { m_preview = handler; }

    QComboBox *ComboBox1 = nullptr;        // the criterion
    QLineEdit *Edit1 = nullptr;            // its value
    QDateEdit *DateTimePicker1 = nullptr;  // registration dates from ...
    QDateEdit *DateTimePicker2 = nullptr;  // ... to
    ui::DataGrid *DBGrid1 = nullptr;
    QLabel *Label_count = nullptr;         // count and total value

    // "查 询", "打 印" and "导 出" (to the given .xlsx file; the button asks where).
    bool query();
    bool print();
    bool exportTo(const QString &path);

    int rowCount() const;
    double totalValue();

private:
    TDataM1 &m_data;
    Session &m_session;
    ui::FormPrompts m_prompts;
    report::PreviewHandler m_preview;
    ui::SqlGridModel *m_model = nullptr;

    void build();
    void showDateRange();
    void inform(const QString &text) const;
};

}  // namespace quorin::equipment
