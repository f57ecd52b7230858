#pragma once
// "固定资产十八类增减统计": the eighteen-class increase/decrease table of the period for the units
// chosen in the unit panel (or last chosen elsewhere), its rows in the grid DBGrid1, previewed or
// printed once the grid shows them, a note under it ("Label_other") saying what the row "其他" holds
// while the grid lists it. The preview keeps its page when the form closes.

#include "industry/forms/IndustryTableForm.h"

namespace quorin::industry {

class Tfrm_dk_zj18 : public IndustryTableForm {
    Q_OBJECT
public:
    explicit Tfrm_dk_zj18(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName();

protected:
    ListQuery compute(ScratchRun &run) override;
    report::LaidOutDocument document() const override;

private:
    // The period of the run shown, which its page names.
    QString m_start;
    QString m_end;
};

}  // namespace quorin::industry
