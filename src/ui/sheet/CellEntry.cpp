/*
 * Asks one refusal callback both when a grid's cell is to be edited and when it is drawn.
 * OpenCellsToTyping() sets the edit triggers and installs the delegate, and the view then calls
 * it. The answer is not stored, so it may differ from one call to the next.
 */
#include "ui/sheet/CellEntry.h"

#include <QTableWidget>

#include "report/GridTemplate.h"

#include "ui/commands/Prompt.h"
#include "ui/forms/Form.h"

namespace quorin::ui {

CellEntryDelegate::CellEntryDelegate(CellRefusal refusal, CellNotice notice, QObject *parent)
    : QStyledItemDelegate(parent), m_refusal(std::move(refusal)), m_notice(std::move(notice))
{
}

void CellEntryDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // the layout's green marks a cell to fill: a cell that refuses typing is drawn plain
    if (option->backgroundBrush.color() == report::kValueCellColour && m_refusal
        && !m_refusal(index.row(), index.column()).isEmpty())
        option->backgroundBrush = QBrush();
}

// With nullptr the view opens no editor. Without a refusal function no cell is held back here.
QWidget *CellEntryDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    if (const QString why = m_refusal ? m_refusal(index.row(), index.column()) : QString(); !why.isEmpty()) {
        if (m_notice)
            m_notice(why);
        return nullptr;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void OpenCellsToTyping(QTableWidget *grid, CellRefusal refusal, CellNotice notice, DoubleClickTypes doubleClick)
{
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
    if (doubleClick == DoubleClickTypes::Yes)
        triggers |= QAbstractItemView::DoubleClicked;
    grid->setEditTriggers(triggers);
    if (!notice)
        notice = [grid](const QString &message) {
            // Searched at the time of the notice, so the grid may be placed on its form after this
            // call.
            for (QWidget *w = grid->parentWidget(); w; w = w->parentWidget())
                if (const auto *form = qobject_cast<Form *>(w)) {
                    form->inform(message);
                    return;
                }
            Inform(grid->window(), message);
        };
    // The grid is made the parent because setItemDelegate() does not take ownership.
    grid->setItemDelegate(new CellEntryDelegate(std::move(refusal), std::move(notice), grid));
}

}  // namespace quorin::ui

#include "moc_CellEntry.cpp"
