#pragma once
// The status panel of the provincial departments' reporting ("Pan_116hz"): the sheet n_hz116 in the
// grid DBGRID_116HZ, three departments a line (line number, name, reported and not reported, the
// two counts summed in the footer; codes, remarks and persons hidden, the remarks shown with
// "显示备注"), its caption saying what counts as reported ("年报" or "产权"). "统  计" recounts
// every department for the report year under the wait panel Panel2 and its bar Pro_116hz;
// "打  印" prints the grid as shown. Opened to recount, it recounts as soon as it is shown.

#include "financereports/logic/ReportingStatus.h"
#include "ui/forms/Form.h"

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace quorin::ui {
class DataGrid;
class RowsGridModel;
}  // namespace quorin::ui

namespace quorin::financereports {

class ReportingStatusPanel : public ui::Form {
    Q_OBJECT
public:
    ReportingStatusPanel(const ui::FormContext &context, QWidget *parent = nullptr,
                         ReportedBy by = ReportedBy::AnnualReport, bool recountWhenShown = false);

    ReportedBy reportedBy() const { return m_by; }
    // Reads the sheet again into the grid.
    void reload();
    // 统  计: true when the counts were written.
    bool recount();
    // 打  印
    void printSheet();

    QLabel *caption = nullptr;
    ui::DataGrid *DBGRID_116HZ = nullptr;
    QCheckBox *CheckBox_bz = nullptr;     // 显示备注
    QPushButton *Button_tj = nullptr;     // 统  计
    QPushButton *Button_dy = nullptr;     // 打  印
    QFrame *Panel2 = nullptr;
    QProgressBar *Pro_116hz = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ReportedBy m_by;
    bool m_recountWhenShown = false;
    ui::RowsGridModel *m_rows = nullptr;
    void showRemarks(bool shown);
};

}  // namespace quorin::financereports
