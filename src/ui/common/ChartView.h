#pragma once
// Charts of the statistics forms: a bar, pie or line chart described by a few values, shown in a
// widget or rendered into a picture without a window (for saving and printing).

#include <QChartView>
#include <QImage>
#include <QList>
#include <QStringList>

class QBoxLayout;
class QPushButton;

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
    // A bar chart of many categories shown a page at a time (ChartView::showPage); 0: all at once.
    int barsPerPage = 0;
    // Marks on the figures: each bar shows its value, each slice of a pie its name and share.
    bool marks = false;
};

// The categories (with their values and bar labels) of one page of the chart, from 0; the whole
// chart when it is not paged.
ChartData ChartPage(const ChartData &data, int page);
// The pages of the chart: at least 1.
int ChartPageCount(const ChartData &data);

// A new chart of the description (the caller owns it).
QChart *BuildChart(const ChartData &data);
// The chart drawn into a picture of the given size, with no window involved.
QImage RenderChart(const ChartData &data, const QSize &size);

class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QWidget *parent = nullptr);
    // Shows the chart's first page.
    void setData(const ChartData &data);
    // The page shown (from 0) and the chart's pages; showPage keeps to the pages there are.
    int page() const { return m_page; }
    int pageCount() const { return ChartPageCount(m_data); }
    void showPage(int page);
    // Dragging over the bars zooms into them; a right click zooms back out.
    void setDragZoom(bool on);
    // What the page shown holds, and the whole chart of every page.
    const ChartData &chartData() const { return m_shown; }
    const ChartData &wholeData() const { return m_data; }
    // The page shown as a picture of the given size (the view's size when empty).
    QImage toImage(const QSize &size = {}) const;

private:
    ChartData m_data;
    ChartData m_shown;
    int m_page = 0;
};

// The buttons that page through a view's chart, added to the row in this order: "第一页(&F)"
// (btnFirst), "前一页(&P)" (btnPrior), "下一页(&N)" (btnNext) and "最末一页(&L)" (btnLast).
struct ChartPageButtons {
    QPushButton *first = nullptr;
    QPushButton *prior = nullptr;
    QPushButton *next = nullptr;
    QPushButton *last = nullptr;
};
ChartPageButtons AddChartPageButtons(ChartView *view, QBoxLayout *row, QWidget *parent);

}  // namespace quorin::ui
