#include "ui/common/ChartView.h"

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

void addAxes(QChart *chart, const ChartData &data, QAbstractSeries *series)
{
    auto *categories = new QBarCategoryAxis(chart);
    categories->append(data.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);
    auto *values = new QValueAxis(chart);
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
}

void addBars(QChart *chart, const ChartData &data)
{
    auto *bars = new QBarSeries(chart);
    for (const ChartSeries &s : data.series) {
        auto *set = new QBarSet(s.name, bars);
        for (double v : s.values)
            *set << v;
        bars->append(set);
    }
    chart->addSeries(bars);
    addAxes(chart, data, bars);
    // value axis from zero, as bar heights are read against it
    for (QAbstractAxis *axis : chart->axes(Qt::Vertical))
        if (auto *values = qobject_cast<QValueAxis *>(axis)) {
            values->setMin(qMin(0.0, values->min()));
            values->applyNiceNumbers();
        }
}

void addLines(QChart *chart, const ChartData &data)
{
    for (const ChartSeries &s : data.series) {
        auto *line = new QLineSeries(chart);
        line->setName(s.name);
        for (int i = 0; i < s.values.size(); ++i)
            line->append(i, s.values.at(i));
        chart->addSeries(line);
    }
    // lines are drawn against the category positions 0, 1, 2 ...
    auto *categories = new QBarCategoryAxis(chart);
    categories->append(data.categories);
    chart->addAxis(categories, Qt::AlignBottom);
    auto *values = new QValueAxis(chart);
    chart->addAxis(values, Qt::AlignLeft);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(categories);
        series->attachAxis(values);
    }
    values->applyNiceNumbers();
}

void addPie(QChart *chart, const ChartData &data)
{
    auto *pie = new QPieSeries(chart);
    if (!data.series.isEmpty()) {
        const ChartSeries &s = data.series.first();
        pie->setName(s.name);
        for (int i = 0; i < s.values.size(); ++i)
            pie->append(data.categories.value(i), s.values.at(i));
    }
    chart->addSeries(pie);
}

}  // namespace

QChart *BuildChart(const ChartData &data)
{
    auto *chart = new QChart;
    chart->setTitle(data.title);
    chart->legend()->setVisible(data.legend);
    switch (data.kind) {
    case ChartData::Kind::Bar:
        addBars(chart, data);
        break;
    case ChartData::Kind::Line:
        addLines(chart, data);
        break;
    case ChartData::Kind::Pie:
        addPie(chart, data);
        break;
    }
    return chart;
}

QImage RenderChart(const ChartData &data, const QSize &size)
{
    if (size.isEmpty())
        return {};
    // a chart laid out in its own scene: a view that was never shown would draw it unlaid-out
    QGraphicsScene scene;
    QChart *chart = BuildChart(data);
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

void ChartView::setData(const ChartData &data)
{
    m_data = data;
    QChart *old = chart();
    setChart(BuildChart(data));
    delete old;   // setChart leaves the old chart to its owner
}

QImage ChartView::toImage(const QSize &size) const
{
    return RenderChart(m_data, size.isEmpty() ? this->size() : size);
}

}  // namespace quorin::ui

#include "moc_ChartView.cpp"
