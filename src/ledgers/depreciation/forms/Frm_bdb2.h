#pragma once
// TFrm_bdb2 ("固定资产变动情况表"): the change table of the accrued period picked in tjsj
// ("会计期间:"), built by "统计(&T)" into the grid DBGridEh1 (logic/DepreciationTable.h) and
// previewed by "打印(&P)" under the report's title and period.

#include "ledgers/depreciation/forms/PeriodReportForm.h"

namespace quorin::ledgers {

class TFrm_bdb2 : public PeriodReportForm {
    Q_OBJECT
public:
    explicit TFrm_bdb2(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DataGrid *DBGridEh1 = nullptr;
    QPushButton *BitBtn3 = nullptr;   // 打印(&P)

protected:
    ScratchRun compute(const QString &period, const ScratchRun &replaced) override;
};

}  // namespace quorin::ledgers
