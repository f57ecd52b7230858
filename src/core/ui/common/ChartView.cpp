/*
 * Turns a ChartSpec into a QChart with bar, line or pie series and shows it in a widget or paints
 * it into an image. BuildChart() makes a new chart without an owner on each call; RenderChart()
 * gives it to a scene of its own, and setSpec() gives it to the view. The view keeps the spec, so
 * toImage() draws from that rather than from the widget.
 */
#include "core/ui/common/ChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>

namespace quorin::ui {

namespace {

// The series must already be in the chart, as attachAxis() works only for a series and an axis
// that belong to the same chart.
void addAxes(QChart *chart, const ChartSpec &spec, QAbstractSeries *series)
{
    auto *categories = new QBarCategoryAxis(chart);
    categories->append(spec.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto *values = new QValueAxis(chart);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
}

void addBars(QChart *chart, const ChartSpec &spec)
{
    auto *bars = new QBarSeries(chart);
    for (const ChartSeries &s : spec.series) {
        auto *set = new QBarSet(s.name, bars);
        for (double v : s.values)
            *set << v;
        bars->append(set);
    }
    chart->addSeries(bars);
    addAxes(chart, spec, bars);
    // value axis from zero, as bar heights are read against it
    for (QAbstractAxis *axis : chart->axes(Qt::Vertical))
        if (auto *values = qobject_cast<QValueAxis *>(axis)) {
            // Values from 5 to 20 get a minimum of 0, while a minimum of -3 stays. Nice numbers
            // come last because they round the range set here.
            values->setMin(qMin(0.0, values->min()));
            values->applyNiceNumbers();
        }
}

void addLines(QChart *chart, const ChartSpec &spec)
{
    for (const ChartSeries &s : spec.series) {
        auto *line = new QLineSeries(chart);
        line->setName(s.name);
        for (int i = 0; i < s.values.size(); ++i)
            line->append(i, s.values.at(i));
        chart->addSeries(line);
    }
    // lines are drawn against the category positions 0, 1, 2 ...
    auto *categories = new QBarCategoryAxis(chart);
    categories->append(spec.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    auto *values = new QValueAxis(chart);
    chart->addAxis(values, Qt::AlignLeft);
    // addAxes() makes a pair of axes per call; here one pair serves the lines together, so they
    // share a scale.
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(categories);
        series->attachAxis(values);
    }
    values->applyNiceNumbers();
}

void addPie(QChart *chart, const ChartSpec &spec)
{
    auto *pie = new QPieSeries(chart);
    if (!spec.series.isEmpty()) {
        const ChartSeries &s = spec.series.first();
        pie->setName(s.name);
        // value(i) gives an empty label where there are more values than categories. Series after
        // the first are not drawn.
        for (int i = 0; i < s.values.size(); ++i)
            pie->append(spec.categories.value(i), s.values.at(i));
    }
    chart->addSeries(pie);
}

}  // namespace

QChart *BuildChart(const ChartSpec &spec)
{
    auto *chart = new QChart;
    chart->setTitle(spec.title);
    chart->legend()->setVisible(spec.legend);
    switch (spec.kind) {
    case ChartSpec::Kind::Bar:
        addBars(chart, spec);
        break;
    case ChartSpec::Kind::Line:
        addLines(chart, spec);
        break;
    case ChartSpec::Kind::Pie:
        addPie(chart, spec);
        break;
    }
    return chart;
}

QImage RenderChart(const ChartSpec &spec, const QSize &size)
{
    if (size.isEmpty())
        return {};
    // a chart laid out in its own scene: a view that was never shown would draw it unlaid-out
    QGraphicsScene scene;
    QChart *chart = BuildChart(spec);
    scene.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    scene.setSceneRect(QRectF(QPointF(0, 0), size));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size), scene.sceneRect());
    return image;   // the scene deletes the chart
}

ChartView::ChartView(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
}

void ChartView::setSpec(const ChartSpec &spec)
{
    m_spec = spec;
    QChart *old = chart();
    setChart(BuildChart(spec));
    delete old;   // setChart leaves the old chart to its owner
}

// An empty size means the widget's current size; if that is empty too, RenderChart() returns a
// null image.
QImage ChartView::toImage(const QSize &size) const
{
    return RenderChart(m_spec, size.isEmpty() ? this->size() : size);
}

}  // namespace quorin::ui
