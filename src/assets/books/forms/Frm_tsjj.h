#pragma once
// TFrm_tsjj "图书资料增减统计": the book increase/decrease table of a period (logic/
// BookChangeTable.h) shown in its fixed grid, previewed or printed as the A3 table
// "图书资料增减情况表" of the period computed.

#include "assets/common/forms/CheckTableForm.h"

namespace quorin::ui {
class DateInput;
}

namespace quorin::books {

class TFrm_tsjj : public assets::CheckTableForm {
    Q_OBJECT
public:
    explicit TFrm_tsjj(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;

    bool compute() override;

protected:
    report::LaidOutDocument tableDocument() const override;

private:
    QString m_start;   // the period of the table computed
    QString m_end;
};

}  // namespace quorin::books
