#pragma once
// The frame the lease income reports share: the unit list on the tab "树形结构" (DBGrid3 with
// "上级" and "下级", opened on the current unit), the year (ComboBox1) and, for a monthly report,
// the month (ComboBox2), the date basis "按交款期限" (rajkqx, chosen) or "按结算日期" (RadioButton1),
// "统  计" (Button1), "打  印" (Button2), "退  出" (Button3) and the grid DBGridEh1 of the lines
// of the form's last run, which the form drops when it closes.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "leases/logic/LeaseIncome.h"
#include "ui/forms/Form.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::leases {

class IncomeReportForm : public ui::Form {
    Q_OBJECT
public:
    ~IncomeReportForm() override;

    QComboBox *ComboBox1 = nullptr;   // 年份
    QComboBox *ComboBox2 = nullptr;   // 月 (monthly reports only)
    QRadioButton *rajkqx = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    ui::UnitListPanel *units = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;

    // The run the grid shows (empty before the first "统  计").
    const ScratchRun &lines() const { return m_run; }

protected:
    // heading: the text over the criteria; columns: the grid's fields and captions ("收入|本月数");
    // summed: the fields summed in the footer, whose caption under the first column is footer.
    IncomeReportForm(const ui::FormContext &context, QWidget *parent, const QString &heading, bool monthly,
                     const QList<QPair<QString, QString>> &columns, const QStringList &summed, const QString &footer);

    DateBasis basis() const;
    QString year() const;
    QString month() const;
    // The row of criteria, for a form's own boxes.
    QHBoxLayout *criteria() const { return m_criteria; }
    ScratchRun &reportRun() { return m_run; }
    // Shows the lines of the run.
    void showLines(const ListQuery &list);
    bool hasLines() const;

    // "统  计" and "打  印" of the form.
    virtual void count() = 0;
    virtual void printReport() = 0;
    // A click on a unit of the list (its code).
    virtual void unitClicked(const QString &unitCode) = 0;

private:
    QHBoxLayout *m_criteria = nullptr;
    ui::SqlGridModel *m_model = nullptr;
    QStringList m_fields;
    ScratchRun m_run;
};

}  // namespace quorin::leases
