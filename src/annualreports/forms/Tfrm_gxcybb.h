#pragma once
// Tfrm_gxcybb "普通高小校办产业统计表": a university-run enterprise's statistics report, typed per unit
// and report year into eight sheets (ADV1 .. ADV8 on the tabs of PageControl1). On the left the
// unit list (树形结构: DBGrid3 with 上级 BitBtn6 and 下级 BitBtn7; 单位列表: CheckListBox1, the unit
// clicked and the units below it). The unit highlighted is the unit chosen, from the opening on:
// its report of the year in opdata is fetched, and figures typed for the unit shown are asked
// about before another unit's replace them. The tool bar: 保存 (ToolButton1) stores the sheets as they stand, 计算 (ToolButton2)
// fills the empty value cells with 0.00, 提数 (ToolButton3) fetches again, 退出 (ToolButton4). A
// click in a sheet recalculates its subtotals; entering a sheet empties the value cells of the
// heading rows it clears (资产情况表 and 现金流量情况表 have such rows).

#include <QList>

#include "annualreports/logic/IndustryReport.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace quorin::ui {
class UnitFigures;
class SheetTableGrid;
class UnitListPanel;
class UnitPane;
}  // namespace quorin::ui

namespace quorin::annualreports {

class Tfrm_gxcybb : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("N403"); }

    explicit Tfrm_gxcybb(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitPane *PageControl2 = nullptr;   // 树形结构, 单位列表
    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose report shows
    QListWidget *CheckListBox1 = nullptr;
    QLabel *unitLine = nullptr;           // "编报单位(全称): " and the unit's name
    QComboBox *opdata = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QList<ui::SheetTableGrid *> grids;    // ADV1 .. ADV8
    QList<QPushButton *> tools;           // ToolButton1 .. 4

    // The unit the report is of (empty until one is highlighted).
    const IndustryUnit &chosenUnit() const { return m_unit; }
    ui::SheetTableGrid *grid(const QString &name) const;

    void prepareSheets();     // 计算
    bool fetchReport();       // 提数
    bool storeReport();       // 保存
    bool chooseClickedUnit();

private:
    IndustryUnit m_unit;
    QList<IndustryStoredRow> m_loaded;

    void tabEntered(int index);
    void clearHeadings(int sheet);
};

}  // namespace quorin::annualreports
