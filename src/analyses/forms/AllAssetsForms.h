#pragma once
// The all-assets queries: Tfrm_hzgdzc "全部固定资产数据汇总分析" (the assets in use of the chosen
// units under the query panel's conditions, in detail and per unit, exported to a workbook) and
// Tfrm_gdzchzb "固定资产总额汇总表" (the total fixed assets the unit library holds for a unit and
// its children).

#include "ui/forms/Form.h"
#include "ui/units/UnitTotalsGrid.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace quorin::ui {
class UnitFigures;
class DataGrid;
class DateInput;
class SqlGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::assets {
class UnitPicker;
}

class QLabel;

namespace quorin::analyses {

class Tfrm_hzgdzc : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_hzgdzc(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("固定资产明细汇总分析"); }

    QPushButton *ToolButton1 = nullptr, *ToolButton5 = nullptr, *ToolButton2 = nullptr;
    assets::UnitPicker *units = nullptr;   // "树形结构" (the unit list) and "单位列表" (the unit tree)
    ui::UnitFigures *figures = nullptr;    // the units whose assets the lists show
    QTabWidget *PageControl1 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr, *DBGridEh2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr, *CheckBox9 = nullptr, *CheckBox8 = nullptr, *CheckBox4 = nullptr, *CheckBox5 = nullptr,
              *CheckBox3 = nullptr;
    QListWidget *CheckListBox2 = nullptr, *listname = nullptr, *listname1 = nullptr, *ListBox1 = nullptr;
    QLineEdit *Edit3 = nullptr, *Edit1 = nullptr, *Edit2 = nullptr, *cx_name = nullptr;
    QComboBox *ComboBox1 = nullptr;
    ui::DateInput *startdate = nullptr, *enddate = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;

    // "  查  询  ": the units of the active page become the operator's choice; the panel opens.
    bool chooseUnits();
    // The panel's "查   询": both lists under the panel's conditions.
    bool runQuery();
    // A double click on a unit of the list: its assets, or its children's totals.
    bool unitDoubleClicked();
    // "导Excel": the active list (path empty: asked).
    bool exportToExcel(const QString &path = {});

private:
    ui::SqlGridModel *m_detail = nullptr;
    ui::SqlGridModel *m_summary = nullptr;
};

class Tfrm_gdzchzb : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_gdzchzb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("固定资产总额汇总"); }

    QPushButton *ToolButton5 = nullptr;   // "导Excel"
    QPushButton *ToolButton2 = nullptr;   // "退    出"
    ui::UnitListPanel *units = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button7 = nullptr;
    ui::UnitTotalsGrid *DBGridEh1 = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose totals show
    // The heading over the totals, saying whether they take in the units below the unit clicked.
    QLabel *LabelEffect1 = nullptr;

    // A unit row clicked: the unit and its direct children.
    bool showUnit();
    // "回车": the units whose names hold the words.
    bool locateUnits();
    // "导Excel": the totals shown (the file asked for when none is given).
    bool exportToExcel(const QString &path = {});
};

}  // namespace quorin::analyses
