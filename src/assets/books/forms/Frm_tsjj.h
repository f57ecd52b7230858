#pragma once
// TFrm_tsjj "图书资料增减统计": the book increase/decrease table of a period (logic/
// BookChangeTable.h) shown in its fixed grid, previewed or printed as the A3 table
// "图书资料增减情况表".

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

class QLineEdit;
class QTableWidget;

namespace quorin::report {
class LaidOutDocument;
}

namespace quorin::ui {
class DateInput;
}

namespace quorin::books {

class TFrm_tsjj : public ui::Form {
    Q_OBJECT
public:
    explicit TFrm_tsjj(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_tsjj() override;

    ui::DateInput *startdate = nullptr;
    ui::DateInput *enddate = nullptr;
    QLineEdit *Ed_user = nullptr;
    QTableWidget *SGrid1 = nullptr;

    // "清屏" empties the grid (the table stays as computed); "统计" computes, stores and shows the
    // table; "预览" and "打印" do nothing before a run.
    void clearGrid();
    bool compute();
    bool previewTable();
    bool printTable();

protected:
    void changeEvent(QEvent *event) override;

private:
    ScratchRun m_table;   // the table computed last, dropped when the form closes
    QString m_start;      // its period
    QString m_end;

    void build();
};

}  // namespace quorin::books
