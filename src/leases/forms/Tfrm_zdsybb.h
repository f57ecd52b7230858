#pragma once
// Tfrm_zdsybb "“非 转 经” 收 入 报 表": the settled rent income of one month and of the year so far,
// a line per unit with its split to the fiscal account: every unit the operator may see with
// "全部" (CheckBox1), else the unit clicked in the unit list. "年报表" (RadioButton2) hides the
// month columns, "月报表" (RadioButton3) shows them; "打  印" previews the report for the month
// counted.

#include "leases/forms/LeaseReportForm.h"

class QCheckBox;

namespace quorin::leases {

class Tfrm_zdsybb : public LeaseReportForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("“非转经”收入报表"); }

    explicit Tfrm_zdsybb(const ui::FormContext &context, QWidget *parent = nullptr);

    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;   // 年报表
    QRadioButton *RadioButton3 = nullptr;   // 月报表

protected:
    void count() override;
    void printReport() override;
    void unitClicked(const QString &unitCode) override;

private:
    QString m_clickedUnit;
    QString m_countedYear, m_countedMonth;

    void showMonthColumns();
};

}  // namespace quorin::leases
