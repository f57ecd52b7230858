#pragma once
// Tfrm_gwycqcb "事业单位公务用车清查报表": the official-vehicle inventory of the unit chosen in the
// unit list on the left, for the report date of the tool bar, on four pages of tables and a page of
// instructions (logic/VehicleInventory.h). "重新统计" rebuilds the vehicle lines from the unit's
// cards, "审核计算" checks them and computes the unit's summary line, "保存" stores both after the
// check; the print previews the page showing and "导Excel" writes the workbook. A summary unit shows
// its department summary, its data buttons off.
//
// The report shown belongs to the unit the list highlights: another unit highlighted (a click, the
// arrow keys, "上级", "下级") or a date typed whole loads its report, and the data buttons work on
// the unit and date shown. What was typed into the tables is asked about before another unit's or
// date's report replaces it; "否" keeps it, with its unit highlighted and its date.

#include "financereports/logic/VehicleInventory.h"
#include "ui/forms/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace quorin::ui {
class UnitFigures;
class DateInput;
class TemplateGrid;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::financereports {

class Tfrm_gwycqcb : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_gwycqcb(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("RzGroup1Items22"); }

    QToolBar *ToolBar1 = nullptr;
    QToolButton *tool_ck = nullptr;       // 查  看 (hidden)
    QToolButton *ToolButton1 = nullptr;   // 重新统计
    QToolButton *ToolButton4 = nullptr;   // 审核计算
    QToolButton *ToolButton2 = nullptr;   // 保   存
    QToolButton *ToolButton7 = nullptr;   // 打  印
    QToolButton *ToolButton8 = nullptr;   // 导Excel
    QToolButton *ToolButton9 = nullptr;   // 直 报
    QToolButton *ToolButton10 = nullptr;  // 接收
    QToolButton *ToolButton5 = nullptr;   // 退出
    ui::DateInput *startdate = nullptr;
    QTabWidget *RzPageControl1 = nullptr;
    ui::TemplateGrid *adv_fmb = nullptr;
    ui::TemplateGrid *adv_bb2 = nullptr;
    ui::TemplateGrid *adv_bb3 = nullptr;
    ui::TemplateGrid *adv_bb4 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;   // the note boxes under pages 0..3
    QPlainTextEdit *Memo2 = nullptr;
    QPlainTextEdit *Memo3 = nullptr;
    QPlainTextEdit *Memo4 = nullptr;
    ui::UnitListPanel *units = nullptr;   // DBGrid1, BitBtn6 上级, BitBtn7 下级
    ui::UnitFigures *figures = nullptr;   // the unit whose report shows
    QLineEdit *GET_dwname = nullptr;

    QString reportDate() const;
    // The unit and date the tables were loaded for (empty before a load).
    const VehicleUnit &shownUnit() const { return m_unit; }
    const QString &shownDate() const { return m_date; }
    // The four tables as they stand on the screen.
    VehicleReport shownReport() const;

    // The form's steps, as its controls run them.
    bool loadReport();
    bool chooseUnit();
    void rebuildLines();
    // True when the check passed; its failure shown, its cell selected.
    bool checkReport();
    void saveReport();
    void printPage();
    void exportWorkbook();
    // Writes the workbook of the tables shown at the path, the clerk told.
    bool exportWorkbookTo(const QString &path);
    void lineCellClicked(int row, int column);

protected:
    void showEvent(QShowEvent *event) override;

private:
    StoredVehicleLines m_loaded;
    VehicleUnit m_unit;   // whose tables the grids hold
    QString m_date;       // of which date
    bool m_shown = false;

    void build();
    QWidget *buildToolBar();
    QWidget *buildUnitPanel();
    void buildPages();
    VehicleUnit chosenUnit() const;
    void showReport(const VehicleReport &report);
    void showLines(const report::GridTemplate &lines);
    void showTable(ui::TemplateGrid *grid, const report::GridTemplate &layout);
    void setDataButtons(bool enabled);
    void commitOpenEditors();
};

}  // namespace quorin::financereports
