/*
 * Draws a horizontal heading whose captions may fill several rows. The shown sections are taken in
 * on-screen order, their captions go to report::tableHeaderCells, and the cells and depth it gives
 * back decide both the height and the painting. Nothing is cached: the cells are worked out again
 * for every size hint and every painted section, so a moved or hidden column needs no bookkeeping
 * here. A cell's column counts shown sections, and shownSections() turns that count back into a
 * logical index.
 */
#include "ui/grid/GridHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace quorin::ui {

GridHeader::GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignCenter);
    // a new caption can change the number of heading rows
    connect(this, &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });
}

QList<int> GridHeader::shownSections() const
{
    QList<int> sections;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (!isSectionHidden(logical))
            sections << logical;
    }
    return sections;
}

QList<report::HeaderCell> GridHeader::cells(int *depth) const
{
    QList<report::TableColumn> columns;
    if (model()) {
        for (int logical : shownSections()) {
            report::TableColumn column;
            column.caption = model()->headerData(logical, Qt::Horizontal).toString();
            columns << column;
        }
    }
    return report::tableHeaderCells(columns, depth);
}

int GridHeader::depth() const
{
    int d = 1;
    cells(&d);
    return d;
}

int GridHeader::rowHeight() const
{
    return fontMetrics().height() + 8;
}

QSize GridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    const int d = depth();
    // The base height stays the lower limit: with a font 16 pixels high, three heading rows ask
    // for 3 * (16 + 8) = 72 pixels.
    if (d > 1)
        size.setHeight(qMax(size.height(), d * rowHeight()));
    return size;
}

void GridHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    int d = 1;
    const QList<report::HeaderCell> all = cells(&d);
    if (d <= 1) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const QList<int> shown = shownSections();
    // Position among the shown sections, not the logical index: with the on-screen order 2, 0, 1
    // and section 0 hidden, section 1 is column 1. A hidden section gives -1.
    const int column = int(shown.indexOf(logicalIndex));
    if (column < 0)
        return;
    // every cell over this column is painted whole, so a cell spanning several columns looks
    // the same whichever of them is repainted
    const int rowH = height() / d;
    for (const report::HeaderCell &cell : all) {
        if (column < cell.column || column >= cell.column + cell.columnSpan)
            continue;
        const int first = shown.at(cell.column);
        const int last = shown.at(cell.column + cell.columnSpan - 1);
        // Viewport positions take scrolling into account, so left is negative when the cell begins
        // outside the view.
        const int left = sectionViewportPosition(first);
        const int right = sectionViewportPosition(last) + sectionSize(last);
        const int top = cell.row * rowH;
        // The last heading row takes the remainder of the division: at height 50 and depth 3, rowH
        // is 16 and the row ends at 50, not 48.
        const int bottom = cell.row + cell.rowSpan >= d ? height() : (cell.row + cell.rowSpan) * rowH;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(left, top, right - left, bottom - top);
        opt.section = logicalIndex;
        opt.text = cell.text;
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        painter->save();
        painter->setClipRect(opt.rect);
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        // the caption stands in the middle of the part in view, so a group wider than the
        // list still shows its name
        QStyleOptionHeader label = opt;
        // A cell from -300 to 500 in a viewport 400 wide is cut to 0..400, so its caption is
        // centred near 200 instead of 100.
        label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this)
                         .intersected(QRect(0, top, viewport()->width(), bottom - top));
        if (!label.rect.isEmpty())
            style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
        painter->restore();
    }
}

}  // namespace quorin::ui

#include "moc_GridHeader.cpp"
