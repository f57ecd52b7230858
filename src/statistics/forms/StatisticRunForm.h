#pragma once
// What every statistic's form does with its runs, whatever its unit pane and dates: the result grid
// (DBGrid1) over the run shown, a computation that runs the generator under the notice "统计中..."
// and lists the new run in place of the one shown, print and preview of the run's page once the
// grid shows rows, and the run dropped when the form closes.

#include <QHash>
#include <QStringList>
#include <functional>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "statistics/logic/HoldingRules.h"
#include "ui/forms/Form.h"
#include "ui/units/UnitFigures.h"

class QLabel;

namespace quorin::report {
class LaidOutDocument;
}

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::statistics {

class StatisticRunForm : public ui::Form {
    Q_OBJECT
public:
    ~StatisticRunForm() override;

    ui::DataGrid *DBGrid1 = nullptr;

    const ScratchRun &shownRun() const { return m_run; }
    // True when the grid shows a run with rows.
    bool hasRows() const;
    // True when the grid shows figures; else the clerk is told "请先统计！" (a page or an export
    // asked for with nothing computed to put on it).
    bool hasRowsOrAsk();
    // The units whose figures the grid shows, and the unit its pages name.
    ui::UnitFigures &figures() const { return *m_figures; }

protected:
    StatisticRunForm(const ui::FormContext &context, QWidget *parent);

    // Makes DBGrid1 over the runs, its columns the fields with their captions; the form's main list.
    // The grid's object name is DBGrid1 unless the form names it otherwise.
    void buildResultGrid(const QStringList &fields, const QHash<QString, QString> &captions,
                         const QString &gridName = QStringLiteral("DBGrid1"));
    // The compute prologue: an own unit without a parent code gets "上级单位编码不能为空，请填写！"
    // and the unit window; false when the run stops there (stopWithoutUpperCode) or the cover
    // could not be read.
    bool unitCoverPrologue(bool stopWithoutUpperCode = false);
    // The decimals the grid shows a numeric column with (-1: the shortest exact form).
    void setResultDecimals(const QString &field, int decimals, bool grouped = false);
    // New captions of the grid's columns (titles that follow what a run was computed for).
    void setResultCaptions(const QHash<QString, QString> &captions);
    // Runs the generator (it fills the run handed to it, which replaces the run shown, and returns
    // its list) under the notice with the task, and lists it: true when the grid shows it.
    bool computeRun(const QString &notice, const std::function<ListQuery(ScratchRun &)> &generator);
    // Empties the grid; the run shown stays (its page can still be printed).
    void clearShownRows();
    // Prints or previews the page of the run shown; only once the grid shows rows when rowsNeeded.
    bool showReport(bool printIt, bool rowsNeeded = true);
    // The page of the run shown.
    virtual report::LaidOutDocument document() const = 0;
    // The units the run shown covers ("本单位", "含下级单位"), said after the heading on the screen
    // and on the page: the heading's texts on the page get it in brackets.
    void setCoveredUnits(const QString &heading, const QString &caption);
    // The same for a run over the units chosen within the scope (CoveredUnitsCaption): the label
    // reads the heading with the caption, and so do the page's texts reading `pageHeading` (the
    // heading when none is given).
    void showCoveredUnits(QLabel *label, const QString &heading, const UnitScope &scope, const UnitChoice &units,
                          const QString &pageHeading = {});
    // The figures follow the unit chosen in the list: another unit takes the run's rows off the grid
    // and the heading back to its plain text (the form empties the rest in figuresCleared). The
    // units of a run are said with figures().setUnits before showCoveredUnits, whose heading then
    // names them.
    // `chosen` is what else of the form follows each choice (UnitFigures::Follow::chosen).
    void followUnitList(ui::UnitListPanel *list, std::function<void(const QString &unitCode)> chosen = {});
    // The unit a page of the run shown names (UnitFigures::printedUnit).
    QString printedUnit() const;
    // What else shows the figures of the run (a status line's total) is emptied here.
    virtual void figuresCleared() {}
    // A note on what the row "其他" holds ("Label_other"), above the form's buttons: shown while the
    // grid lists that row, gone with the figures.
    QLabel *addOthersNote(const QString &text);

private:
    QString m_heading;
    QString m_covered;
    ui::UnitFigures *m_figures = nullptr;
    QLabel *m_othersNote = nullptr;

    void showOthersNote();
    ui::SqlGridModel *m_model = nullptr;
    QStringList m_fields;
    ScratchRun m_run;
    ListQuery m_shownList;   // the list the grid shows, as the generator gave it
};

}  // namespace quorin::statistics
