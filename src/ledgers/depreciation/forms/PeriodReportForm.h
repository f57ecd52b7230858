#pragma once
// What every report of an accrued period shares: the top panel with its caption, the period
// picker tjsj ("会计期间:") filled with the periods accrued in the visible units, the grid of the
// report's lines, "统计(&T)" that builds them for the period picked, "打印(&P)" that previews the
// lines shown under the report's title and the period they were made for, and "退出(&X)". A
// report names its parts in a PeriodReportDesign and builds its lines in compute(); the form keeps
// the run it shows and drops it when it closes.

#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::ledgers {

struct PeriodReportDesign {
    QString objectName;             // "Frm_zczjb"
    QString windowTitle;            // "固定资产折旧表"
    QString caption;                // of the top panel
    QString periodLabelName;        // the label before tjsj: "Label1"
    QString periodLabelText = QStringLiteral("会计期间:");
    QString unitLabelName;          // the "(单位:元)" label after tjsj; none when empty
    QString unitLabelText = QStringLiteral("(单位:元)");
    QString gridName = QStringLiteral("DBGrid1");
    QStringList fields;             // the grid's columns
    QStringList captions;           // one per field ("上|下" for a head over two rows)
    QString buildName = QStringLiteral("BitBtn5");
    QString printName = QStringLiteral("BitBtn3");
    QString exitName = QStringLiteral("BitBtn2");
    QString printTitle;             // title of the printed report
    QString printedPeriod = QStringLiteral("会计期间：");   // before the period on the page
    bool landscape = false;
    int width = 1000;
};

class PeriodReportForm : public ui::Form {
    Q_OBJECT
public:
    PeriodReportForm(const ui::FormContext &context, QWidget *parent, const PeriodReportDesign &design);
    ~PeriodReportForm() override;

    QComboBox *tjsj = nullptr;
    ui::DataGrid *grid = nullptr;
    QPushButton *buildButton = nullptr;   // 统计(&T)
    QPushButton *printButton = nullptr;   // 打印(&P)
    QPushButton *exitButton = nullptr;    // 退出(&X)

    // Builds the lines of the period picked and shows them.
    bool buildLines();
    // Previews the lines shown, titled with the report and the period they were made for.
    bool printClick();

protected:
    // The report's lines for the period as a new run replacing `replaced`.
    virtual ScratchRun compute(const QString &period, const ScratchRun &replaced) = 0;
    // The row under the grid, left of the buttons: a report puts its choices there.
    QHBoxLayout *choiceRow() const { return m_choices; }

private:
    PeriodReportDesign m_design;
    ui::SqlGridModel *m_model = nullptr;
    QHBoxLayout *m_choices = nullptr;
    ScratchRun m_run;
    QString m_period;   // of the lines shown
    QLabel *m_caption = nullptr;   // the top panel's caption
    QString m_covered;             // the units the lines shown take in ("含下级单位")
};

}  // namespace quorin::ledgers
