/*
 * Turns a screen grid into printable pages: each public print call packs its arguments into one
 * options record, the visible columns become a ruled table design in millimetres, and the layout
 * engine runs that design over the grid's rows before the handler receives the document. Nothing
 * is kept between calls. A column's pixels are measured twice, plus 10 when the plain calls choose
 * the orientation and plus 5 for its printed width.
 */
#include "report/GridPrint.h"

#include "report/LayoutEngine.h"
#include "report/TableReport.h"

namespace quorin::report {

namespace {

constexpr double kScreenDpi = 96;
constexpr int kPortraitLimit = 729;   // grid pixels that still fit a portrait page

QString printedCaption(const QString &caption, bool afterBar)
{
    if (!afterBar)
        return caption;
    // Index -1 takes the last part, so "a|b|c" gives "c" and a caption without a bar comes back
    // whole.
    return caption.section(QLatin1Char('|'), -1);
}

bool previewGrid(const PrintableGrid &grid, const GridPrintOptions &options, const PreviewHandler &preview,
                 QString *message)
{
    // Only a null pointer counts as no result; an open result without rows goes on to the layout.
    if (!grid.data) {
        if (message)
            *message = noRecordsMessage();
        return false;
    }
    // The document lives for this call only, so a handler that shows it later has to keep a copy.
    const LaidOutDocument document = layoutReport(gridReportLayout(grid, options), *grid.data);
    if (preview)
        preview(document);
    return true;
}

GridPrintOptions exOptions(const QString &title, const QString &footer, double leftMargin, double rightMargin,
                           const QString &orientation, const QString &paper)
{
    GridPrintOptions options;
    options.title = title;
    options.footer = footer;
    options.leftMargin = leftMargin;
    options.rightMargin = rightMargin;
    // The match is exact: any other text, empty included, prints portrait, and the column widths
    // have no say here.
    options.landscape = orientation == QStringLiteral("横打");
    options.paper = paper == QStringLiteral("A3") ? QPageSize::A3 : QPageSize::A4;
    options.captionAfterBar = true;
    return options;
}

GridPrintOptions plainOptions(const PrintableGrid &grid, const QString &title, const QString &footer, bool afterBar)
{
    GridPrintOptions options;
    options.title = title;
    options.footer = footer;
    options.landscape = gridNeedsLandscape(grid.columns);
    options.captionAfterBar = afterBar;
    return options;
}

}  // namespace

QString noRecordsMessage()
{
    return QStringLiteral("无记录，请先查询!");
}

double pixelsToMm(double pixels)
{
    return pixels * 25.4 / kScreenDpi;
}

bool gridNeedsLandscape(const QList<GridColumn> &columns)
{
    // every column of the grid counts here, shown or not, as the grid printing always measured it
    int total = 0;
    for (const GridColumn &column : columns)
        total += column.width + 10;
    // Seven columns of 94 pixels give 7 * 104 = 728 and stay portrait; one pixel more reaches 729
    // and turns the page.
    return total >= kPortraitLimit;
}

ReportLayout gridReportLayout(const PrintableGrid &grid, const GridPrintOptions &options)
{
    TableDesign design;
    design.title = options.title;
    design.unitRight = grid.unitName;
    design.unitFontSize = 8;
    design.paper.size = options.paper;
    design.paper.orientation = options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    design.paper.margins = QMarginsF(options.leftMargin, 10, options.rightMargin, 10);
    design.footerLeft = QStringLiteral("{date} {time}");
    design.footerRight = options.footer;

    // Taken after size, orientation and margins are set, since the room between the margins
    // depends on them.
    const double room = design.paper.contentWidth();
    double used = 0;
    for (const GridColumn &column : grid.columns) {
        if (!column.visible)
            continue;
        // A 64 pixel column prints 69 * 25.4 / 96 = 18.26 mm wide, so 190 mm of room takes ten of
        // them (182.6 mm) and not an eleventh.
        const double width = pixelsToMm(column.width + 5);
        // The first column that does not fit ends the loop, so a narrower one after it is left out
        // as well.
        if (used + width > room)
            break;   // columns are added only while the next one still fits
        TableColumn printed;
        printed.caption = printedCaption(column.caption, options.captionAfterBar);
        printed.literalCaption = true;
        printed.field = column.field;
        printed.width = width;
        printed.alignment = column.alignment;
        design.columns.append(printed);
        used += width;
    }
    return tableReport(design);
}

bool PrintDBGrid(const PrintableGrid &grid, const QString &title, const QString &footer,
                 const PreviewHandler &preview, QString *message)
{
    return previewGrid(grid, plainOptions(grid, title, footer, false), preview, message);
}

bool PrintDBGridEx(const PrintableGrid &grid, const QString &title, const QString &footer, double leftMargin,
                   double rightMargin, const QString &flag, const QString &orientation, const QString &paper,
                   const PreviewHandler &preview, QString *message)
{
    Q_UNUSED(flag);
    return previewGrid(grid, exOptions(title, footer, leftMargin, rightMargin, orientation, paper), preview, message);
}

bool PrintDBGridEh(const PrintableGrid &grid, const QString &title, const QString &footer,
                   const PreviewHandler &preview, QString *message)
{
    return previewGrid(grid, plainOptions(grid, title, footer, true), preview, message);
}

bool PrintDBGridEhEx(const PrintableGrid &grid, const QString &title, const QString &footer, double leftMargin,
                     double rightMargin, const QString &flag, const QString &orientation, const QString &paper,
                     const PreviewHandler &preview, QString *message)
{
    // Both extended calls can share one body because exOptions cuts captions at the bar for
    // either.
    return PrintDBGridEx(grid, title, footer, leftMargin, rightMargin, flag, orientation, paper, preview, message);
}

}  // namespace quorin::report
