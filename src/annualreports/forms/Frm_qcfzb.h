#pragma once
// The inventory balance-sheet summary ("资产清查负债汇总表"): a unit list on the left and four
// pages on the right, the unit's administrative-unit and public-institution inventory sheets
// (grids laid out from logic/InventoryBalanceSheets, the figures of zcfzb_hz placed in them), the
// fixed-asset totals of the unit and its direct subordinates and their bar chart. It only reads.

#include "ui/forms/Form.h"
#include "ui/units/UnitTotalsGrid.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace quorin::ui {
class UnitFigures;
class ChartView;
class UnitListPanel;
class UnitPane;
}  // namespace quorin::ui

namespace quorin::annualreports {

enum class InventorySheet;

class Tfrm_qcfzb : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_qcfzb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("N440"); }

    QPushButton *ToolButton6 = nullptr;   // 隐藏单位树 / 显示单位树
    QPushButton *ToolButton1 = nullptr;   // 重建表
    QPushButton *ToolButton2 = nullptr;   // 统  计
    QPushButton *ToolButton5 = nullptr;   // 清  屏
    QPushButton *ToolButton4 = nullptr;   // 退  出
    ui::UnitPane *PageControl2 = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose sheets and totals show
    ui::UnitListPanel *units = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button7 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QTableWidget *adv_xzfzb = nullptr;
    QTableWidget *ADV_SYFZB = nullptr;
    ui::UnitTotalsGrid *DBGridEh1 = nullptr;
    ui::ChartView *DBChart1 = nullptr;
    QPushButton *btnFirst = nullptr;
    QPushButton *btnPrior = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnLast = nullptr;

    // The grid of a sheet.
    QTableWidget *sheetGrid(InventorySheet sheet) const;
    // "重建表": both sheets laid out anew (headings, spans, colours; the item cells empty).
    void rebuildSheets();
    // "清  屏": the amount cells from row 5 on emptied.
    void clearAmounts();
    // "统  计": the figures of the list's current unit; false when it failed or there is none.
    bool fillSheets();
    // A click on a unit: its figures under the statistics notice, then its and its direct
    // subordinates' fixed-asset totals and their chart.
    bool showUnit();
    // The name search of the unit list.
    bool locateUnits();
    // "隐藏单位树" / "显示单位树".
    void toggleUnitPane();

private:
    QWidget *buildSheetPage(InventorySheet sheet, QTableWidget *&grid);
    QWidget *buildChartPage();
    bool fillSheetsOf(const QString &unitCode);
    void chartTotals();
};

}  // namespace quorin::annualreports
