#pragma once
// TFrm_tsdxcx "图书资料综合查询": the live book cards of the units the operator chooses (the unit
// in the unit list with the units below it, or the units checked in the unit tree) that meet the
// checked criteria (logic/BookQueries.h), with their count, quantity and value in the status line;
// a click on a unit lists that unit's live cards at once. The list is previewed on A3 paper,
// exported as a workbook of texts, and its columns are chosen and kept as the layout "图书综合管理".

#include "assets/common/forms/QueryFormBase.h"
#include "assets/common/forms/UnitPicker.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;

namespace quorin::ui {
class DateInput;
class UnitCheckTree;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::books {

class TFrm_tsdxcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_tsdxcx(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString layoutName() { return QStringLiteral("图书综合管理"); }

    assets::UnitPicker *PageControl1 = nullptr;   // "树形结构", "单位列表"
    QLineEdit *edSearch = nullptr;             // the unit name search ("回车")
    ui::UnitListPanel *units = nullptr;
    ui::UnitCheckTree *TreeView1 = nullptr;
    QLabel *StatusBar1 = nullptr;

    // The criteria panel "图书查询" (hidden until a query is asked for).
    QGroupBox *pnlCriteria = nullptr;
    QCheckBox *CheckBox1 = nullptr;            // 资产类型
    QLineEdit *edClassifyno = nullptr;
    QTreeWidget *tvClasses = nullptr;          // the classification chooser (hidden)
    QCheckBox *CheckBox2 = nullptr;            // 资产名称
    QLineEdit *edName = nullptr;
    QCheckBox *CheckBox3 = nullptr;            // 登记日期
    ui::DateInput *DateTimePicker1 = nullptr;
    ui::DateInput *DateTimePicker2 = nullptr;
    QCheckBox *CheckBox4 = nullptr;            // 资产价值
    QComboBox *cboOperator = nullptr;
    QLineEdit *edValue = nullptr;

    QGroupBox *pnlFields = nullptr;            // " 打印字段"
    QListWidget *chkFields = nullptr;

    // " 查 询 " (toolbar): the unit list's unit with the units below it becomes the selection and
    // the criteria panel opens.
    bool chooseListUnit();
    // "查询" of the unit tree: the checked units become the selection; "请至少选中一个查询单位"
    // when none is checked.
    bool chooseCheckedUnits();
    // "查 询" of the criteria panel: true when the list shows the result (the panel then closes).
    bool query();
    // A click on a unit of the unit list: its live cards.
    bool listUnit();
    // "动态预览".
    bool previewList();
    // "导Excel" into the file (the button asks for it first).
    bool exportTo(const QString &path);
    // "设 置" (the chooser saves and cancels itself).
    void showFieldSettings();
    // A double click on a class of the chooser: its code into the box, the chooser hidden.
    void chooseClass(const QString &code);

private:
    void build();
    QGroupBox *buildCriteria();
};

}  // namespace quorin::books
