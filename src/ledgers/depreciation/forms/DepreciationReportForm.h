#pragma once
// The depreciation table TFrm_zczjb ("固定资产折旧表") and summary TFrm_zjfz ("固定资产折旧汇总表"):
// the accrued period picked in tjsj ("会计期间:"), by class (rb_lb) or department (rb_bm), and
// "统计(&T)" fills the grid DBGrid1 with the lines of logic/DepreciationTable.h; "打印(&P)" previews
// them, headed by the report's title and the period.

#include "core/data/ScratchRuns.h"
#include "ledgers/depreciation/logic/DepreciationTable.h"
#include "ui/forms/Form.h"

class QComboBox;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::ledgers {

class DepreciationReportForm : public ui::Form {
    Q_OBJECT
public:
    DepreciationReportForm(const ui::FormContext &context, QWidget *parent, DepreciationReport report);
    ~DepreciationReportForm() override;

    QComboBox *tjsj = nullptr;
    QRadioButton *rb_lb = nullptr;
    QRadioButton *rb_bm = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;
    QPushButton *BitBtn5 = nullptr;   // 统计(&T)
    QPushButton *printButton = nullptr;   // 打印(&P): BitBtn3 of the table, BitBtn1 of the summary
    QPushButton *BitBtn2 = nullptr;       // 退出(&X)

    bool BitBtn5Click();
    // Previews the lines shown, titled with the report and the period they were made for.
    bool printClick();

private:
    DepreciationReport m_report;
    ui::SqlGridModel *m_model = nullptr;
    ScratchRun m_run;
    QString m_period;   // of the lines shown
};

class TFrm_zczjb : public DepreciationReportForm {
    Q_OBJECT
public:
    explicit TFrm_zczjb(const ui::FormContext &context, QWidget *parent = nullptr)
        : DepreciationReportForm(context, parent, DepreciationReport::Table)
    {
    }
};

class TFrm_zjfz : public DepreciationReportForm {
    Q_OBJECT
public:
    explicit TFrm_zjfz(const ui::FormContext &context, QWidget *parent = nullptr)
        : DepreciationReportForm(context, parent, DepreciationReport::Summary)
    {
    }
};

}  // namespace quorin::ledgers
