/*
 * Keeps one computed run for a statistics form, lists it in a grid and turns it into a page. A
 * form first calls buildResultGrid, since the other methods use the model made there; computeRun
 * then lets a generator fill m_run and lists its query. Clearing empties the grid but leaves
 * m_run, so the page can still be made. The caption of covered units is kept beside the run and
 * written into the page's heading when a report is shown.
 */
#include "statistics/forms/StatisticRunForm.h"

#include <optional>

#include <QLabel>
#include <QVBoxLayout>

#include "report/LaidOutDocument.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"

namespace quorin::statistics {

StatisticRunForm::StatisticRunForm(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent), m_figures(new ui::UnitFigures(*this))
{
    // a page of figures gone says nothing of the units they covered
    connect(m_figures, &ui::UnitFigures::cleared, this, [this] { m_covered.clear(); });
}

StatisticRunForm::~StatisticRunForm()
{
    // The run's table lives in the database, so it has to be dropped here; the base class,
    // destroyed after this body, still provides db().
    DropScratchRun(db(), m_run);
}

void StatisticRunForm::buildResultGrid(const QStringList &fields, const QHash<QString, QString> &captions,
                                       const QString &gridName)
{
    // Kept because the visible columns are set again after each new query.
    m_fields = fields;
    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(gridName);
    m_model = new ui::SqlGridModel(DBGrid1);
    m_model->setCaptions(captions);
    DBGrid1->setModel(m_model);
    for (const QString &field : fields)
        DBGrid1->setColumnWidth(field, field == QStringLiteral("name") ? 140 : 88);
    setMainList(DBGrid1);
}

// An existing parent code gives true at once. A missing one is told, its window is opened, and
// stopWithoutUpperCode decides whether the caller may go on.
bool StatisticRunForm::unitCoverPrologue(bool stopWithoutUpperCode)
{
    OwnUnitCover own;
    if (!run([&] { own = ReadOwnUnitCover(db()); }))
        return false;
    if (!own.upperCode.isEmpty())
        return true;
    inform(MissingUpperCodeText());
    // the own unit's basic information, where its parent code is entered
    openCommand(QStringLiteral("单位基本信息"));
    return !stopWithoutUpperCode;
}

void StatisticRunForm::setResultDecimals(const QString &field, int decimals, bool grouped)
{
    m_model->setDecimals(field, decimals, grouped);
}

void StatisticRunForm::setResultCaptions(const QHash<QString, QString> &captions)
{
    m_model->setCaptions(captions);
}

bool StatisticRunForm::computeRun(const QString &notice, const std::function<ListQuery(ScratchRun &)> &generator)
{
    // An optional, so that the notice can be taken down before an error leaves the lambda;
    // otherwise it would stand until the method returns.
    std::optional<ui::TjfmNotice> shown;
    shown.emplace(notice, this);
    return run([&] {
        try {
            const ListQuery list = generator(m_run);
            m_model->setQuery(db(), list.sql, list.params);
            // Remembered once the grid has taken the query, so a failing query leaves the former
            // list here for clearShownRows.
            m_shownList = list;
            DBGrid1->showOnlyFields(m_fields);
            // a class's name or an amount of the run wider than its column widens it, so that none
            // is cut; a column never narrows
            for (const QString &field : std::as_const(m_fields)) {
                const int column = DBGrid1->columnOf(field);
                if (column < 0 || !DBGrid1->isColumnVisible(field))
                    continue;
                const int width = DBGrid1->columnWidth(column);
                // Sizing to the contents may also shrink the column, so the width before it is put
                // back if it was larger: from 88, contents of 60 end at 88 and contents of 130 at
                // 130.
                DBGrid1->resizeColumnToContents(column);
                if (DBGrid1->columnWidth(column) < width)
                    DBGrid1->setColumnWidth(column, width);
            }
        } catch (...) {
            // the refusal or the error is told with no notice of work going on beside it
            shown.reset();
            // Passed on so that run reports the failure and computeRun returns false.
            throw;
        }
        showOthersNote();
    });
}

void StatisticRunForm::clearShownRows()
{
    // Before a first computation there is no table or list to take columns from, so nothing is
    // done.
    if (m_run.isEmpty() && m_shownList.sql.isEmpty())
        return;
    run([&] {
        // the list's own columns, no row: of the run's table, or of the list a generator gave
        // without writing a run
        const ListQuery none = m_run.isEmpty()
            ? ListQuery{QStringLiteral("select * from (") + m_shownList.sql + QStringLiteral(") shown where 1=0"),
                        m_shownList.params}
            : ListQuery{QStringLiteral("select * from ") + m_run.table + QStringLiteral(" where 1=0"), {}};
        // A query with no rows keeps the column heads in place. m_shownList is left alone, so
        // clearing twice does not wrap the list in itself.
        m_model->setQuery(db(), none.sql, none.params);
        DBGrid1->showOnlyFields(m_fields);
    });
    // With no rows left the note on 其他 is hidden.
    showOthersNote();
}

bool StatisticRunForm::hasRows() const
{
    return m_model->isOpen() && m_model->rowCount() > 0;
}

bool StatisticRunForm::hasRowsOrAsk()
{
    if (hasRows())
        return true;
    inform(QStringLiteral("请先统计！"));
    return false;
}

bool StatisticRunForm::showReport(bool printIt, bool rowsNeeded)
{
    if (rowsNeeded && !hasRowsOrAsk())
        return false;
    bool done = false;
    run([&] {
        // Laid out anew for each call, so writing the caption into its texts changes this copy and
        // not the run.
        report::LaidOutDocument doc = document();
        if (!m_covered.isEmpty())
            for (report::LaidOutPage &page : doc.pages)
                for (report::LaidOutItem &item : page.items)
                    if (item.kind == report::LaidOutItem::Kind::Text && item.text.trimmed() == m_heading)
                        item.text = CoveredHeading(m_heading, m_covered);
        if (printIt) {
            // Printing gives its own result, while a preview counts as done once it returns. If
            // document() throws, done stays false.
            done = print(doc);
        } else {
            preview(doc);
            done = true;
        }
    });
    return done;
}

void StatisticRunForm::setCoveredUnits(const QString &heading, const QString &caption)
{
    m_heading = heading;
    m_covered = caption;
}

void StatisticRunForm::showCoveredUnits(QLabel *label, const QString &heading, const UnitScope &scope,
                                        const UnitChoice &units, const QString &pageHeading)
{
    QString caption;
    QString unitName;
    run([&] {
        caption = CoveredUnitsCaption(db(), session(), scope, units);
        // This local hides the parameter of the same name: from here units are the codes kept by
        // m_figures, not the choice. One code gives its name, three give the first name with
        // 等3个单位, none leaves the name empty.
        const QStringList &units = m_figures->units();
        if (units.size() == 1)
            unitName = PrintedUnitOf(db(), units.first()).name;
        else if (units.size() > 1)
            unitName = PrintedUnitOf(db(), units.first()).name + QStringLiteral("等%1个单位").arg(units.size());
    });
    if (label) {
        // The plain heading is handed over, not the text with the caption, because the label goes
        // back to it when the figures are cleared.
        m_figures->keepHeading(label, heading);
        label->setText(CoveredHeading(heading, caption, unitName));
    }
    // Done without a label too, so a form with no heading on the screen still gets the caption on
    // its page.
    setCoveredUnits(pageHeading.isEmpty() ? heading : pageHeading, caption);
}

void StatisticRunForm::followUnitList(ui::UnitListPanel *list, std::function<void(const QString &unitCode)> chosen)
{
    m_figures->follow(list, {.clear =
                                 [this] {
                                     // The rows go first, then the form empties what else it shows
                                     // in figuresCleared.
                                     clearShownRows();
                                     figuresCleared();
                                 },
                             .chosen = std::move(chosen)});
}

QLabel *StatisticRunForm::addOthersNote(const QString &text)
{
    m_othersNote = new QLabel(text, this);
    m_othersNote->setObjectName(QStringLiteral("Label_other"));
    m_othersNote->setWordWrap(true);
    m_othersNote->hide();
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertWidget(outer->count() - 1, m_othersNote);
    return m_othersNote;
}

void StatisticRunForm::showOthersNote()
{
    if (!m_othersNote)
        return;
    bool listed = false;
    // The loop ends at the first match. It compares the raw value, so the grid's formatting plays
    // no part.
    for (int row = 0; row < m_model->rowCount() && !listed; ++row)
        listed = m_model->rawValue(row, QStringLiteral("name")).toString() == OtherClassRowName();
    m_othersNote->setVisible(listed);
}

QString StatisticRunForm::printedUnit() const
{
    return m_figures->printedUnit();
}

}  // namespace quorin::statistics

#include "moc_StatisticRunForm.cpp"
