#pragma once
// TFrm_tsqc "图书资料清查统计": the book inventory-check table as of a date (logic/BookCheckTable.h)
// shown in its fixed grid, previewed or printed as the A3 table "图书资料清查情况表". Opened from the
// main window and from the final-account entry's "清查".

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

class QLineEdit;
class QTableWidget;

namespace quorin::ui {
class DateInput;
}

namespace quorin::books {

class TFrm_tsqc : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_tsqc(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_tsqc() override;

    ui::DateInput *startdate = nullptr;   // the check date
    QLineEdit *Ed_user = nullptr;
    QTableWidget *SGrid1 = nullptr;

    // "清屏" empties the grid; "统计" computes, stores and shows the table; "预览" and "打印" do
    // nothing before a run.
    void clearGrid();
    bool compute();
    bool previewTable();
    bool printTable();

protected:
    void changeEvent(QEvent *event) override;

private:
    ScratchRun m_table;   // the table computed last, dropped when the form closes
    QString m_date;       // its check date

    void build();
};

}  // namespace quorin::books
