/*
 * Draws the bars of one page with labels, shares and a legend, and lets a click change a colour.
 * geometry is the centre: it computes the plot, legend and bar boxes for a given rectangle, and
 * both draw and the hit tests take them from there, so what is clicked matches what is painted.
 * The boxes are numbered within the page, while m_bars and m_colors are indexed over all pages;
 * the offset (m_page - 1) * m_perPage leads from one to the other. The setters only store state
 * and request a repaint.
 */
#include "statistics/forms/ClassBarChart.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include "core/util/Text.h"

namespace quorin::statistics {

namespace {

const QList<QColor> kPalette{QColor(0xe0, 0x40, 0x40), QColor(0x40, 0x80, 0xe0), QColor(0x40, 0xb0, 0x60),
                             QColor(0xe0, 0xa0, 0x30), QColor(0x90, 0x50, 0xc0), QColor(0x30, 0xb0, 0xb0)};

// Draws one bar into its box. Rectangle, cylinder and ellipse are painted directly and return; the
// other shapes build an outline that is closed and filled after the switch.
void drawBar(QPainter &painter, const QRect &r, ClassBarChart::Shape shape, const QColor &color)
{
    painter.setBrush(color);
    painter.setPen(color.darker(150));
    if (r.height() <= 0) {   // a bar of nothing: its place on the axis
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        return;
    }
    QPainterPath path;
    switch (shape) {
    case ClassBarChart::Rectangle:
    // ShapeCount is the number of shapes and not a shape; it is drawn as a rectangle so that the
    // switch covers the whole enum.
    case ClassBarChart::ShapeCount:
        painter.drawRect(r);
        return;
    case ClassBarChart::Pyramid:
        path.moveTo(r.left(), r.bottom());
        path.lineTo(r.center().x(), r.top());
        path.lineTo(r.right(), r.bottom());
        break;
    case ClassBarChart::InvPyramid:
        path.moveTo(r.left(), r.top());
        path.lineTo(r.right(), r.top());
        path.lineTo(r.center().x(), r.bottom());
        break;
    case ClassBarChart::Cylinder: {
        // The cap is a sixth of the width, at least 2 but never higher than the bar: a bar 60 wide
        // and 100 high gets a cap of 10, and its body starts and ends 5 inside the box. The
        // lighter lid is drawn last so that it lies over the body.
        const int cap = qMin(r.height(), qMax(2, r.width() / 6));
        painter.drawRect(r.adjusted(0, cap / 2, 0, -cap / 2));
        painter.drawEllipse(QRect(r.left(), r.bottom() - cap, r.width(), cap));
        painter.setBrush(color.lighter(130));
        painter.drawEllipse(QRect(r.left(), r.top(), r.width(), cap));
        return;
    }
    case ClassBarChart::Ellipse:
        painter.drawEllipse(r);
        return;
    case ClassBarChart::Arrow: {
        // A bar 80 wide and 200 high gets a head of 40 and a shaft from 20 to 60. The limit to the
        // bar's height keeps the head of a low bar from reaching below the axis.
        const int head = qMin(r.height(), r.width() / 2);
        const int inset = r.width() / 4;
        path.moveTo(r.left() + inset, r.bottom());
        path.lineTo(r.left() + inset, r.top() + head);
        path.lineTo(r.left(), r.top() + head);
        path.lineTo(r.center().x(), r.top());
        path.lineTo(r.right(), r.top() + head);
        path.lineTo(r.right() - inset, r.top() + head);
        path.lineTo(r.right() - inset, r.bottom());
        break;
    }
    }
    path.closeSubpath();
    painter.drawPath(path);
}

}  // namespace

ClassBarChart::ClassBarChart(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(600, 360);
    setAutoFillBackground(true);
    // A cancelled colour dialog returns an invalid colour; the old one is then handed back, so
    // callers can assign the result without a check.
    pickColor = [](QWidget *owner, const QColor &color) {
        const QColor chosen = QColorDialog::getColor(color, owner);
        return chosen.isValid() ? chosen : color;
    };
}

void ClassBarChart::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void ClassBarChart::setBars(const QList<ChartBar> &bars)
{
    m_bars = bars;
    // Colours picked by hand are lost here. The new list gets one colour per bar, repeating the
    // palette from the seventh bar on, and must stay as long as m_bars because both share an
    // index.
    m_colors.clear();
    for (int i = 0; i < bars.size(); ++i)
        m_colors << kPalette.at(i % kPalette.size());
    m_page = 1;
    update();
}

int ClassBarChart::pageCount() const
{
    // Rounds up: with 6 bars to a page, 12 bars give 17 / 6 = 2 pages and 13 give 18 / 6 = 3. An
    // empty chart still has one page, so page 1 is always valid.
    return qMax(1, int((m_bars.size() + m_perPage - 1) / m_perPage));
}

bool ClassBarChart::showPage(int page)
{
    if (page < 1 || page > pageCount())
        return false;
    m_page = page;
    update();
    return true;
}

void ClassBarChart::setShape(Shape shape)
{
    m_shape = shape;
    update();
}

void ClassBarChart::setRandomShapes(bool on)
{
    m_random = on;
    update();
}

QString ClassBarChart::shareText(int index) const
{
    // The base runs over all pages, not just the current one. With bars of 30 and 70 and a total
    // row of 100 it is 100, so the total row itself reads 100%. A base of zero would divide by
    // zero and gives "0%" instead.
    double base = 0;
    for (const ChartBar &bar : m_bars)
        if (!bar.isTotal)
            base += bar.value;
    if (index < 0 || index >= m_bars.size() || base == 0)
        return QStringLiteral("0%");
    return DecimalText(m_bars.at(index).value / base * 100, 0) + QLatin1Char('%');
}

ClassBarChart::Geometry ClassBarChart::geometry(const QRect &area) const
{
    Geometry g;
    // An area of 800 by 400 gives a title strip of 40, a plot of 520 by 320 starting at (40, 40)
    // and a legend of 200 by 160 to its right.
    const int titleHeight = area.height() / 10;
    const int legendWidth = area.width() / 4;
    g.plot = QRect(area.left() + area.width() / 20, area.top() + titleHeight, area.width() - legendWidth - area.width() / 10,
                   area.height() - titleHeight * 2);
    g.legend = QRect(g.plot.right() + area.width() / 40, g.plot.top(), legendWidth, g.plot.height() / 2);
    const int first = (m_page - 1) * m_perPage;
    const int count = qMin(m_perPage, int(m_bars.size()) - first);
    // The scale is set by the highest bar of this page, so bar heights cannot be compared between
    // pages.
    double top = 0;
    for (int i = 0; i < count; ++i)
        top = qMax(top, m_bars.at(first + i).value);
    const int slot = g.plot.width() / m_perPage;
    for (int i = 0; i < count; ++i) {
        const double v = qMax(0.0, m_bars.at(first + i).value);
        // The highest bar takes 85 % of the plot; draw puts label and share in the space above it.
        // With a plot 400 high, values of 100 and 50 give 340 and 170. Negative values count as 0,
        // and a page without a positive value gets bars of height 0.
        const int h = top > 0 ? int(g.plot.height() * 0.85 * v / top) : 0;
        const int w = slot * 8 / 10;
        g.bars << QRect(g.plot.left() + i * slot + (slot - w) / 2, g.plot.bottom() - h, w, h);
    }
    return g;
}

void ClassBarChart::draw(QPainter &painter, const QRect &area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const Geometry g = geometry(area);
    QFont font = painter.font();
    // The text size follows the area, so a printed page has lettering in proportion to its chart,
    // down to 8 pixels at least.
    font.setPixelSize(qMax(8, area.height() / 30));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(area.left() + 8, area.top(), area.width(), area.height() / 10), Qt::AlignLeft | Qt::AlignVCenter,
                     m_title);
    painter.drawLine(g.plot.bottomLeft(), g.plot.bottomRight());
    const int first = (m_page - 1) * m_perPage;
    for (int i = 0; i < g.bars.size(); ++i) {
        const int index = first + i;
        Shape shape = m_shape;
        if (m_random)
            shape = Shape(QRandomGenerator::global()->bounded(int(ShapeCount)));
        drawBar(painter, g.bars.at(i), shape, m_colors.value(index));
        painter.setPen(Qt::black);
        // Room for two lines of text, ending 2 pixels above the bar and reaching 20 pixels past it
        // on either side.
        const QRect mark(g.bars.at(i).left() - 20, g.bars.at(i).top() - font.pixelSize() * 2 - 4, g.bars.at(i).width() + 40,
                         font.pixelSize() * 2 + 2);
        painter.drawText(mark, Qt::AlignCenter, m_bars.at(index).label + QLatin1Char('\n') + shareText(index));
    }
    // the legend: every bar of the page with its value
    painter.setBrush(m_legendColor);
    painter.setPen(Qt::black);
    painter.drawRect(g.legend);
    // The rows share the legend's height evenly, so they get lower as the page holds more bars.
    const int line = g.bars.isEmpty() ? 0 : g.legend.height() / qMax(1, int(g.bars.size()));
    for (int i = 0; i < g.bars.size(); ++i) {
        const int index = first + i;
        const QRect row(g.legend.left() + 4, g.legend.top() + i * line, g.legend.width() - 8, line);
        painter.fillRect(QRect(row.left(), row.center().y() - 4, 8, 8), m_colors.value(index));
        painter.drawText(row.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_bars.at(index).label);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, NumberText(m_bars.at(index).value));
    }
    painter.restore();
}

int ClassBarChart::barAt(const QPoint &point) const
{
    // Uses the same rectangle as paintEvent. A bar of height 0 contains no point and so cannot be
    // hit.
    const Geometry g = geometry(rect());
    for (int i = 0; i < g.bars.size(); ++i)
        if (g.bars.at(i).contains(point))
            return (m_page - 1) * m_perPage + i;
    return -1;
}

QRect ClassBarChart::barBox(int i) const
{
    return geometry(rect()).bars.value(i);
}

bool ClassBarChart::onLegend(const QPoint &point) const
{
    return geometry(rect()).legend.contains(point);
}

void ClassBarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    draw(painter, rect());
}

void ClassBarChart::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int bar = barAt(at);
    if (bar >= 0) {
        // bar is an index over all pages, as m_colors needs, so the colour stays with its bar when
        // the page changes.
        m_colors[bar] = pickColor(this, m_colors.value(bar));
        update();
    } else if (onLegend(at)) {
        m_legendColor = pickColor(this, m_legendColor);
        update();
    }
    QWidget::mousePressEvent(event);
}

}  // namespace quorin::statistics

#include "moc_ClassBarChart.cpp"
