#pragma once
// The unit list of the quick-report workbench window (Panel2): the units the list was opened
// with (DBGrid3: number, name and code, a unit with units below it in red), walked down
// ("下  级") and up ("上  级"), searched by name (cx_dwname, "回车"); in the analysis mode the
// counts of the units reached (Label206, Label205, Label207) and the position of a unit in the
// list (Panel12: Label208, "设置位置"). The list remembers the query it was opened with, so that
// it opens again after a change. The row highlighted is the unit chosen: a click, the keys and each
// reopening of the list tell it once (choice(), which the window's figures follow).

#include <QFrame>
#include <functional>

#include "ui/units/HighlightedUnit.h"
#include "workbench/forms/QuickReportWindowParts.h"
#include "workbench/logic/QuickReportUnits.h"

namespace quorin::workbench {

class QuickReportUnitPane : public QFrame {
    Q_OBJECT
public:
    QuickReportUnitPane(ui::Form &form, QuickReportWindowWidgets &w, QWidget *parent);

    // The list's current row; null when the list is empty or highlights none.
    const UnitRow *currentRow() const;
    // The list's row `row` becomes the current one, highlighted; null when there is none.
    const UnitRow *choose(int row);
    // Shows the rows of a query run already, and the one it was run with.
    void showUnits(const UnitList &list, const std::function<UnitList()> &source);
    // Runs the query and shows its rows; false (the list as it was) when it failed.
    bool openUnits(const std::function<UnitList()> &source);
    // The list again, as its query gives it now.
    bool reopen() { return openUnits(m_source); }
    // The analysis mode's counts of the units reached from the current row.
    void showReached(const ReachedUnits &reached);
    void setAnalysisMode(bool analysis);

    void goDown();            // 下  级
    void goUp();              // 上  级
    void locateUnits();       // 回车 or Enter in cx_dwname
    void setUnitPosition();   // 设置位置

    // The unit highlighted, and so chosen (its a7; empty for none).
    ui::HighlightedUnit *choice() const { return m_choice; }
    // Runs a step that moves the list on the form's behalf, the unit it then highlights untold.
    void quietly(const std::function<void()> &step) { m_choice->quietly(step); }

private:
    ui::HighlightedUnit *m_choice = nullptr;
    bool highlightRow(const QString &unitCode);
    void showRows(const UnitList &list, const std::function<UnitList()> &source);
    ui::Form &m_form;
    QuickReportWindowWidgets &m_w;
    UnitList m_units;
    std::function<UnitList()> m_source;
};

}  // namespace quorin::workbench
