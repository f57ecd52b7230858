#pragma once
// Printing a grid as it stands on the screen: its visible columns, in order and as wide as they are,
// over the rows it shows. The grid widgets describe themselves as a PrintableGrid and pass a handler
// that shows the laid-out document (normally in TFrmmypreview).

#include <QList>
#include <QString>
#include <functional>

#include "report/LaidOutDocument.h"
#include "report/ReportData.h"
#include "report/ReportLayout.h"

namespace quorin::report {

struct GridColumn {
    QString caption;              // the grid's title text; multi-title grids write "上|下"
    QString field;
    int width = 64;               // screen pixels, as the grid has it
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
};

struct PrintableGrid {
    QList<GridColumn> columns;
    const ReportData *data = nullptr;   // null while the grid's result is not open
    QString unitName;                   // the own unit's name (first `department` row)
};

struct GridPrintOptions {
    QString title;
    QString footer;
    bool landscape = false;
    QPageSize::PageSizeId paper = QPageSize::A4;
    double leftMargin = 10;       // mm
    double rightMargin = 10;      // mm
    bool captionAfterBar = false; // print only the part of a caption after its last "|"
};

using PreviewHandler = std::function<void(const LaidOutDocument &)>;

// The message shown when the grid has no open result.
QString noRecordsMessage();

// Millimetres of a grid width given in screen pixels.
double pixelsToMm(double pixels);
// Portrait when the columns' widths plus 10 each add up to less than 729, else landscape.
bool gridNeedsLandscape(const QList<GridColumn> &columns);
// The report of a grid: title (bold 16 pt), the unit's name (8 pt, right), one ruled column per
// visible grid column (its width plus 5) while the next one still fits, and a page footer with the
// print date and time, "第 n 页" and the footer text.
ReportLayout gridReportLayout(const PrintableGrid &grid, const GridPrintOptions &options);

// Each builds the grid's report over its rows and hands the pages to `preview`. They return false,
// with noRecordsMessage() in `message`, when the grid has no open result.
bool PrintDBGrid(const PrintableGrid &grid, const QString &title, const QString &footer,
                 const PreviewHandler &preview, QString *message = nullptr);
// Margins in mm; landscape when `orientation` is "横打", A3 when `paper` is "A3"; `flag` is not used.
bool PrintDBGridEx(const PrintableGrid &grid, const QString &title, const QString &footer, double leftMargin,
                   double rightMargin, const QString &flag, const QString &orientation, const QString &paper,
                   const PreviewHandler &preview, QString *message = nullptr);
// The same for the multi-title grid: a caption "上|下" prints as "下".
bool PrintDBGridEh(const PrintableGrid &grid, const QString &title, const QString &footer,
                   const PreviewHandler &preview, QString *message = nullptr);
bool PrintDBGridEhEx(const PrintableGrid &grid, const QString &title, const QString &footer, double leftMargin,
                     double rightMargin, const QString &flag, const QString &orientation, const QString &paper,
                     const PreviewHandler &preview, QString *message = nullptr);

}  // namespace quorin::report
