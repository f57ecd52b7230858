/*
 * Turns a TableDesign into the bands of a ReportLayout. tableReport() assembles them from small
 * builders, and everything that follows the columns takes its position from columnLefts(), which
 * keeps headings, data cells and sums in line. The heading is first worked out by
 * tableHeaderCells() in row and column indexes, then headingBand() turns those into rectangles.
 * Totals rows reuse the data cell builder with an aggregate set, and the font family is stamped on
 * last.
 */
#include "report/TableReport.h"

namespace quorin::report {

namespace {

constexpr double kTitleHeight = 12;
constexpr double kLineHeight = 6;
constexpr double kFooterHeight = 8;

// The list has at least one part: split() keeps empty parts, so an empty caption gives one empty
// string and "A||B" gives three parts.
QStringList captionParts(const TableColumn &column)
{
    return column.literalCaption ? QStringList{column.caption} : column.caption.split(QLatin1Char('|'));
}

// Columns c and c+1 share the heading at `row` when their captions agree up to it and it is
// not the last part of either (a last part stands over its own column only).
bool sharesHeading(const QStringList &a, const QStringList &b, int row)
{
    if (row >= a.size() - 1 || row >= b.size() - 1)
        return false;
    // Every part from the top down to `row` has to agree, not just the one at `row`: "A|X|1" and
    // "B|X|2" both have X in row 1 but under different parents, so they keep separate cells.
    for (int i = 0; i <= row; ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

// Returns one entry more than there are columns, the last being the table's right edge: widths 20,
// 30 and 10 give 0, 20, 50, 60. A run of columns can then be measured even when it ends at the
// last one.
QList<double> columnLefts(const QList<TableColumn> &columns)
{
    QList<double> lefts;
    double x = 0;
    for (const TableColumn &column : columns) {
        lefts.append(x);
        x += column.width;
    }
    lefts.append(x);
    return lefts;
}

// Digit boxes win over an expression, and an expression over the field. A digit cell returns
// early, so the column's alignment and decimals do not reach it.
Element bodyCell(const TableColumn &column, const QRectF &rect, double fontSize)
{
    if (column.digitBoxes > 0)
        return Element::digitCell(rect, column.field, column.digitBoxes).withFont(fontSize);
    Element cell = column.expression ? Element::computed(rect, column.expression) : Element::dbField(rect, column.field);
    return cell.aligned(column.alignment).withDecimals(column.decimals).withFont(fontSize).ruled();
}

// A totals row: the caption across the columns before the first total, sums under the totals.
Band totalsRow(const TableDesign &design, const QString &caption)
{
    Band band;
    band.height = design.rowHeight;
    const QList<double> lefts = columnLefts(design.columns);
    // With widths 20, 30, 25 and a total in the third column, the caption gets 0 to 50 and the sum
    // starts at 50. When the first column is itself a total there is no room, and the caption is
    // left out.
    int firstTotal = 0;
    while (firstTotal < design.columns.size() && !design.columns.at(firstTotal).total)
        ++firstTotal;
    if (firstTotal > 0) {
        band.add(Element::label(QRectF(0, 0, lefts.at(firstTotal), design.rowHeight), caption)
                     .aligned(Qt::AlignHCenter).withFont(design.fontSize).ruled());
    }
    for (int c = firstTotal; c < design.columns.size(); ++c) {
        const TableColumn &column = design.columns.at(c);
        const QRectF rect(lefts.at(c), 0, column.width, design.rowHeight);
        // The empty ruled cell keeps the grid closed between two totals.
        if (!column.total) {
            band.add(Element::label(rect, QString()).ruled());
            continue;
        }
        Element cell = bodyCell(column, rect, design.fontSize);
        cell.aggregate = Element::Aggregate::Sum;
        if (cell.kind == Element::Kind::Text)
            cell.aligned(column.alignment == Qt::AlignLeft ? Qt::AlignRight : column.alignment);
        band.add(cell);
    }
    return band;
}

Band headingBand(const TableDesign &design)
{
    int depth = 0;
    const QList<HeaderCell> cells = tableHeaderCells(design.columns, &depth);
    const QList<double> lefts = columnLefts(design.columns);
    Band band;
    band.height = depth * design.headerRowHeight;
    for (const HeaderCell &cell : cells) {
        const TableColumn &column = design.columns.at(cell.column);
        const QRectF rect(lefts.at(cell.column), cell.row * design.headerRowHeight,
                          lefts.at(cell.column + cell.columnSpan) - lefts.at(cell.column),
                          cell.rowSpan * design.headerRowHeight);
        const bool placeRow = column.digitBoxes > 0 && cell.row == depth - 1 && cell.columnSpan == 1
                              && cell.text.isEmpty();
        if (placeRow)
            band.add(Element::digitHeads(rect, column.digitBoxes).withFont(qMin(7.0, design.fontSize)).shrunk());
        else
            band.add(Element::label(rect, cell.text).aligned(Qt::AlignCenter).withFont(design.fontSize, true)
                         .wrapped().ruled());
    }
    return band;
}

Band titleBand(const TableDesign &design)
{
    const double width = design.paper.contentWidth();
    Band band;
    band.add(Element::label(QRectF(0, 0, width, kTitleHeight), design.title)
                 .aligned(Qt::AlignCenter).withFont(design.titleSize, true));
    // From here band.height is also the y position of the next line, so it is raised only after
    // that line's elements are placed. With both optional lines it goes 12, 18, 24 and ends at 25.
    band.height = kTitleHeight;
    if (!design.subtitle.isEmpty()) {
        band.add(Element::label(QRectF(0, band.height, width, kLineHeight), design.subtitle)
                     .aligned(Qt::AlignCenter).withFont(design.fontSize));
        band.height += kLineHeight;
    }
    if (!design.unitLeft.isEmpty() || !design.unitRight.isEmpty()) {
        const QRectF line(0, band.height, width, kLineHeight);
        band.add(Element::label(line, design.unitLeft).aligned(Qt::AlignLeft).withFont(design.unitFontSize));
        band.add(Element::label(line, design.unitRight).aligned(Qt::AlignRight).withFont(design.unitFontSize));
        band.height += kLineHeight;
    }
    band.height += 1;   // a little air above the table
    return band;
}

Band footerBand(const TableDesign &design)
{
    const QRectF line(0, kFooterHeight - kLineHeight, design.paper.contentWidth(), kLineHeight);
    Band band;
    band.height = kFooterHeight;
    band.add(Element::label(line, design.footerLeft).aligned(Qt::AlignLeft).withFont(design.fontSize));
    band.add(Element::label(line, design.footerCenter).aligned(Qt::AlignHCenter).withFont(design.fontSize));
    band.add(Element::label(line, design.footerRight).aligned(Qt::AlignRight).withFont(design.fontSize));
    return band;
}

}  // namespace

// Works row by row from the top, each row left to right. Captions "A|B", "A|C" and "D" give a
// depth of 2: row 0 holds A over two columns and D with a row span of 2, row 1 holds B and C.
QList<HeaderCell> tableHeaderCells(const QList<TableColumn> &columns, int *depthOut)
{
    QList<QStringList> parts;
    int depth = 1;
    bool numbered = false;
    for (const TableColumn &column : columns) {
        parts.append(captionParts(column));
        depth = qMax(depth, int(parts.last().size()) + (column.digitBoxes > 0 ? 1 : 0));
        numbered = numbered || !column.number.isEmpty();
    }
    QList<HeaderCell> cells;
    for (int row = 0; row < depth; ++row) {
        for (int c = 0; c < columns.size();) {
            const QStringList &p = parts.at(c);
            const int captionRows = depth - (columns.at(c).digitBoxes > 0 ? 1 : 0);
            // The caption ended above this row and its last part already covers the rows below by
            // its row span, so nothing is added except the textless cell in a digit column's last
            // row.
            if (row >= p.size()) {
                if (row == depth - 1 && columns.at(c).digitBoxes > 0)
                    cells.append(HeaderCell{QString(), row, c, 1, 1});
                ++c;
                continue;
            }
            int span = 1;
            // Comparing with the first column of the run is enough, since sharing means equal
            // leading parts. A last part never shares, so two neighbours both captioned "A" stay
            // two cells.
            while (c + span < columns.size() && sharesHeading(p, parts.at(c + span), row))
                ++span;
            const bool last = row == p.size() - 1;
            // With a depth of 3, a one-part caption spans 3 rows, or 2 in a column with digit
            // boxes; an upper part takes one row.
            cells.append(HeaderCell{p.at(row), row, c, last ? captionRows - row : 1, span});
            c += span;
        }
    }
    if (numbered) {
        for (int c = 0; c < columns.size(); ++c)
            cells.append(HeaderCell{columns.at(c).number, depth, c, 1, 1});
        ++depth;
    }
    if (depthOut)
        *depthOut = depth;
    return cells;
}

TableColumn tableColumn(const QString &caption, const QString &field, double width, Qt::Alignment alignment, int decimals)
{
    TableColumn c;
    c.caption = caption;
    c.field = field;
    c.width = width;
    c.alignment = alignment;
    c.decimals = decimals;
    return c;
}

ReportLayout tableReport(const TableDesign &design)
{
    ReportLayout layout;
    layout.name = design.name.isEmpty() ? design.title : design.name;
    layout.paper = design.paper;
    (design.titleOnEveryPage ? layout.pageHeader : layout.title) = titleBand(design);
    layout.columnHeader = headingBand(design);

    const QList<double> lefts = columnLefts(design.columns);
    layout.detail.height = design.rowHeight;
    for (int c = 0; c < design.columns.size(); ++c) {
        const QRectF rect(lefts.at(c), 0, design.columns.at(c).width, design.rowHeight);
        layout.detail.add(bodyCell(design.columns.at(c), rect, design.fontSize));
    }

    // Without a total column the summary stays a default band, and a group is still recorded but
    // gets no footer.
    bool anyTotal = false;
    for (const TableColumn &column : design.columns)
        anyTotal = anyTotal || column.total;
    if (!design.groupField.isEmpty()) {
        Group group;
        group.field = design.groupField;
        if (anyTotal)
            group.footer = totalsRow(design, design.groupTotalCaption);
        layout.groups.append(group);
    }
    if (anyTotal)
        layout.summary = totalsRow(design, design.totalCaption);
    layout.pageFooter = footerBand(design);
    // Has to follow the building of the bands, because it overwrites the family element by
    // element. Elements a caller adds to the returned layout are not reached by it.
    if (!design.family.isEmpty()) {
        for (Band *band : {&layout.pageHeader, &layout.title, &layout.columnHeader, &layout.detail, &layout.summary,
                           &layout.pageFooter})
            for (Element &element : band->elements)
                element.family = design.family;
        for (Group &group : layout.groups)
            for (Band *band : {&group.header, &group.footer})
                for (Element &element : band->elements)
                    element.family = design.family;
    }
    return layout;
}

}  // namespace quorin::report
