#pragma once
// The depreciation table TFrm_zczjb ("固定资产折旧表") and summary TFrm_zjfz ("固定资产折旧汇总表"):
// the accrued period picked in tjsj ("会计期间:"), by class (rb_lb) or department (rb_bm), and
// "统计(&T)" fills the grid DBGrid1 with the lines of logic/DepreciationTable.h; "打印(&P)" previews
// them, headed by the report's title and the period.

#include "ledgers/depreciation/forms/PeriodReportForm.h"
#include "ledgers/depreciation/logic/DepreciationTable.h"

class QRadioButton;

namespace quorin::ledgers {

class DepreciationReportForm : public PeriodReportForm {
    Q_OBJECT
public:
    DepreciationReportForm(const ui::FormContext &context, QWidget *parent, DepreciationReport report);

    QRadioButton *rb_lb = nullptr;
    QRadioButton *rb_bm = nullptr;
    ui::DataGrid *DBGrid1 = nullptr;

protected:
    ScratchRun compute(const QString &period, const ScratchRun &replaced) override;

private:
    DepreciationReport m_report;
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
