#pragma once
// A band report described as data: paper, bands and the elements on them.
//
// Every printed list, card, slip, ledger and statistics table is one of these, built in code.
// Measures are millimetres; an element's rectangle is relative to the top-left corner of its band,
// whose left edge is the page's left margin. Bands are printed in this order:
//
//   page header        top of every page (also the first unless pageHeaderOnFirstPage is false)
//   title              once, on the first page
//   column header      on every page, under the page header (and under the title on page 1)
//   group header       when the group's key changes (outer groups first)
//   detail             once per data row
//   group footer       after the group's last row (inner groups first); totals cover the group
//   summary            once, after the last row; totals cover every row
//   page footer        bottom of every page (also the last unless pageFooterOnLastPage is false)
//
// A band whose height is 0 is not printed. Literal texts may hold {page}, {pages}, {date} and
// {time}, replaced by the page number, the page count, and the print date ("yyyy-MM-dd") and time.

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace quorin::report {

class ReportData;

// What an expression sees: the data row the band prints for (-1 when there is none) and the page.
class RowContext {
public:
    RowContext(const ReportData *data, int row, int page) : m_data(data), m_row(row), m_page(page) {}
    QVariant value(const QString &field) const;
    int row() const { return m_row; }
    int page() const { return m_page; }
    const ReportData *data() const { return m_data; }

private:
    const ReportData *m_data;
    int m_row;
    int m_page;
};

using Expression = std::function<QVariant(const RowContext &)>;

struct Pen {
    QColor color = Qt::black;
    double width = 0.2;   // mm
};

constexpr Qt::Edges AllEdges = Qt::TopEdge | Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;

// What the digit boxes left of an amount print: nothing, or "0" in each (a receipt's "0 1 2 0 0").
enum class LeadingBoxes { Empty, Zero };

struct Element {
    enum class Kind { Text, Line, Digits, Image };
    enum class Aggregate { None, Sum, Count };

    Kind kind = Kind::Text;
    QRectF rect;                  // mm within the band; a line runs from rect.topLeft() to rect.bottomRight()
    // content of Text and Digits: the expression wins over the field, the field over the text
    QString text;
    QString field;
    Expression expression;
    Aggregate aggregate = Aggregate::None;   // Sum/Count of the field or expression over the band's rows
    int decimals = -1;            // numbers: -1 shortest form, else that many decimals
    // look
    QString family;               // preferred font families (comma separated); the report families follow
    double fontSize = 9;          // points
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool autoShrink = false;      // shrink the font until the text fits the rectangle
    QColor color = Qt::black;     // text colour
    Qt::Edges frame;              // ruled sides of the cell
    Pen pen;                      // frame and line pen
    // digit cells: an amount in fen, one character per box, the last box being 分
    int boxes = 10;
    bool placeHeads = false;      // print the place names (亿 … 元 角 分) instead of an amount
    LeadingBoxes leading = LeadingBoxes::Empty;
    Pen pointPen;                 // rule between 元 and 角
    Pen groupPen;                 // rule left of every third place left of 元 (百|十 … 百万|十万)
    QImage image;

    // Builders
    static Element label(const QRectF &rect, const QString &text);
    static Element dbField(const QRectF &rect, const QString &field);
    static Element computed(const QRectF &rect, Expression expression);
    static Element sum(const QRectF &rect, const QString &field, int decimals = -1);
    static Element count(const QRectF &rect);
    static Element rule(const QPointF &from, const QPointF &to, const Pen &pen = {});
    static Element digitCell(const QRectF &rect, const QString &field, int boxes);
    static Element digitHeads(const QRectF &rect, int boxes);
    static Element picture(const QRectF &rect, const QImage &image);

    Element &withFont(double size, bool isBold = false);
    Element &withFamily(const QString &name);
    Element &aligned(Qt::Alignment a);
    Element &ruled(Qt::Edges sides = AllEdges);
    Element &withPen(const QColor &c, double widthMm = 0.2);
    Element &wrapped();
    Element &shrunk();
    Element &withDecimals(int d);
    Element &coloured(const QColor &c);
    Element &withLeadingZeros();
};

struct Band {
    double height = 0;            // mm; 0 = not printed
    bool newPage = false;         // always starts on a fresh page
    QList<Element> elements;

    Band &add(const Element &element);
    bool printed() const { return height > 0; }
};

struct Group {
    QString field;                // the key: a field ...
    Expression key;               // ... or an expression (wins)
    Band header;
    Band footer;                  // its totals cover the group's rows
};

struct Paper {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};   // mm: left, top, right, bottom
    QSizeF customMm;                     // a paper of its own (a slip), portrait width and height; empty: `size`

    QSizeF sizeMm() const;               // as oriented
    double contentWidth() const;         // between the left and right margins
};

struct ReportLayout {
    QString name;                 // shown as the document title
    Paper paper;
    Band pageHeader;
    Band title;
    Band columnHeader;
    QList<Group> groups;          // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    bool pageHeaderOnFirstPage = true;
    bool pageFooterOnLastPage = true;
};

// Text of a value as reports print it: numbers in the shortest form (up to 15 significant digits)
// or with fixed decimals, amounts (one decimal or more) with thousands separators ("1,234.50"),
// dates as "yyyy-MM-dd", null as empty.
QString formatValue(const QVariant &value, int decimals = -1);

// The characters of an amount (yuan) in `boxes` digit boxes, the last box holding 分: the amount
// in whole fen, right-aligned, with a leading "-" when negative and at least three digits so
// 元, 角 and 分 are always filled. Zero, a non-number and an amount that needs more boxes than
// there are give empty boxes. With LeadingBoxes::Zero the boxes left of an amount that is not
// negative print "0" (zero itself "0" in every box); a non-number and an overflow stay empty.
QStringList digitBoxTexts(const QVariant &amount, int boxes, LeadingBoxes leading = LeadingBoxes::Empty);
// True when the amount is a number other than zero whose fen text needs more than `boxes` boxes,
// so its boxes print empty.
bool digitBoxesOverflow(const QVariant &amount, int boxes);
// The place names of `boxes` digit boxes, e.g. 11 gives 亿 千 百 十 万 千 百 十 元 角 分.
QStringList placeNames(int boxes);

}  // namespace quorin::report
