#pragma once
// TFrm_wxmx ("无形资产财产账"): the property account of the live intangible assets, each with its
// follow-up items' values added (logic/IntangibleAccount.h), optionally of one second-level
// department, one type and one registration period, by number when asked; the grand total in the
// status line; the columns shown chosen by thirteen check boxes, which the A3 landscape report
// prints too; the list written as a spreadsheet.

#include "assets/common/forms/QueryFormBase.h"
#include "core/data/ScratchRuns.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace quorin::ui {
class DateInput;
}

namespace quorin::intangible {

class TFrm_wxmx : public assets::QueryFormBase, public assets::AccountCriteria {
    Q_OBJECT
public:
    explicit TFrm_wxmx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_wxmx() override;

    QRadioButton *RadioButton1 = nullptr;       // "按编号排序"
    QList<QCheckBox *> columnChecks;            // one per column, in the list's order
    QLabel *StatusBar1 = nullptr;

    // "统计(&T)": true when the list shows the account.
    bool runAccount();
    // "预览(&V)" and "打印(&P)".
    bool previewAccount();
    bool printAccount();
    // The spreadsheet of the list, written to the path.
    bool exportAccount(const QString &path);
    // The fields of the checked columns, in order.
    QStringList chosenFields() const;
    // Refills the department and type choosers (when shown and activated).
    void refillLists();

private:
    ScratchRun m_run;   // the account shown, the form's own
    QString m_unitLine;

    void build();
    QWidget *buildColumnChecks();
    bool showAccount(Output output);
};

}  // namespace quorin::intangible
