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
    report::LaidOutDocument document() const override;
};

}  // namespace quorin::industry
