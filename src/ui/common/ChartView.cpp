#include "ui/common/ChartView.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxLayout>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/forms/Widgets.h"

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

// The texts over one set of bars: one per category, each above its value.
struct BarTexts {
    QStringList texts;
    QList<double> values;
};

// Texts above the bars, kept in place as the plot area or the value range changes (a zoom), and
// hidden when their bar's top leaves the plot area. Several rows stand side by side within a
// category's bar width, as QBarSeries draws the bars of its sets.
void addBarTexts(QChart *chart, QAbstractBarSeries *bars, const QList<BarTexts> &rows)
{
    QList<QList<QGraphicsSimpleTextItem *>> items;
    for (const BarTexts &row : rows) {
        QList<QGraphicsSimpleTextItem *> shown;
        for (const QString &text : row.texts)
            shown << new QGraphicsSimpleTextItem(text, chart);
        items << shown;
    }
    const auto place = [chart, bars, items, rows] {
        const qreal category = chart->mapToPosition(QPointF(1, 0), bars).x() - chart->mapToPosition(QPointF(0, 0), bars).x();
        const int sets = int(rows.size());
        const qreal slot = std::abs(category) * bars->barWidth() / sets;
        for (int k = 0; k < sets; ++k)
            for (int i = 0; i < items.at(k).size() && i < rows.at(k).values.size(); ++i) {
                QGraphicsSimpleTextItem *item = items.at(k).at(i);
                QPointF top = chart->mapToPosition(QPointF(i, rows.at(k).values.at(i)), bars);
                top.rx() += (k - (sets - 1) / 2.0) * category * bars->barWidth() / sets;
                // a text wider than its bar is made smaller, so that neighbours do not run together
                const QRectF box = item->boundingRect();
                const qreal scale = slot > 0 && box.width() > slot ? std::max(slot / box.width(), 0.6) : 1.0;
                item->setScale(scale);
                item->setPos(top.x() - box.width() * scale / 2, top.y() - box.height() * scale - 2);
                item->setVisible(chart->plotArea().adjusted(-1, -1, 1, 1).contains(top));
            }
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    for (QAbstractAxis *axis : chart->axes())
        if (auto *range = qobject_cast<QValueAxis *>(axis))
            QObject::connect(range, &QValueAxis::rangeChanged, chart, place);
    for (QAbstractAxis *axis : chart->axes())
        if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
            QObject::connect(categories, &QBarCategoryAxis::rangeChanged, chart, place);
    place();
}

// One series' bars, each in a colour of its own: a stacked series of one set per bar, holding
// its value at its own place and nothing elsewhere.
QAbstractBarSeries *ownColouredBars(QChart *chart, const ChartSeries &series)
{
    static const QList<QColor> colours{QColor(0x33, 0x66, 0xcc), QColor(0xdc, 0x39, 0x12), QColor(0xff, 0x99, 0x00),
                                       QColor(0x10, 0x96, 0x18), QColor(0x99, 0x00, 0x99), QColor(0x00, 0x99, 0xc6),
                                       QColor(0xdd, 0x44, 0x77), QColor(0x66, 0xaa, 0x00)};
    auto *bars = new QStackedBarSeries(chart);
    for (int i = 0; i < series.values.size(); ++i) {
        auto *set = new QBarSet(series.name, bars);
        for (int j = 0; j < series.values.size(); ++j)
            *set << (j == i ? series.values.at(j) : 0.0);
        set->setColor(colours.at(i % colours.size()));
        bars->append(set);
    }
    return bars;
}

void addBars(QChart *chart, const ChartData &data)
{
    QAbstractBarSeries *bars = nullptr;
    if (data.barsOwnColours && data.series.size() == 1) {
        bars = ownColouredBars(chart, data.series.first());
    } else {
        bars = new QBarSeries(chart);
        for (const ChartSeries &s : data.series) {
            auto *set = new QBarSet(s.name, bars);
            for (double v : s.values)
                *set << v;
            bars->append(set);
        }
    }
    // bars that carry their values side by side get more of their category's width for the texts
    if (data.marks && data.series.size() > 1)
        bars->setBarWidth(0.8);
    chart->addSeries(bars);
    addAxes(chart, data, bars);
    // value axis from zero, as bar heights are read against it
    for (QAbstractAxis *axis : chart->axes(Qt::Vertical))
        if (auto *values = qobject_cast<QValueAxis *>(axis)) {
            values->setMin(qMin(0.0, values->min()));
            values->applyNiceNumbers();
        }
    // the given texts over the first series' bars, one per category
    if (!data.barLabels.isEmpty() && !data.series.isEmpty())
        addBarTexts(chart, bars, {{data.barLabels, data.series.first().values}});
    // marks: every bar's own value
    if (data.marks) {
        QList<BarTexts> values;
        for (const ChartSeries &s : data.series) {
            BarTexts row{{}, s.values};
            for (double v : s.values)
                row.texts << QString::number(v, 'g', 15);
            values << row;
        }
        addBarTexts(chart, bars, values);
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
        // the shares are known once every slice is in (0 for all when the values sum to 0)
        if (data.marks)
            for (QPieSlice *slice : pie->slices()) {
                slice->setLabel(QStringLiteral("%1 %2%").arg(slice->label()).arg(slice->percentage() * 100, 0, 'f', 1));
                slice->setLabelVisible(true);
            }
    }
    chart->addSeries(pie);
}

}  // namespace

ChartData ChartPage(const ChartData &data, int page)
{
    if (data.barsPerPage <= 0)
        return data;
    const int first = qMax(0, page) * data.barsPerPage;
    ChartData shown = data;
    shown.barsPerPage = 0;
    shown.categories = data.categories.mid(first, data.barsPerPage);
    for (ChartSeries &s : shown.series)
        s.values = s.values.mid(first, data.barsPerPage);
    shown.barLabels = data.barLabels.mid(first, data.barsPerPage);
    return shown;
}

int ChartPageCount(const ChartData &data)
{
    if (data.barsPerPage <= 0)
        return 1;
    return qMax(1, int((data.categories.size() + data.barsPerPage - 1) / data.barsPerPage));
}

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
    showPage(0);
}

void ChartView::showPage(int page)
{
    // built anew also for the page shown, which undoes a zoom
    m_page = qBound(0, page, pageCount() - 1);
    m_shown = ChartPage(m_data, m_page);
    QChart *old = chart();
    setChart(BuildChart(m_shown));
    delete old;   // setChart leaves the old chart to its owner
}

void ChartView::setDragZoom(bool on)
{
    setRubberBand(on ? QChartView::HorizontalRubberBand : QChartView::NoRubberBand);
}

QImage ChartView::toImage(const QSize &size) const
{
    return RenderChart(m_shown, size.isEmpty() ? this->size() : size);
}

ChartPageButtons AddChartPageButtons(ChartView *view, QBoxLayout *row, QWidget *parent)
{
    ChartPageButtons b;
    b.first = CommandButton(QStringLiteral("btnFirst"), QStringLiteral("第一页(&F)"), parent);
    b.prior = CommandButton(QStringLiteral("btnPrior"), QStringLiteral("前一页(&P)"), parent);
    b.next = CommandButton(QStringLiteral("btnNext"), QStringLiteral("下一页(&N)"), parent);
    b.last = CommandButton(QStringLiteral("btnLast"), QStringLiteral("最末一页(&L)"), parent);
    for (QPushButton *button : {b.first, b.prior, b.next, b.last})
        row->addWidget(button);
    QObject::connect(b.first, &QPushButton::clicked, view, [view] { view->showPage(0); });
    QObject::connect(b.prior, &QPushButton::clicked, view, [view] { view->showPage(view->page() - 1); });
    QObject::connect(b.next, &QPushButton::clicked, view, [view] { view->showPage(view->page() + 1); });
    QObject::connect(b.last, &QPushButton::clicked, view, [view] { view->showPage(view->pageCount() - 1); });
    return b;
}

}  // namespace quorin::ui

#include "moc_ChartView.cpp"
