#pragma once
// The frame the lease reports share: the unit list on the tab "树形结构" (DBGrid3 with "上级" and
// "下级", opened on the current unit), the year (ComboBox1) and, for a monthly report, the month
// (ComboBox2), the date basis "按交款期限" (rajkqx, chosen) or "按结算日期" (RadioButton1), the
// buttons Button1 "统  计", Button2 (print) and Button3 (close), and the grid DBGridEh1 of the lines
// of the form's last run, which the form drops when it closes. The lines are those of the unit the
// list highlighted when they were counted: another unit highlighted takes them off the screen, and a
// print then asks for a count.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "leases/logic/LeaseReports.h"
#include "ui/forms/Form.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
class UnitFigures;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::leases {

// What differs between the reports on the frame.
struct LeaseReportFrame {
    QString heading;                           // the text over the criteria; none when empty
    bool monthly = false;                      // a month (ComboBox2) beside the year
    QList<QPair<QString, QString>> columns;    // the grid's fields and captions ("收入|本月数")
    QStringList figures;                       // the amounts, shown "0.00"; empty: every column but the first
    QStringList summed;                        // the fields summed in the footer ...
    QString footer;                            // ... whose caption stands under the first column
    QString printCaption = QStringLiteral("打  印");
    QString closeCaption = QStringLiteral("退  出");
};

class LeaseReportForm : public ui::Form {
    Q_OBJECT
public:
    ~LeaseReportForm() override;

    QComboBox *ComboBox1 = nullptr;   // 年份
    QComboBox *ComboBox2 = nullptr;   // 月 (monthly reports only)
    QRadioButton *rajkqx = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    ui::UnitListPanel *units = nullptr;
    ui::UnitFigures *figures = nullptr;   // the unit whose lines the grid shows
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;

    // The run the grid shows (empty before the first "统  计").
    const ScratchRun &lines() const { return m_run; }

protected:
    LeaseReportForm(const ui::FormContext &context, QWidget *parent, const LeaseReportFrame &frame);

    DateBasis basis() const;
    QString year() const;
    QString month() const;
    // The row of criteria, for a form's own boxes.
    QHBoxLayout *criteria() const { return m_criteria; }
    ScratchRun &reportRun() { return m_run; }
    // Shows the lines of the run, counted for the unit the list highlights.
    void showLines(const ListQuery &list);
    bool hasLines() const;

    // "统  计" and the print of the form.
    virtual void count() = 0;
    virtual void printReport() = 0;
    // The unit the list highlights (its code): clicked, walked to, or the one it opens on.
    virtual void unitClicked(const QString &unitCode) = 0;
    // The unit chosen earlier in the program's run that the form opens on; empty for none.
    virtual QString keptUnit() const { return {}; }

private:
    QHBoxLayout *m_criteria = nullptr;
    ui::SqlGridModel *m_model = nullptr;
    QStringList m_fields;
    ScratchRun m_run;
};

}  // namespace quorin::leases
