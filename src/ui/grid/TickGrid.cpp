/*
 * Filters typing in a table at two points by the same column rules: edit() decides whether a key
 * may open a cell, and the delegate's event filter judges the keys typed into the open editor.
 * Enter leads to the entered signal from either side, through the delegate while editing and
 * through keyPressEvent otherwise. Ticks have no storage of their own; they are read from the text
 * of column 0, so the cell and the state cannot differ.
 */
#include "ui/grid/TickGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace quorin::ui {

using namespace Qt::StringLiterals;

namespace {

bool IsEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Keys that move or remove rather than type: always taken by an open editor.
bool IsEditingKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        // Shift alone has no text and Ctrl+C carries a control character; neither is typed text,
        // so the column's rule must not judge them.
        return key->text().isEmpty() || (key->modifiers() & Qt::ControlModifier);
    }
}

}  // namespace

bool TickColumnKeys::takes(const QString &typed) const
{
    switch (kind) {
    case Kind::None:
        return false;
    case Kind::Any:
        return true;
    case Kind::Chars:
        // Every character has to be allowed: with wholeAmount() "5" is taken and "." is not. An
        // empty text passes, as all_of is true over nothing.
        return std::all_of(typed.begin(), typed.end(), [this](QChar c) { return chars.contains(c); });
    }
    return false;
}

// The cell editor: a line edit that drops the keys its column does not take and ends on Enter,
// reporting it to the grid.
class TickGridDelegate : public QStyledItemDelegate {
public:
    explicit TickGridDelegate(TickGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The event filter receives only the editor, so the cell it belongs to travels with it as
        // properties.
        editor->setProperty("tickRow", index.row());
        editor->setProperty("tickColumn", index.column());
        return editor;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *editor = qobject_cast<QLineEdit *>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const int row = editor->property("tickRow").toInt();
            const int column = editor->property("tickColumn").toInt();
            if (IsEnter(key)) {
                // The order matters: the commit writes the text into the cell and the editor
                // closes before entered is emitted, so a handler that reads text(row, column) gets
                // the new value. NoHint leaves the next move to that handler.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                emit m_grid->entered(row, column);
                return true;
            }
            // Returning true swallows the key before the line edit sees it.
            if (!IsEditingKey(key) && !m_grid->columnKeys(column).takes(key->text()))
                return true;   // discarded
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TickGrid *m_grid;
};

TickGrid::TickGrid(const QStringList &headers, QWidget *parent) : QTableWidget(0, int(headers.size()), parent)
{
    setHorizontalHeaderLabels(headers);
    verticalHeader()->setVisible(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new TickGridDelegate(this));
    connect(this, &QTableWidget::cellClicked, this, &TickGrid::cellClickedAt);
}

void TickGrid::setColumnKeys(int column, const TickColumnKeys &keys)
{
    m_keys.insert(column, keys);
}

void TickGrid::setRows(const QList<QStringList> &rows)
{
    // Going through zero rows deletes the old items, so no formatting or tick of an earlier row
    // survives in a new one.
    setRowCount(0);
    setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        // Column 0 is the tick, so the given texts are shifted by one: the first text of a row
        // lands in column 1. A row with too few texts leaves its remaining cells empty.
        setText(row, 0, QString());
        for (int column = 1; column < columnCount(); ++column)
            setText(row, column, rows.at(row).value(column - 1));
    }
}

QString TickGrid::text(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

// Cells get their item on first use, and a position outside the table is ignored. Writing the tick
// mark to column 0 this way ticks the row without emitting tickToggled; setTicked is the way that
// reports it.
void TickGrid::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

bool TickGrid::isTicked(int row) const
{
    return text(row, 0) == tickMark();
}

void TickGrid::setTicked(int row, bool ticked)
{
    // A row already in the wanted state is left alone, so tickToggled stands for a real change.
    if (row < 0 || row >= rowCount() || isTicked(row) == ticked)
        return;
    setText(row, 0, ticked ? tickMark() : QString());
    emit tickToggled(row, ticked);
}

QList<int> TickGrid::tickedRows() const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isTicked(row))
            rows << row;
    return rows;
}

bool TickGrid::takesEdits(int row, int column) const
{
    // A column without a rule gets the default TickColumnKeys from the hash, whose kind is None,
    // so it stays closed. Column 0 is closed whatever rule it was given.
    return column > 0 && columnKeys(column).kind != TickColumnKeys::Kind::None && (m_tickedRowsTakeEdits || !isTicked(row));
}

bool TickGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // an edit already open goes on as the view handles it; a new one (a key, a double click, Tab
    // moving on from another cell) opens only where the column and the row take it
    if (!index.isValid() || trigger == QAbstractItemView::NoEditTriggers || trigger == QAbstractItemView::CurrentChanged)
        return QTableWidget::edit(index, trigger, event);
    if (!takesEdits(index.row(), index.column()))
        return false;
    // The key that opens an editor is tested here too, so a refused one does not leave an empty
    // editor open over the cell.
    if (trigger == QAbstractItemView::AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!columnKeys(index.column()).takes(key->text()))
            return false;
    }
    return QTableWidget::edit(index, trigger, event);
}

void TickGrid::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex index = currentIndex();
    if (IsEnter(event) && state() != QAbstractItemView::EditingState && index.isValid()) {
        if (takesEdits(index.row(), index.column()))
            emit entered(index.row(), index.column());
        // Accepted even when the cell takes no edits, so that Enter does not travel up to a
        // surrounding dialog and press its default button.
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void TickGrid::cellClickedAt(int row, int column)
{
    // The tick changes before rowClicked is emitted, so its handlers already see the new state.
    if (column == 0)
        setTicked(row, !isTicked(row));
    emit rowClicked(row, column);
}

}  // namespace quorin::ui

#include "moc_TickGrid.cpp"
