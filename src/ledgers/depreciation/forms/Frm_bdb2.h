#pragma once
// TFrm_bdb2 ("固定资产变动情况表"): the change table of the accrued period picked in tjsj
// ("会计期间:"), built by "统计(&T)" into the grid DBGridEh1 (logic/DepreciationTable.h) and
// previewed by "打印(&P)" under the report's title and period.

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

class QComboBox;
class QPushButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::ledgers {

class TFrm_bdb2 : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_bdb2(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_bdb2() override;

    QComboBox *tjsj = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;
    QPushButton *BitBtn5 = nullptr;   // 统计(&T)
    QPushButton *BitBtn3 = nullptr;   // 打印(&P)
    QPushButton *BitBtn1 = nullptr;   // 退出(&X)

    bool BitBtn5Click();
    bool BitBtn3Click();

private:
    ui::SqlGridModel *m_model = nullptr;
    ScratchRun m_run;
    QString m_period;
};

}  // namespace quorin::ledgers
