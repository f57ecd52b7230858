#pragma once
// Tfrm_gljnbb "管理局年报表": the bureau's units on the left, the year, and the eight sheets of the
// annual report. A click on a unit shows its own report; "       统  计      " sums the chosen unit
// and every unit below it (a top row: every unit of the year); "单户审核 " checks the fixed-asset
// sheet shown; "批量审核" opens the audit; "打印预览" and "导 出 EXCEL" write the shown sheet's
// workbook.

#include "annualreports/logic/BureauReports.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace quorin::ui {
class UnitFigures;
class SheetGridView;
}

namespace quorin::annualreports {

class BureauUnitList;

class Tfrm_gljnbb : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("N418"); }
    static QString auditCommandName() { return QStringLiteral("管理局年报数据审核公式"); }

    explicit Tfrm_gljnbb(const ui::FormContext &context, QWidget *parent = nullptr);

    QComboBox *year = nullptr;
    BureauUnitList *unitList = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose sheets show
    QTabWidget *PageControl1 = nullptr;
    QLabel *Panel1 = nullptr;           // the progress panel
    QWidget *Panel2 = nullptr;          // the error panel: "数据出错问题", Memo1, "×"
    QPlainTextEdit *Memo1 = nullptr;
    ui::SheetGridView *grid(BureauSheet sheet) const { return m_grids[static_cast<int>(sheet)]; }

    // A click on a unit: its own report. True when the sheets show it.
    bool showClickedUnit();
    // "       统  计      ".
    bool sumSubtree();
    // "单户审核 ": true when the error panel is shown.
    bool checkFixedAssets();
    // "批量审核".
    void openBatchAudit();
    // "打印预览" and "导 出 EXCEL": true when the workbook was written.
    bool previewSheet();
    bool exportSheet();

    const BureauSheets &shown() const { return m_sheets; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    BureauSheets m_sheets;
    BureauUnitChoice m_unit;   // DWBM and DWMC: the unit of the sheets shown
    ui::SheetGridView *m_grids[kBureauSheetCount] = {};
    bool m_opened = false;

    void showSheets(const BureauSheets &sheets);
    BureauSheet activeSheet() const;
    bool writeWorkbook(bool toPreview);
};

}  // namespace quorin::annualreports
