/*
 * Draws laid-out pages in millimetres onto a painter and runs that drawing over a PDF writer or a
 * printer. paintPage is the shared step: it scales each item to device pixels and hands it to the
 * text, line or image drawing. printToPdf and print set the page up, begin the painter, work out
 * pixels per millimetre from the device's resolution and call paintPage page by page. The paper
 * has to be set before the painter begins, and a new page is started between pages, not before the
 * first.
 */
#include "report/ReportPainter.h"

#include <QFontMetricsF>
#include <QPageRanges>
#include <QPaintDevice>
#include <QPdfWriter>
#include <QtPrintSupport/QPrinter>   // by module path: the library does not take the print module's include paths

namespace quorin::report {

namespace {

constexpr double kPaddingMm = 0.5;      // between a cell's rule and its text
constexpr double kSmallestPoints = 4;   // auto-shrink stops here

void setPaintError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// A point size that gives `points` real points on a device drawn at `pixelsPerMm`.
double devicePointSize(const QPaintDevice *device, double points, double pixelsPerMm)
{
    // Qt turns points into pixels by the device's dpi, so the size is corrected for the scale in
    // use. At 600 dpi with 600 / 25.4 pixels per millimetre the factor is 1; on a 96 dpi screen at
    // double size, 9 points become 18.
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
    return points * 25.4 * pixelsPerMm / dpi;
}

QFont itemFont(const QPainter &painter, const LaidOutItem &item, double points, double pixelsPerMm)
{
    QFont font;
    font.setFamilies(reportFontFamilies(item.family));
    // Qt takes only point sizes above 0, so a tiny preview scale stops at 0.5.
    font.setPointSizeF(qMax(0.5, devicePointSize(painter.device(), points, pixelsPerMm)));
    font.setBold(item.bold);
    return font;
}

int textFlags(const LaidOutItem &item)
{
    return int(item.alignment) | (item.wordWrap ? int(Qt::TextWordWrap) : 0);
}

void drawText(QPainter &painter, const LaidOutItem &item, const QRectF &rect, double pixelsPerMm)
{
    // Centred text keeps the full width of its cell, which matters in narrow ones; other text is
    // inset on both sides.
    const double padding = (item.alignment & Qt::AlignHCenter) ? 0 : kPaddingMm * pixelsPerMm;
    const QRectF box = rect.adjusted(padding, 0, -padding, 0);
    const int flags = textFlags(item);
    double points = item.fontSize;
    QFont font = itemFont(painter, item, points, pixelsPerMm);
    if (item.autoShrink) {
        auto fits = [&](const QFont &f) {
            // Measured with the same box, flags and device as the drawing below, so line breaks
            // fall in the same places. The half pixel in the next line allows for rounding.
            const QRectF needed = QFontMetricsF(f, painter.device()).boundingRect(box, flags, item.text);
            return needed.width() <= box.width() + 0.5 && needed.height() <= box.height() + 0.5;
        };
        // Shrinks by a tenth at a time: 9, 8.1, 7.29 and so on down to exactly 4. Text that still
        // does not fit at 4 points is drawn at that size, and a font that starts at 4 or less is
        // left alone.
        while (points > kSmallestPoints && !fits(font)) {
            points = qMax(kSmallestPoints, points * 0.9);
            font = itemFont(painter, item, points, pixelsPerMm);
        }
    }
    painter.setFont(font);
    painter.setPen(item.color);
    painter.drawText(box, flags, item.text);
}

void drawImage(QPainter &painter, const LaidOutItem &item, const QRectF &rect)
{
    if (item.image.isNull())
        return;
    QSizeF size = item.image.size();
    // Keeps the picture's proportions: 200 × 100 in a square of 50 becomes 50 × 25, centred with
    // 12.5 free above and below.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(rect.center());
    painter.drawImage(target, item.image);
}

QPageLayout pageLayoutOf(const LaidOutDocument &document)
{
    const QSizeF size = document.pageSizeMm;
    // QPageSize takes the portrait measures and the orientation turns them. Passing a landscape
    // size together with the landscape orientation would turn the page back to portrait.
    const QSizeF portrait(qMin(size.width(), size.height()), qMax(size.width(), size.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), document.orientation, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

}  // namespace

QStringList reportFontFamilies(const QString &preferred)
{
    // Chinese in WenQuanYi Micro Hei first: a PDF maps each embedded glyph back to the first
    // character the font gives it, and Noto Sans CJK gives its ideographs to the Kangxi radicals
    // too (示 comes out of the PDF as ⽰); WenQuanYi maps no radicals, so the text extracts and
    // searches as typed. Noto stays for what WenQuanYi lacks.
    QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei"),
                         QStringLiteral("Noto Sans CJK SC")};
    // a preferred list (comma separated) goes first, in its order
    const QStringList wanted = preferred.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Walks the list backwards because each name is put in front, which leaves the preferred names
    // in their given order. Removing the name first keeps a family from standing in the list
    // twice.
    for (auto it = wanted.crbegin(); it != wanted.crend(); ++it) {
        const QString family = it->trimmed();
        families.removeAll(family);
        families.prepend(family);
    }
    return families;
}

void paintPage(QPainter &painter, const LaidOutDocument &document, int page, const QPointF &origin,
               double pixelsPerMm)
{
    if (page < 0 || page >= document.pageCount())
        return;
    // Pen, font and render hints change below; the caller gets its painter back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    auto toDevice = [&](const QPointF &mm) { return origin + mm * pixelsPerMm; };
    for (const LaidOutItem &item : document.pages.at(page).items) {
        const QRectF rect(toDevice(item.rect.topLeft()), item.rect.size() * pixelsPerMm);
        switch (item.kind) {
        case LaidOutItem::Kind::Text:
            drawText(painter, item, rect, pixelsPerMm);
            break;
        case LaidOutItem::Kind::Line: {
            // A width of 0 makes a cosmetic pen, which Qt draws one pixel wide at any scale.
            QPen pen(item.color, qMax(0.0, item.lineWidth * pixelsPerMm));
            // Square caps reach half the pen's width past both ends, so rules that meet at a
            // corner close it without a notch.
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(QLineF(toDevice(item.line.p1()), toDevice(item.line.p2())));
            break;
        }
        case LaidOutItem::Kind::Image:
            drawImage(painter, item, rect);
            break;
        }
    }
    painter.restore();
}

bool printToPdf(const LaidOutDocument &document, const QString &path, QString *error)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Quorin"));
    writer.setPageLayout(pageLayoutOf(document));
    // Declared after the writer, so it is destroyed before the device it paints on.
    QPainter painter;
    if (!painter.begin(&writer)) {
        setPaintError(error, QStringLiteral("无法写入文件：%1").arg(path));
        return false;
    }
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (int page = 0; page < document.pageCount(); ++page) {
        // The writer opens with its first page ready; calling newPage() for that one too would put
        // a blank page in front.
        if (page > 0)
            writer.newPage();
        paintPage(painter, document, page, QPointF(0, 0), pixelsPerMm);
    }
    return painter.end();
}

bool print(const LaidOutDocument &document, QPrinter *printer, QString *error)
{
    if (!printer) {
        setPaintError(error, QStringLiteral("没有可用的打印机"));
        return false;
    }
    // Puts the origin at the corner of the paper instead of the printable area, so positions in
    // millimetres hold.
    printer->setFullPage(true);
    printer->setPageLayout(pageLayoutOf(document));
    if (!document.title.isEmpty())
        printer->setDocName(document.title);
    QPainter painter;
    if (!painter.begin(printer)) {
        setPaintError(error, QStringLiteral("无法开始打印，请检查打印机设置"));
        return false;
    }
    const double pixelsPerMm = printer->resolution() / 25.4;
    // Page ranges count from 1 and the loop from 0, hence page + 1 below. An empty range means the
    // whole document.
    const QPageRanges ranges = printer->pageRanges();
    // Tells whether a page has been printed yet, which the page index cannot: with the range 3-4,
    // page 3 goes out without newPage() and page 4 with it.
    bool first = true;
    for (int page = 0; page < document.pageCount(); ++page) {
        if (!ranges.isEmpty() && !ranges.contains(page + 1))
            continue;
        if (!first)
            printer->newPage();
        first = false;
        paintPage(painter, document, page, QPointF(0, 0), pixelsPerMm);
    }
    return painter.end();
}

}  // namespace quorin::report
