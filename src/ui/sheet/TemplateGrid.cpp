/*
 * Fills a table widget from a grid template and keeps a copy of it, which later tells the label
 * cells and the text a cleared cell goes back to. Figures come in by place through setCell and
 * setValue or by cell name through putCells; the methods that read the grid back all go through
 * cell(). The methods here take the column before the row, those of QTableWidget the row before
 * the column. loadTemplate comes first: until then the grid has no rows or columns, and writes are
 * dropped.
 */
#include "ui/sheet/TemplateGrid.h"

#include <QHeaderView>

namespace quorin::ui {

namespace {
// The room a cell's text needs beside its own width: the cell's margins and its grid line.
constexpr int kCellPadding = 10;

// A cell of the layout. The layout's green marks the cells a clerk types into; it shows only
// where the grid takes typing in the cell now: a cell that refuses typing (a grid only shown, a
// cell not open for entry) is drawn plain, so that it does not look like an input.
class LayoutCell : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // The colour is decided at each read and the stored one stays, so a change of the edit
    // triggers or of a cell's flags shows at the next paint without recolouring the items.
    QVariant data(int role) const override
    {
        const QVariant value = QTableWidgetItem::data(role);
        if (role != Qt::BackgroundRole || value.value<QBrush>().color() != report::kValueCellColour)
            return value;
        const QTableWidget *grid = tableWidget();
        const bool typed = grid && grid->editTriggers() != QAbstractItemView::NoEditTriggers
                           && (flags() & Qt::ItemIsEditable);
        return typed ? value : QVariant();
    }
    // Keeps a copy a LayoutCell; the base's clone would be a plain item that shows the green even
    // where nothing can be typed.
    QTableWidgetItem *clone() const override { return new LayoutCell(*this); }
};
}  // namespace

TemplateGrid::TemplateGrid(const char *name, QWidget *parent) : QTableWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    // With no edit trigger set, the green stays hidden as well, until a window allows typing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    setWordWrap(false);
}

void TemplateGrid::loadTemplate(const report::GridTemplate &layout)
{
    m_layout = layout;
    // Merged blocks belong to the view, not to the items, so they are taken off separately;
    // otherwise those of the last template could lie over the new one.
    clearSpans();
    clear();
    setRowCount(layout.rows);
    setColumnCount(layout.columns);
    const QColor heading = palette().color(QPalette::Button);
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns; ++c) {
            auto *item = new LayoutCell(layout.text(c, r));
            const bool fixed = r < layout.fixedRows || c < layout.fixedColumns;
            // The template's own colour wins; the palette's heading colour fills in only for fixed
            // cells without one.
            QColor background = layout.background(c, r);
            if (!background.isValid() && fixed)
                background = heading;
            if (background.isValid())
                item->setBackground(background);
            if (fixed)
                item->setTextAlignment(Qt::AlignCenter);
            setItem(r, c, item);
        }
    }
    // A block's x and y are column and row: QRect(2, 0, 3, 1) merges columns 2 to 4 of row 0. Qt
    // refuses a span of a single cell with a warning, hence the test.
    for (const QRect &block : layout.spans)
        if (block.width() > 1 || block.height() > 1)
            setSpan(block.top(), block.left(), block.height(), block.width());
    // a column is at least as wide as the layout's texts in it, so that no caption is cut
    QList<int> widths(layout.columns, 0);
    for (int c = 0; c < layout.columns; ++c)
        widths[c] = layout.widths.value(c, 80);
    // Needs the spans set above: a text in a block merged across columns is passed over, as it has
    // the room of several. In a column of 80, a text of 95 pixels gives 95 + 10 = 105, while one
    // of 60 leaves 80.
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 0; c < layout.columns; ++c)
            if (columnSpan(r, c) == 1 && !layout.text(c, r).isEmpty())
                widths[c] = qMax(widths[c], fontMetrics().horizontalAdvance(layout.text(c, r)) + kCellPadding);
    for (int c = 0; c < layout.columns; ++c)
        setColumnWidth(c, widths[c]);
}

report::GridTemplate TemplateGrid::shownLayout() const
{
    report::GridTemplate shown = m_layout;
    // Emptied first, so that a cell cleared since the load does not come back with its template
    // text.
    shown.texts.clear();
    shown.rows = rowCount();
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (const QString text = cell(c, r); !text.isEmpty())
                shown.texts.insert(QPoint(c, r), text);
    return shown;
}

QString TemplateGrid::cell(int column, int row) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void TemplateGrid::setCell(int column, int row, const QString &text)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return;
    // A cell may have no item, as in a row inserted after the load; it then gets a plain one
    // without the template's colour.
    if (QTableWidgetItem *it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

bool TemplateGrid::setValue(int column, int row, const QString &text)
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount() || isLabelCell(column, row))
        return false;
    setCell(column, row, text);
    return true;
}

void TemplateGrid::clearValues()
{
    // Fixed rows and columns are left out by the start of the loops, labels by the test, so
    // captions set at run time there stay.
    for (int r = m_layout.fixedRows; r < rowCount(); ++r)
        for (int c = m_layout.fixedColumns; c < columnCount(); ++c)
            if (!isLabelCell(c, r))
                setCell(c, r, m_layout.text(c, r));
}

QList<QStringList> TemplateGrid::texts() const
{
    QList<QStringList> rows;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList row;
        // A cell without an item gives an empty text, so every row has the same number of entries.
        for (int c = 0; c < columnCount(); ++c)
            row << cell(c, r);
        rows << row;
    }
    return rows;
}

report::SheetCells TemplateGrid::sheetCells(const report::Sheet &sheet) const
{
    report::SheetCells cells;
    for (const report::SheetCell &c : sheet.cells)
        if (c.gridColumn >= 0 && c.gridRow >= 0)
            cells.insert(c.name, cell(c.gridColumn, c.gridRow));
    return cells;
}

void TemplateGrid::putCells(const report::Sheet &sheet, const report::SheetCells &cells)
{
    // Names the sheet does not know are skipped, and cells not named keep their texts. Since
    // setCell does the writing, a label can be overwritten here, unlike with setValue.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (const report::SheetCell *c = sheet.cell(it.key()); c && c->gridColumn >= 0 && c->gridRow >= 0)
            setCell(c->gridColumn, c->gridRow, it.value());
}

}  // namespace quorin::ui

#include "moc_TemplateGrid.cpp"
