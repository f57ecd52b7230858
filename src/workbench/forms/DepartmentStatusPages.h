#pragma once
// The workbench's two reporting-status sheets:
// - "全部清查单位快报报送情况" (ReportingStatusPage): the inventory-check units a level at a time
//   with each quarter's reported state (adv_hzfmbqc and its toolbar Panel14);
// - "省直116个主管厅局报送情况" (DepartmentStatusPage): the department table (DB_HZ116) and the
//   summary panel Panel15 with its six counts, each opening the department list behind it.
// The departments are the inventory units directly below the top unit (setting 快报设置/TopUnitCode).

#include <QList>
#include <QStringList>

#include "workbench/forms/WorkbenchPage.h"
#include "workbench/logic/DepartmentStatus.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace quorin::workbench {

// The unit code directly above the 116 departments (a setting of the installation).
QString TopUnitCode();

class ReportingStatusPage : public WorkbenchPage {
    Q_OBJECT
public:
    ReportingStatusPage(const ui::FormContext &context, WorkbenchState &state, QWidget *parent = nullptr);
    // The grid keeps its last list: nothing to do.
    void reload() override {}
    // The own unit in the first row, as the window opens.
    void setOwnUnit(const QString &code, const QString &name);
    QTableWidget *grid() const { return m_grid; }

private:
    QTableWidget *m_grid = nullptr;
    QCheckBox *m_reported = nullptr;
    QCheckBox *m_partly = nullptr;
    QCheckBox *m_notReported = nullptr;
    QLineEdit *m_search = nullptr;
    int m_row = -1;   // the row the last cell click recorded

    StatusFilter filter() const;
    // The code cell of the recorded row (else says that no row was clicked).
    const QTableWidgetItem *recordedUnit();
    void fill(const QList<StatusUnitRow> &rows, bool trailingBlankRow);
    void departments();
    void down();
    void up();
    void search();
};

class DepartmentStatusPage : public WorkbenchPage {
    Q_OBJECT
public:
    DepartmentStatusPage(const ui::FormContext &context, WorkbenchState &state, QWidget *parent = nullptr);
    // The six counts of the window's quarter and the department table.
    void reload() override;
    // The department table alone (after the department list closed, on activation).
    void reloadTable();
    QTableWidget *grid() const { return m_grid; }

private:
    QTableWidget *m_grid = nullptr;
    QList<QPushButton *> m_counts;   // qbyb, bswz, bsbwz, qbwb, jbsb (ready), qtwb
    QList<int> m_rowIds;
    QStringList m_columns;            // the glj_hz116 column of each grid column
    bool m_filling = false;
    ScratchRun m_list;   // the department list the last count made, which the list window reads

    void openList(StatusList which);
    void cellEdited(int row, int column);
};

}  // namespace quorin::workbench
