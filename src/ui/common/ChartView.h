#pragma once
// Charts of the statistics forms: a bar, pie or line chart described by a few values, shown in a
// widget or rendered into a picture without a window (for saving and printing).

#include <QChartView>
#include <QImage>
#include <QList>
#include <QStringList>

namespace quorin::ui {

struct ChartSeries {
    QString name;
    QList<double> values;   // one per category
};

struct ChartData {
    enum class Kind { Bar, Pie, Line };
    Kind kind = Kind::Bar;
    QString title;
    QStringList categories;      // the labels along the axis (the slices of a pie)
    QList<ChartSeries> series;   // a pie shows the first series
    bool legend = true;
    // Bars of one series, each in its own colour, with a text above each (its share, say).
    bool barsOwnColours = false;
    QStringList barLabels;       // one per category; none when empty
};

// A new chart of the description (the caller owns it).
QChart *BuildChart(const ChartData &data);
// The chart drawn into a picture of the given size, with no window involved.
QImage RenderChart(const ChartData &data, const QSize &size);

class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QWidget *parent = nullptr);
    void setData(const ChartData &data);
    // Dragging over the bars zooms into them; a right click zooms back out.
    void setDragZoom(bool on);
    const ChartData &chartData() const { return m_data; }
    // The current chart as a picture of the given size (the view's size when empty).
    QImage toImage(const QSize &size = {}) const;

private:
    ChartData m_data;
};

}  // namespace quorin::ui
