/*
 * Runs a query over disposals and keeps the rows, the totals text and the two print functions of
 * that query together. openDisposals fills all of them, closeDisposals empties the rows and the
 * totals, and the prints are refused while no rows are listed. The undo works on the current row
 * and then closes the list, so a new query must follow before anything else can be chosen.
 */
#include "assets/common/forms/DisposalQueryFormBase.h"

#include <QLabel>

#include "report/GridPrint.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitFigures.h"

namespace quorin::assets {

DisposalQueryFormBase::DisposalQueryFormBase(const ui::FormContext &context, QWidget *parent, const QString &objectName,
                                             const QString &title, DisposalQueryDesign design)
    : QueryFormBase(context, parent, objectName, title), m_design(std::move(design))
{
    // the unit list may reach any unit the operator sees; the selection (lsh) narrows it
    setReach(ListReach::VisibleUnits);
}

bool DisposalQueryFormBase::openDisposals(const ListSource &list, const std::function<QString(const UnitScope &scope)> &totalsText,
                                          QLabel *status, DisposalPrints prints, const QStringList &units)
{
    // The totals are worked out only once the list has opened; the kept prints, the label and the
    // units are set only after both have succeeded.
    QString totals;
    if (!openList(list) || !run([&] { totals = totalsText(unitScopeOfVisibleUnits()); }))
        return false;
    m_prints = std::move(prints);
    // Held in a QPointer, so closeDisposals passes over a label that has since been destroyed.
    m_status = status;
    status->setText(totals);
    figures().setUnits(units);
    return true;
}

void DisposalQueryFormBase::followDisposalUnits(ui::UnitListPanel *list)
{
    followUnitList(list, [this] { closeDisposals(); });
}

void DisposalQueryFormBase::closeDisposals()
{
    closeList();
    // the totals were those of the rows now gone
    if (m_status)
        m_status->clear();
}

bool DisposalQueryFormBase::previewTable()
{
    return showPrint(false, false);
}

bool DisposalQueryFormBase::printTable()
{
    return showPrint(false, true);
}

bool DisposalQueryFormBase::showPrint(bool slips, bool toPrinter)
{
    // nothing listed (or the list of a unit no longer chosen): nothing to print, and the clerk is told
    if (!hasRows()) {
        inform(report::noRecordsMessage());
        return false;
    }
    const DisposalPrint &print = slips ? m_prints.writeOffSlips : m_prints.detailTable;
    report::LaidOutDocument document;
    const UnitScope scope = unitScopeOfVisibleUnits();
    if (!run([&] { document = print(scope); }))
        return false;
    return showDocument(document, toPrinter ? Output::Printer : Output::Preview);
}

int DisposalQueryFormBase::chosenDisposal() const
{
    // 0 stands for "none", so a key that does not convert to a number also counts as nothing
    // chosen.
    if (!hasRows() || DBGrid1->currentRow() < 0)
        return 0;
    return DBGrid1->currentValue(m_design.idColumn).toInt();
}

bool DisposalQueryFormBase::undo()
{
    const int id = chosenDisposal();
    if (id == 0)
        return false;
    QString question;
    // The question is read afresh for this id, since the row may have been removed after the list
    // was opened.
    if (!run([&] { question = m_design.undoQuestion(db(), id); }))
        return false;
    if (question.isEmpty()) {
        inform(QStringLiteral("该处置记录已不存在，请重新查询！"));
        return false;
    }
    if (!confirm(ui::Question::Remove, question))
        return false;
    if (!run([&] { m_design.undo(db(), session(), id); }))
        return false;
    // The rows still show the undone disposal and the totals still count it, so both are emptied.
    closeDisposals();
    return true;
}

}  // namespace quorin::assets

#include "moc_DisposalQueryFormBase.cpp"
