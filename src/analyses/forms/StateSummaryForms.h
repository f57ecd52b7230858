#pragma once
// The eleven-class detail lists (Tfrm_gz11mx "国有资产十一类分类明细"), the summary by state
// (Tfrm_hztj_xz "按资产现状汇总统计") and the chooser of the other summaries (tool_hzqt
// "其他各项汇总表"), which opens the summary by state and the eleven- and six-class tables.

#include <QList>

#include "assets/common/logic/UnitSelection.h"
#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"
#include "ui/units/UnitPane.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace quorin::ui {
class DataGrid;
class UnitFigures;
class SqlGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::analyses {

// The unit side of the two forms: the unit list with its search, and the check list of the
// children of the unit clicked last.
class UnitSidePanel : public ui::UnitPane {
    Q_OBJECT
public:
    // appendChildren: a click adds the unit's children to the list (else the list shows only them).
    UnitSidePanel(ui::Form &form, const QString &listCaption, const QString &checkCaption, bool withQuery,
                  bool appendChildren = false);
    // units: the unit list, with its search Edit2 and Button7
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button7 = nullptr;
    QListWidget *CheckListBox1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;       // 全选
    QPushButton *BitBtn4 = nullptr;       // 查 询 (the detail lists only)
    // The checked entries' unit codes.
    QStringList checkedCodes() const;
    // The selections of the family, kept as the operator's lsh rows: the unit list's unit with every
    // unit below it; the checked entries.
    assets::UnitSelection branchSelection() const;
    // True when the unit list highlights a unit (the one branchSelection takes); else "请先选择单位"
    // is told.
    bool branchChosen() const;
    assets::UnitSelection checkedSelection() const;
    // The unit list's current unit (dwdm).
    QString currentUnit() const;

private:
    ui::Form &m_form;
    bool m_append = false;
    void fillChildren();
};

class Tfrm_gz11mx : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_gz11mx(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("固定资产十一类明细查询"); }

    QPushButton *ToolButton1 = nullptr, *ToolButton2 = nullptr, *ToolButton6 = nullptr;
    UnitSidePanel *side = nullptr;
    ui::UnitFigures *figures = nullptr;   // the units whose lists the pages show
    QTabWidget *PageControl1 = nullptr;
    QList<ui::DataGrid *> grids;   // in tab order

    // 统计: the unit list's unit with every unit below it, then every list.
    bool computeStatistics();
    // 查 询: the checked units, then every list.
    bool queryCheckedUnits();
    // 导Excel: the active tab's list (path empty: asked).
    bool exportToExcel(const QString &path = {});

private:
    QList<ui::SqlGridModel *> m_models;
    bool runLists();
};

class Tfrm_hztj_xz : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_hztj_xz(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_hztj_xz() override;
    static QString commandName() { return QStringLiteral("按现状汇总"); }

    UnitSidePanel *side = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;
    QPushButton *BitBtn5 = nullptr, *BitBtn1 = nullptr;
    // The heading, saying once a summary is shown whether it takes in units below the unit (含下级单位).
    QLabel *LabelEffect1 = nullptr;

    // 统计(&T): the unit list's unit with every unit below it, summed by state.
    bool computeStatistics();

private:
    ui::SqlGridModel *m_model = nullptr;
    ScratchRun m_run;   // the summary shown: this window's own, dropped when it closes
    ui::UnitFigures *m_figures = nullptr;   // the unit whose summary is shown
    void showSummary();
};

class Tool_hzqt : public ui::Form {
    Q_OBJECT
public:
    explicit Tool_hzqt(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("其他各项汇总表"); }

    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr, *RadioButton4 = nullptr;
    QPushButton *Button1 = nullptr;   // 确  定

    // Opens the chosen summary's form; false when the choice opens nothing.
    bool openChosenSummary();
};

}  // namespace quorin::analyses
