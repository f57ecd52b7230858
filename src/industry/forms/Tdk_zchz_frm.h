#pragma once
// The fixed-asset summary by industry class (固定资产汇总表): the units chosen in the unit panel,
// the registration period "统计日期：" … "到" …, "统计", the grid in ten-thousand yuan, and "打印",
// which previews the printed table.

#include "industry/forms/IndustryTableForm.h"

namespace quorin::industry {

class Tdk_zchz_frm : public IndustryTableForm {
    Q_OBJECT
public:
    explicit Tdk_zchz_frm(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("固定资产情况表"); }

protected:
    ListQuery compute(ScratchRun &run) override;
    void computed() override;
    report::LaidOutDocument document() const override;

private:
    // the period of the run shown, which its page names whatever the pickers show since
    QString m_start;
    QString m_end;
    int m_classes = 0;   // of the class list the run read
};

}  // namespace quorin::industry
