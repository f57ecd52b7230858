/*
 * Lays a sheet out as a table of items and keeps its computed cells up to date. Row 0 holds the
 * headings, and the sheet's column n stands in grid column n + 1, after the captions and the
 * numbers. The item texts are the store of the figures: texts() reads them by cell name, the sums
 * work on that copy, and showTexts() writes the results back. Moving to another cell runs the
 * running totals, a click runs every sum if the options ask for it. The sheet is held by reference
 * and must outlive the grid.
 */
#include "ui/sheet/SheetTableGrid.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace quorin::ui {

using namespace Qt::StringLiterals;

namespace {

const QColor kSheetGrey(162, 162, 162);
const QColor kSheetGreen(128, 255, 128);

// A figure cell lets digits, "-" and "." through, wherever they stand.
class SheetCellDelegate : public QStyledItemDelegate {
public:
    SheetCellDelegate(const report::Sheet &sheet, QObject *parent) : QStyledItemDelegate(parent), m_sheet(sheet) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The grid's column less 1 is the sheet's: grid column 2 is value column 1.
        const report::SheetCell *cell = m_sheet.cellAt(index.row(), index.column() - 1);
        // The pattern limits the characters, not their order: an empty text, "1-2" or "--" passes,
        // so a typed figure need not be a number when the sums read it. The validator belongs to
        // the editor and goes away with it.
        if (auto *line = qobject_cast<QLineEdit *>(editor); line && cell && cell->entry != report::CellEntry::Text)
            line->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[-0-9.]*"_s), line));
        return editor;
    }

private:
    const report::Sheet &m_sheet;
};

}  // namespace

void SheetTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);   // an open editor gives its text back first
    // The callback is empty until the grid has been built, and the current index is invalid when
    // no cell is current; neither runs any totals.
    if (entering && current.isValid())
        entering(current);
}

SheetTableGrid::SheetTableGrid(const report::Sheet &sheet, const Options &options, QWidget *parent)
    : QWidget(parent), m_sheet(sheet), m_options(options)
{
    // One computed cell is enough to show the note and to switch entered() on. The sums on a click
    // do not depend on it.
    m_running = std::any_of(sheet.cells.cbegin(), sheet.cells.cend(),
                            [](const report::SheetCell &c) { return c.role == report::CellRole::Computed; });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    if (m_running)
        layout->addWidget(new QLabel(u"绿色的底色为自动生成的数据"_s, this));
    auto *bar = new QHBoxLayout;
    for (int width : {150, 50, 50, 200}) {
        auto *panel = new QLabel(this);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setMinimumWidth(width);
        // The size is read before the panel is appended, so the names run from 1 to 4.
        panel->setObjectName(u"%1Panel%2"_s.arg(options.name).arg(m_panels.size() + 1));
        m_panels << panel;
        bar->addWidget(panel);
    }
    bar->addStretch(1);
    layout->addLayout(bar);

    int lines = 0;
    for (const report::SheetLine &l : sheet.lines)
        lines = std::max(lines, l.number);
    m_table = new SheetTableView(this);
    m_table->setObjectName(options.name);
    m_model = new QStandardItemModel(lines + 1, 2 + sheet.valueColumns(), m_table);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new SheetCellDelegate(m_sheet, m_table));
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                             | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_table->verticalHeader()->setDefaultSectionSize(21);
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_table->setColumnWidth(c, options.widths.value(c, 100));
    for (int r = 0; r <= lines; ++r) {
        const report::SheetLine *line = sheet.line(r);
        for (int c = 0; c < m_model->columnCount(); ++c) {
            auto *item = new QStandardItem;
            const report::SheetCell *cell = r > 0 && c >= 2 ? sheet.cellAt(r, c - 1) : nullptr;
            // Every item is enabled and selectable, so headings and computed cells can be clicked
            // and entered too; typing is added for the Typed role alone.
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (cell && cell->role == report::CellRole::Typed)
                flags |= Qt::ItemIsEditable;
            item->setFlags(flags);
            if (r == 0) {
                item->setText(options.headings.value(c));
                item->setTextAlignment(Qt::AlignCenter);
                item->setBackground(kSheetGrey);
            } else if (c == 0) {
                item->setText(line ? line->caption : QString());
                item->setBackground(kSheetGrey);
            } else if (c == 1) {
                item->setText(QString::number(r));
                item->setTextAlignment(Qt::AlignCenter);
                item->setBackground(kSheetGrey);
            } else {
                // Alignment follows the column, not the cell, so a mark in a place without a cell
                // lines up with the figures around it. The loop runs to the end, so the last cell
                // listed for the column decides.
                const report::SheetCell *inColumn = nullptr;
                for (const report::SheetCell &other : sheet.cells)
                    if (other.column == c - 1)
                        inColumn = &other;
                if (inColumn && inColumn->entry != report::CellEntry::Text)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The computed green comes first: a computed cell on a marked line stays green.
                if (cell && cell->role == report::CellRole::Computed)
                    item->setBackground(kSheetGreen);
                else if (options.markedLines.contains(r))
                    item->setBackground(options.markColour);
            }
            m_model->setItem(r, c, item);
        }
    }
    layout->addWidget(m_table, 1);
    // Set before the callback below is attached, so that building the grid runs no totals. In a
    // sheet whose highest line is 1 the index is invalid and no cell is current.
    m_table->setCurrentIndex(m_model->index(2, 2));
    m_table->entering = [this](const QModelIndex &index) { entered(index); };
    // Qt moves the current cell at the press and emits clicked at the release, so a click on
    // another cell runs entered() before cellClicked().
    connect(m_table, &QTableView::clicked, this, &SheetTableGrid::cellClicked);
}

QString SheetTableGrid::cellText(int row, int gridColumn) const
{
    const QStandardItem *item = m_model->item(row, gridColumn);
    return item ? item->text() : QString();
}

void SheetTableGrid::setCellText(int row, int gridColumn, const QString &text)
{
    if (QStandardItem *item = m_model->item(row, gridColumn))
        item->setText(text);
}

report::SheetCells SheetTableGrid::texts() const
{
    report::SheetCells texts;
    // Every cell of the sheet gets an entry, an empty one included.
    for (const report::SheetCell &cell : m_sheet.cells)
        texts.insert(cell.name, cellText(cell.line, cell.column + 1));
    return texts;
}

void SheetTableGrid::showTexts(const report::SheetCells &texts, bool all)
{
    // With `all` false a result naming only a few cells leaves the other texts alone; with `all`
    // true a cell missing from `texts` is emptied by the default value.
    for (const report::SheetCell &cell : m_sheet.cells)
        if (all || texts.contains(cell.name))
            setCellText(cell.line, cell.column + 1, texts.value(cell.name));
}

void SheetTableGrid::selectCell(const QString &name)
{
    // An unknown name leaves the current cell as it is, but the table still takes the focus.
    // Moving the current cell runs entered() as a user's move does.
    if (const report::SheetCell *cell = m_sheet.cell(name))
        m_table->setCurrentIndex(m_model->index(cell->line, cell->column + 1));
    m_table->setFocus();
}

void SheetTableGrid::placeMarks()
{
    // A mark in a place without a cell is not part of texts(), and showTexts() does not overwrite
    // it.
    for (const report::SheetMark &m : m_sheet.marks)
        setCellText(m.line, m.column + 1, m.text);
}

QString SheetTableGrid::panel(int n) const
{
    // Panels count from 1; value() gives null outside the list, so panel(0) or panel(5) is an
    // empty text.
    return m_panels.value(n - 1) ? m_panels.value(n - 1)->text() : QString();
}

void SheetTableGrid::cellClicked(const QModelIndex &index)
{
    // Clearing them all first keeps the last cell's place and names from staying when a heading or
    // a caption is clicked, which fills the first panel only.
    for (QLabel *p : m_panels)
        p->clear();
    // Read before the sums below, so the panel shows the clicked cell's text as it was at the
    // click.
    m_panels[0]->setText(cellText(index.row(), index.column()));
    if (index.row() > 0 && index.column() >= 2) {
        const report::SheetLine *line = m_sheet.line(index.row());
        // Shown in the sheet's own terms: grid row 3, column 2 reads "[3,1]".
        m_panels[2]->setText(u"[%1,%2]"_s.arg(index.row()).arg(index.column() - 1));
        m_panels[3]->setText((line ? line->caption.trimmed() : QString()) + u" "_s
                             + m_options.headings.value(index.column()));
    }
    if (m_options.sumsOnClick) {
        QString refusal;
        // What the sums return is written even if one was refused; the signal goes out afterwards,
        // when the grid already shows it.
        showTexts(report::RunSumsInOrder(m_sheet, texts(), &refusal), false);
        if (!refusal.isEmpty())
            emit refused(refusal);
    }
}

void SheetTableGrid::entered(const QModelIndex &index)
{
    // Headings, captions and line numbers have no totals to run.
    if (!m_running || index.row() < 1 || index.column() < 2)
        return;
    const report::SheetCell *cell = m_sheet.cellAt(index.row(), index.column() - 1);
    // The table has already taken back the text of an open editor, so texts() includes what was
    // just typed. Writing the totals does not move the current cell, so this does not call itself
    // again. A place without a cell passes an empty name.
    showTexts(report::RunningTotals(m_sheet, texts(), cell ? cell->name : QString()), false);
}

}  // namespace quorin::ui

#include "moc_SheetTableGrid.cpp"
