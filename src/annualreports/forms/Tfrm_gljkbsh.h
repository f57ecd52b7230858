#pragma once
// "管理局年报数据审核公式": the audit of the bureau's annual report tables. The clerk checks a rule
// and presses "审   核": a flag rule flags the units and years whose figures do not add up, a
// listing rule lists the rows breaking its condition; the balance-sheet formula (its panel, with
// the presets of the three formats) flags the units and years where total row ≠ ± row ± row ...
// A click on a flagged unit shows the figures the rule compared; "导EXCEL" writes the result list.

#include <QHash>

#include "annualreports/logic/BureauAudit.h"
#include "ui/forms/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::annualreports {

class Tfrm_gljkbsh : public ui::Form {
    Q_OBJECT
public:
    Tfrm_gljkbsh(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName();

    // Writes the whole result list to the file, every value as text; false when the list is empty.
    bool exportTo(const QString &path);

private:
    QHash<QRadioButton *, AuditRule> m_rules;
    QRadioButton *m_formulaRule = nullptr;   // RadioButton12
    ui::DataGrid *m_list = nullptr;
    ui::SqlGridModel *m_model = nullptr;
    QTableWidget *m_detail = nullptr;
    QLabel *m_units = nullptr;     // Label2
    QLabel *m_checked = nullptr;   // Label3
    QWidget *m_panel = nullptr;    // Panel1, in its scroll area
    QRadioButton *m_opening = nullptr;
    QLineEdit *m_total = nullptr;
    QList<QCheckBox *> m_checks;
    QList<QLineEdit *> m_rows;
    QList<QComboBox *> m_operators;

    QWidget *buildFormulaPanel();
    std::optional<AuditRule> checkedRule() const;
    void runRule();
    void runFormula();
    void showOutcome(const AuditOutcome &outcome);
    void showProgress(int checked, int units);
    void setDetailHeadings(AuditRule rule);
    void listClicked(int row);
    BalanceFormula formula() const;
    void setFormula(const BalanceFormula &formula);
    void exportList();
};

}  // namespace quorin::annualreports
