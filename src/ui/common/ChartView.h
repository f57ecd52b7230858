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
};

// A new chart of the description (the caller owns it).
QChart *BuildChart(const ChartData &data);
// The chart drawn into a picture of the given size, with no window involved.
QImage RenderChart(const ChartData &data, const QSize &size);

// A chart of many categories can be paged: a fixed number of categories to a page, the view
// showing one page at a time (from the first, after every setData).
class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QWidget *parent = nullptr);
    void setData(const ChartData &data);
    // All the data, every page.
    const ChartData &chartData() const { return m_data; }
    // The page drawn.
    ChartData shownData() const;
    // The current chart as a picture of the given size (the view's size when empty).
    QImage toImage(const QSize &size = {}) const;

    // Categories per page; 0 (the default) draws them all on one page.
    void setPointsPerPage(int points);
    int pageCount() const;
    int page() const { return m_page; }   // from 1
    // Shows a page; one outside 1 .. pageCount() changes nothing.
    void showPage(int page);

private:
    ChartData m_data;
    int m_perPage = 0;
    int m_page = 1;

    void draw();
};

}  // namespace quorin::ui
