#pragma once
// TFrm_tsmx "图书资料财产账": the live book cards (or those not yet accepted) of the units the
// operator may see, optionally of one department, one book type and one registration period, by
// number with the total row last (logic/BookAccount.h), the totals in the status line; printed
// through the grid printing, its columns chosen and kept as the layout "图书资料财产账".

#include "assets/common/forms/QueryFormBase.h"
#include "core/data/ScratchRuns.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace quorin::ui {
class DateInput;
}

namespace quorin::books {

class TFrm_tsmx : public assets::QueryFormBase, public assets::AccountCriteria {
    Q_OBJECT
public:
    explicit TFrm_tsmx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_tsmx() override;

    static QString layoutName() { return QStringLiteral("图书资料财产账"); }

    QCheckBox *CheckBox4 = nullptr;             // "打印未验收财产"
    QRadioButton *RadioButton1 = nullptr;       // "按编号排序", the one order
    QGroupBox *pnlFields = nullptr;             // " 打印字段"
    QListWidget *chkFields = nullptr;
    QLabel *StatusBar1 = nullptr;

    // "统计(&T)": true when the list shows the account.
    bool runAccount();
    // "预览(&V)".
    bool previewAccount();
    // "设置(&P)" (the chooser saves and cancels itself).
    void showFieldSettings();
    // Refills the department and type choosers (when shown and activated).
    void refillLists();

private:
    ScratchRun m_run;   // the account shown, the form's own

    void build();
};

}  // namespace quorin::books
