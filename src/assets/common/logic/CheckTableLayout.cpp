/*
 * Turns a check table's design into a printable layout. The design is first copied into a general
 * table design, from which tableReport builds the bands; only then are the cells adjusted and the
 * signatures added, since both work on the finished bands.
 */
#include "assets/common/logic/CheckTableLayout.h"

#include "report/TableReport.h"

namespace quorin::assets {

report::ReportLayout CheckTableLayout(const CheckTableDesign &check, const QString &unitLine)
{
    report::TableDesign design;
    design.title = check.title;
    design.unitLeft = unitLine;
    design.unitRight = check.rightLine;
    design.family = check.families;
    design.paper.size = check.paper;
    design.paper.orientation = check.orientation;
    design.paper.margins = check.margins;
    design.fontSize = check.fontSize;
    design.headerRowHeight = check.headerRowHeight;
    design.footerCenter.clear();
    const QList<double> labels = check.labelWidths.isEmpty() ? QList<double>{check.labelWidth} : check.labelWidths;
    double labelsWidth = 0;
    for (double w : labels)
        labelsWidth += w;
    // The paper and margins must be set by now, as contentWidth depends on them. With a content
    // width of 277, one label of 25 and 13 fields, each of the 12 figures gets 21. qMax avoids a
    // division by zero when there are only labels.
    const double figureWidth = (design.paper.contentWidth() - labelsWidth) / qMax(1, int(check.fields.size() - labels.size()));
    for (int i = 0; i < check.fields.size(); ++i) {
        const bool label = i < labels.size();
        design.columns << report::tableColumn(check.heads.value(i), check.fields.at(i), label ? labels.at(i) : figureWidth,
                                              label ? Qt::AlignLeft : Qt::AlignRight,
                                              label ? -1 : check.fieldDecimals.value(check.fields.at(i), check.figureDecimals));
    }
    report::ReportLayout layout = report::tableReport(design);
    // figures of any size fit their cells; headings break where they are written to
    for (report::Element &cell : layout.detail.elements)
        cell.shrunk();
    for (report::Element &cell : layout.columnHeader.elements)
        cell.wrapped();

    const double width = layout.paper.contentWidth();
    // Signatures start 3 below what the summary band already holds; the band grows to take their
    // height of 7 and 1 to spare.
    const double y = layout.summary.height + 3;
    layout.summary.height = y + 8;
    const double step = width / qMax(1, int(check.signatures.size()));
    for (int i = 0; i < check.signatures.size(); ++i) {
        report::Element signature = report::Element::label({i * step, y, step, 7}, check.signatures.at(i)).withFont(design.fontSize);
        if (!check.families.isEmpty())
            signature.withFamily(check.families);
        layout.summary.add(signature);
    }
    return layout;
}

}  // namespace quorin::assets
