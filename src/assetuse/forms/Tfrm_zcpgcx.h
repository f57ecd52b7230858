#pragma once
// "资产评估查询统计": the asset evaluations of the units of the operator's selection list, in detail
// or summed by economic matter, appraisal agency or approval number, filtered by the ticked boxes,
// and their two prints.

#include <memory>

#include "assetuse/forms/PaidUseForms.h"
#include "assetuse/logic/Evaluations.h"

class QCheckBox;
class QRadioButton;

namespace quorin::ui {
class DateInput;
}

namespace quorin::assetuse {

class Tfrm_zcpgcx : public PanelQueryForm {
public:
    Tfrm_zcpgcx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_zcpgcx() override;

    static QString commandName() { return QStringLiteral("资产评估查询"); }

private:
    QList<QRadioButton *> m_kinds;   // RadioButton1 .. RadioButton4
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr;
    QComboBox *pgjg = nullptr;
    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QComboBox *pgtype = nullptr;
    QLineEdit *fixtureno = nullptr;
    QLineEdit *name = nullptr;
    QComboBox *zcpgs = nullptr;
    QLineEdit *pgpho = nullptr;
    std::unique_ptr<ListedRowsGrid> m_detail, m_summary;
    bool m_open = false;

    EvaluationKind kind() const;
    EvaluationFilter filter() const;
    void chooseKind();
    void runStatistics();
    void printResult();
};

}  // namespace quorin::assetuse
