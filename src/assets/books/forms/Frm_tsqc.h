#pragma once
// TFrm_tsqc "图书资料清查统计": the book inventory-check table as of a date (logic/BookCheckTable.h)
// shown in its fixed grid, previewed or printed as the A3 table "图书资料清查情况表". Opened from the
// main window and from the final-account entry's "清查".

#include "assets/common/forms/CheckTableForm.h"

namespace quorin::ui {
class DateInput;
}

namespace quorin::books {

class TFrm_tsqc : public assets::CheckTableForm {
    Q_OBJECT
public:
    explicit TFrm_tsqc(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::DateInput *startdate = nullptr;   // the check date

    bool compute() override;

protected:
    report::LaidOutDocument tableDocument() const override;

private:
    QString m_date;   // the check date of the table computed
};

}  // namespace quorin::books
