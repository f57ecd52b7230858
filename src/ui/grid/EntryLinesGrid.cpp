/*
 * Keeps a table whose last row is always blank, so the entered lines are the rows above it.
 * Replacing and appending write their cells through setLineTexts and end on the new blank row,
 * while removal stays at the same index. Each change sets the current cell before emitting
 * linesChanged, so a slot reads the finished state.
 */
#include "ui/grid/EntryLinesGrid.h"

#include <QHeaderView>
#include <QScrollBar>

namespace quorin::ui {

EntryLinesGrid::EntryLinesGrid(const QStringList &captions, QWidget *parent) : QTableWidget(0, int(captions.size()), parent)
{
    setHorizontalHeaderLabels(captions);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    // The blank row must exist from the start: with no rows lineCount() would be -1, and
    // appendLine would write to that row.
    setRowCount(1);
    setLineTexts(0, {});
}

QList<QStringList> EntryLinesGrid::lines() const
{
    QList<QStringList> result;
    for (int row = 0; row < lineCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < columnCount(); ++column) {
            const QTableWidgetItem *cell = item(row, column);
            texts << (cell ? cell->text() : QString());
        }
        result << texts;
    }
    return result;
}

void EntryLinesGrid::setLines(const QList<QStringList> &lines)
{
    setRowCount(0);
    setRowCount(int(lines.size()) + 1);
    for (int row = 0; row < lines.size(); ++row)
        setLineTexts(row, lines.at(row));
    setLineTexts(int(lines.size()), {});
    setCurrentCell(int(lines.size()), 0);
    emit linesChanged();
}

void EntryLinesGrid::appendLine(const QStringList &texts)
{
    // Taken before insertRow, which raises lineCount(). With two lines entered, the blank row 2
    // gets the texts and row 3 becomes the new blank one.
    const int row = lineCount();
    setLineTexts(row, texts);
    insertRow(row + 1);
    setLineTexts(row + 1, {});
    setCurrentCell(row + 1, 0);
    emit linesChanged();
}

bool EntryLinesGrid::removeCurrent()
{
    if (onEmptyLine())
        return false;
    const int row = currentRow();
    removeRow(row);
    // The index still exists, since the blank row lies below every removable line: removing row 2
    // of three lines makes the blank row current.
    setCurrentCell(row, 0);
    emit linesChanged();
    return true;
}

QSize EntryLinesGrid::sizeHint() const
{
    QSize hint = QTableWidget::sizeHint();
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < columnCount(); ++column)
        if (!isColumnHidden(column))
            width += horizontalHeader()->sectionSize(column);
    hint.setWidth(qMax(hint.width(), width));
    return hint;
}

void EntryLinesGrid::setLineTexts(int row, const QStringList &texts)
{
    // value() yields an empty string past the end of a short list, and setItem deletes the item it
    // replaces.
    for (int column = 0; column < columnCount(); ++column)
        setItem(row, column, new QTableWidgetItem(texts.value(column)));
}

}  // namespace quorin::ui

#include "moc_EntryLinesGrid.cpp"
