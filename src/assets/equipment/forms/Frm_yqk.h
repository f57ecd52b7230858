#pragma once
// TFrm_yqk "设备验收清单和卡片": the equipment cards in use and worth at least the equipment
// threshold, of every unit, chosen by one criterion (registration dates, department, class
// number or a range of card numbers); printed as the acceptance list, two kinds of equipment
// card and a label sheet. It only reads.

#include <QDialog>

#include "core/report/GridPrint.h"
#include "core/report/ReportLayout.h"
#include "core/ui/forms/FormContext.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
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

class TFrm_yqk : public QDialog {
    Q_OBJECT
public:
    TFrm_yqk(TDataM1 &data, Session &session, QWidget *parent = nullptr);
    void setPrompts(const ui::FormPrompts &prompts) { m_prompts = prompts; }
    // Where the layouts go (by default the shared preview).
    void setPreviewHandler(const report::PreviewHandler &handler) { m_preview = handler; }

    QRadioButton *RadioButton1 = nullptr;   // "按登记时间" (chosen at opening)
    QRadioButton *RadioButton2 = nullptr;   // "按部门"
    QRadioButton *RadioButton3 = nullptr;   // "按分类号"
    QRadioButton *RadioButton4 = nullptr;   // "按设备编号"
    QDateEdit *startdate = nullptr;
    QDateEdit *enddate = nullptr;
    QComboBox *office = nullptr;
    QLineEdit *classifyno = nullptr;
    QLineEdit *startfixno = nullptr;
    QLineEdit *endfixno = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    QPushButton *Button_query = nullptr;    // "查询(&S)"
    QPushButton *Button_list = nullptr;     // "打印验收单"
    QPushButton *Button_label = nullptr;    // "打印(标签)"
    QPushButton *Button_card1 = nullptr;    // "打印(卡1)"
    QPushButton *Button_card2 = nullptr;    // "打印(卡2)"

    // Clears the department chooser, text included, and refills it (on every activation).
    void loadDepartments();
    // "查询(&S)"; false when the database refused (the result is then closed).
    bool query();
    // The four prints; false when there was nothing to print (nothing is then shown).
    bool printAcceptanceList();
    bool printLabels();
    bool printCard1();
    bool printCard2();

    bool isResultOpen() const;
    int rowCount() const;
    // The unit line of the prints as it stands ("单位：" and the unit's name, or blank).
    QString unitLabel() const { return m_unitLabel; }

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TDataM1 &m_data;
    Session &m_session;
    ui::FormPrompts m_prompts;
    report::PreviewHandler m_preview;
    ui::SqlGridModel *m_model = nullptr;
    QString m_unitLabel;

    void build();
    void setResultOpen(bool open);
    double threshold() const;
    QString selection(QVariantList &params) const;
    bool hasRows() const;
    void refreshUnitLabel();
    bool preview(const report::ReportLayout &layout);
    void inform(const QString &text) const;
};

}  // namespace quorin::equipment
