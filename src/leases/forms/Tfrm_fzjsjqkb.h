#pragma once
// Tfrm_fzjsjqkb "房屋租赁及租金收缴情况表": for the unit clicked in the unit list (tab "树形结构")
// and a month (年 ComboBox1, 月 ComboBox2), by payment deadline (rajkqx, the default) or by
// settlement day (RadioButton1), "统  计" lists every lease of the unit running through the month
// with its rent due and received, "打印浏览" previews the list and "退   出" closes the form. The
// unit clicked last stays chosen for the program's run.

#include "leases/forms/LeaseReportForm.h"
#include "leases/logic/RentCollectionTable.h"

namespace quorin::leases {

class Tfrm_fzjsjqkb : public LeaseReportForm {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("“非转经”收缴情况表"); }

    explicit Tfrm_fzjsjqkb(const ui::FormContext &context, QWidget *parent = nullptr);

protected:
    // "统  计"; ends with "统计完成！".
    void count() override;
    // "打印浏览" of the lines counted last.
    void printReport() override;
    void unitClicked(const QString &unitCode) override;
    QString keptUnit() const override;

private:
    RentCollectionTable m_table;   // the lines counted last, with their unit and month
};

}  // namespace quorin::leases
