#pragma once
// "固定资产七类(内部分类)增减表": the seven-class increase/decrease table of the units chosen in the
// unit panel (or of the current unit among them, "全部统计" cleared) over the period of the two
// pickers, shown in DBGrid2 and printed on A4 landscape.

#include "industry/forms/IndustryTableForm.h"

namespace quorin::industry {

class Tfrm_tj6zjb : public IndustryTableForm {
    Q_OBJECT
public:
    explicit Tfrm_tj6zjb(const ui::FormContext &context, QWidget *parent = nullptr);

protected:
    ListQuery compute(ScratchRun &run) override;
    report::LaidOutDocument document() const override;

private:
    // The period of the run shown, which its page names.
    QString m_start;
    QString m_end;
};

}  // namespace quorin::industry
