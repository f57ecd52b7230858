#pragma once
// TFrm_cwmx ("财务总帐"): the fixed-asset general ledger of the year chosen or typed in "年度：",
// computed by "统计(&T)" (logic/GeneralLedger.h) under the notice "正在生成财务明细帐表" and shown in
// the account-book grid DBGridEh2; "打印(&P)" previews the pages with the year over the date
// columns and the account name typed in "总帐科目名称：".

#include "core/data/ScratchRuns.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStyledItemDelegate;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::ledgers {

class TFrm_cwmx : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_cwmx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_cwmx() override;

    QComboBox *year = nullptr;
    QLineEdit *Edit1 = nullptr;   // 总帐科目名称
    QLineEdit *Edit2 = nullptr;   // 明细科目名称
    QLineEdit *Edit3 = nullptr;   // 户名
    ui::DataGrid *DBGridEh2 = nullptr;
    QPushButton *BitBtn4 = nullptr;   // 统计(&T)
    QPushButton *BitBtn2 = nullptr;   // 打印(&P)
    QPushButton *BitBtn3 = nullptr;   // 退出(&X)

    bool buildLedger();
    bool printLedger();
    // The pages of the ledger shown, headed by the year and account name typed now.
    report::LaidOutDocument ledgerDocument();

private:
    ScratchRun m_run;
    QString m_covered;   // the units the ledger shown covers, said after its title
    ui::SqlGridModel *m_model = nullptr;
    QStyledItemDelegate *m_amounts = nullptr;

    void build();
};

}  // namespace quorin::ledgers
