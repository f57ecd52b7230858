#pragma once
// The bar chart of the class statistics' chart windows, drawn by our own painter: one bar per row
// of a statistic, a fixed number of bars per page, six bar shapes (or a random shape per bar at
// every repaint), a colour per bar, a legend of labels with their values, and each bar marked with
// its label and its share of the rows' sum (a total row is left out of that sum). The same drawing
// serves the screen, the printer and a bitmap.

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace quorin::statistics {

struct ChartBar {
    QString label;
    double value = 0;
    bool isTotal = false;   // a total row: drawn, but outside the base of the shares
};

class ClassBarChart : public QWidget {
    Q_OBJECT
public:
    enum Shape { Rectangle, Pyramid, InvPyramid, Cylinder, Ellipse, Arrow, ShapeCount };

    explicit ClassBarChart(QWidget *parent = nullptr);

    void setTitle(const QString &title);
    // Replaces the bars (their colours start anew) and shows the first page.
    void setBars(const QList<ChartBar> &bars);
    const QList<ChartBar> &bars() const { return m_bars; }

    void setPointsPerPage(int points) { m_perPage = qMax(1, points); update(); }
    int pageCount() const;
    int page() const { return m_page; }   // from 1
    // Shows the page when it exists; false otherwise.
    bool showPage(int page);

    void setShape(Shape shape);
    Shape shape() const { return m_shape; }
    void setRandomShapes(bool on);
    bool randomShapes() const { return m_random; }

    QColor barColor(int index) const { return m_colors.value(index); }
    QColor legendColor() const { return m_legendColor; }
    // The share text of a bar: its value over the sum of the bars that are no total row.
    QString shareText(int index) const;

    // Asked for a new colour by a click on a bar or the legend (the colour dialog by default).
    std::function<QColor(QWidget *, const QColor &)> pickColor;

    // The chart of the current page drawn into the rectangle.
    void draw(QPainter &painter, const QRect &area) const;
    // The bar of the current page under a point of the widget (its index in bars()); -1 for none.
    int barAt(const QPoint &point) const;
    // The box of the i-th bar of the current page in the widget (empty when there is none).
    QRect barBox(int i) const;
    // True for a point on the legend.
    bool onLegend(const QPoint &point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QString m_title;
    QList<ChartBar> m_bars;
    QList<QColor> m_colors;
    QColor m_legendColor = Qt::white;
    int m_perPage = 3;
    int m_page = 1;
    Shape m_shape = Pyramid;
    bool m_random = false;

    struct Geometry {
        QRect plot;
        QRect legend;
        QList<QRect> bars;   // of the current page, in order
    };
    Geometry geometry(const QRect &area) const;
};

}  // namespace quorin::statistics
