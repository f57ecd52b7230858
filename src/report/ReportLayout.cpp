/*
 * Builds the elements and measures of a layout and turns values into printed text. The static
 * builders return a new Element, and the chained ones change it in place and return it, so a cell
 * can be written as one expression. Number text goes through fixedNumber or shortestNumber,
 * depending on the decimals asked for. Digit boxes work on whole fen instead, and
 * digitBoxesOverflow relies on digitBoxTexts leaving its boxes empty when an amount does not fit.
 */
#include "report/ReportLayout.h"

#include "core/util/Text.h"
#include "core/util/Decimal.h"

#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "report/ReportData.h"

namespace quorin::report {

QVariant RowContext::value(const QString &field) const
{
    // A row of -1 needs no test here: ReportData::value gives null for a row out of range.
    return m_data ? m_data->value(m_row, field) : QVariant();
}

Element Element::label(const QRectF &rect, const QString &text)
{
    Element e;
    e.rect = rect;
    e.text = text;
    return e;
}

Element Element::dbField(const QRectF &rect, const QString &field)
{
    Element e;
    e.rect = rect;
    e.field = field;
    return e;
}

Element Element::computed(const QRectF &rect, Expression expression)
{
    Element e;
    e.rect = rect;
    e.expression = std::move(expression);
    return e;
}

Element Element::sum(const QRectF &rect, const QString &field, int decimals)
{
    Element e = dbField(rect, field);
    e.aggregate = Aggregate::Sum;
    e.decimals = decimals;
    e.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return e;
}

Element Element::count(const QRectF &rect)
{
    Element e;
    e.rect = rect;
    e.aggregate = Aggregate::Count;
    return e;
}

Element Element::rule(const QPointF &from, const QPointF &to, const Pen &pen)
{
    Element e;
    e.kind = Kind::Line;
    // The corners are kept as given, so a line running up or to the left has a negative height or
    // width. Normalizing this rectangle would turn such a line into the other diagonal.
    e.rect = QRectF(from, to);
    e.pen = pen;
    return e;
}

Element Element::digitCell(const QRectF &rect, const QString &field, int boxes)
{
    Element e = dbField(rect, field);
    e.kind = Kind::Digits;
    e.boxes = boxes;
    e.frame = AllEdges;
    e.alignment = Qt::AlignCenter;
    return e;
}

Element Element::digitHeads(const QRectF &rect, int boxes)
{
    Element e = digitCell(rect, QString(), boxes);
    e.placeHeads = true;
    return e;
}

Element Element::picture(const QRectF &rect, const QImage &image)
{
    Element e;
    e.kind = Kind::Image;
    e.rect = rect;
    e.image = image;
    return e;
}

Element &Element::withFont(double size, bool isBold)
{
    fontSize = size;
    bold = isBold;
    return *this;
}

Element &Element::withFamily(const QString &name)
{
    family = name;
    return *this;
}

Element &Element::aligned(Qt::Alignment a)
{
    // a horizontal alignment alone keeps the text centred vertically
    alignment = (a & Qt::AlignVertical_Mask) ? a : (a | Qt::AlignVCenter);
    return *this;
}

Element &Element::ruled(Qt::Edges sides)
{
    frame = sides;
    return *this;
}

Element &Element::withPen(const QColor &c, double widthMm)
{
    pen = Pen{c, widthMm};
    return *this;
}

Element &Element::wrapped()
{
    wordWrap = true;
    return *this;
}

Element &Element::shrunk()
{
    autoShrink = true;
    return *this;
}

Element &Element::withDecimals(int d)
{
    decimals = d;
    return *this;
}

Element &Element::coloured(const QColor &c)
{
    color = c;
    return *this;
}

Element &Element::withLeadingZeros()
{
    leading = LeadingBoxes::Zero;
    return *this;
}

Band &Band::add(const Element &element)
{
    elements.append(element);
    return *this;
}

QSizeF Paper::sizeMm() const
{
    // isEmpty() is true as soon as one side is 0 or less, so a custom paper needs both measures to
    // replace the named size.
    const QSizeF portrait = customMm.isEmpty() ? QPageSize(size).size(QPageSize::Millimeter) : customMm;
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

double Paper::contentWidth() const
{
    return sizeMm().width() - margins.left() - margins.right();
}

namespace {

QString shortestNumber(double v)
{
    if (std::isnan(v) || std::isinf(v))
        return {};
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 gives 0.3. Very small and very
    // large values come out with an exponent (0.00001 as 1e-05, 1e15 as 1e+15) and are written
    // again through DecimalText, after which trailing zeros go first and then a bare point.
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        s = DecimalText(v, 6);
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

bool isNumeric(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

}  // namespace

namespace {

// A number with a fixed number of decimals. Amounts (and areas) have decimals and read in thousands:
// "1,234,567.80"; whole numbers (counts, years) stay plain.
QString fixedNumber(double value, int decimals)
{
    // Without decimals there is no grouping, so a year prints as 2024 and not as 2,024.
    if (decimals <= 0)
        return QString::number(value, 'f', qMax(0, decimals));
    // The C locale leaves out group separators unless its number options are set back to the
    // default. The locale is built once, at the first call.
    static const QLocale grouped = [] {
        QLocale c(QLocale::C);
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        return c;
    }();
    return grouped.toString(RoundHalfAway(value, decimals), 'f', decimals);
}

}  // namespace

QString formatValue(const QVariant &value, int decimals)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QString:
        // A number held as text is formatted like a number when decimals are asked for: "12.5"
        // with 2 decimals gives 12.50. Other text, and text without that request, prints
        // unchanged.
        if (decimals >= 0) {
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            if (ok)
                return fixedNumber(d, decimals);
        }
        return value.toString();
    default:
        break;
    }
    if (isNumeric(value)) {
        if (decimals >= 0)
            return fixedNumber(value.toDouble(), decimals);
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return shortestNumber(value.toDouble());
    }
    return value.toString();
}

QStringList digitBoxTexts(const QVariant &amount, int boxes, LeadingBoxes leading)
{
    // The boxes start out empty, and the early returns below hand them back that way.
    QStringList cells(qMax(boxes, 0));
    bool ok = false;
    const double yuan = amount.typeId() == QMetaType::QString ? amount.toString().trimmed().toDouble(&ok)
                                                               : amount.toDouble(&ok);
    // beyond 1e17 fen no amount fits any sensible row of boxes, and llround would overflow
    if (!ok || std::isnan(yuan) || std::fabs(yuan) >= 1e15)
        return cells;
    const long long fen = Decimal::of(yuan).fen();
    if (fen == 0 && leading == LeadingBoxes::Empty)
        return cells;
    // The padding to three digits comes before the sign: 5 fen becomes "005" and -5 fen becomes
    // "-005", which needs four boxes.
    QString text = QString::number(fen < 0 ? -fen : fen).rightJustified(3, QLatin1Char('0'));
    if (fen < 0)
        text.prepend(QLatin1Char('-'));
    if (text.size() > cells.size())
        return cells;
    // A negative amount gets no zeros, since they would stand in front of its minus sign.
    if (leading == LeadingBoxes::Zero && fen >= 0)
        text = text.rightJustified(cells.size(), QLatin1Char('0'));
    // Right-aligns the text: 12.50 in 6 boxes is "1250" with offset 2, so the first two boxes stay
    // empty.
    const int offset = int(cells.size() - text.size());
    for (int i = 0; i < text.size(); ++i)
        cells[offset + i] = text.at(i);
    return cells;
}

bool digitBoxesOverflow(const QVariant &amount, int boxes)
{
    bool ok = false;
    const double yuan = amount.typeId() == QMetaType::QString ? amount.toString().trimmed().toDouble(&ok)
                                                               : amount.toDouble(&ok);
    if (!ok || std::isnan(yuan) || yuan == 0)
        return false;
    // Asked for with empty leading boxes, so all cells being empty means either an overflow or an
    // amount of zero fen. The fen test after it tells the two apart.
    const QStringList cells = digitBoxTexts(amount, boxes);
    return std::all_of(cells.begin(), cells.end(), [](const QString &c) { return c.isEmpty(); })
           && Decimal::of(yuan).fen() != 0;
}

QStringList placeNames(int boxes)
{
    // index 0 is 元; 角 and 分 stand to its right
    QStringList names;
    // The place counts from 元 as 0 leftwards. With 11 boxes it starts at 8, where 8 / 4 is even
    // and gives 亿; place 4 gives 万, and the places between run through 千, 百 and 十.
    for (int place = boxes - 3; place >= 0; --place) {
        static const QString cycle[] = {QStringLiteral("十"), QStringLiteral("百"), QStringLiteral("千")};
        if (place == 0)
            names.append(QStringLiteral("元"));
        else if (place % 4 == 0)
            names.append((place / 4) % 2 == 1 ? QStringLiteral("万") : QStringLiteral("亿"));
        else
            names.append(cycle[place % 4 - 1]);
    }
    names.append(QStringLiteral("角"));
    names.append(QStringLiteral("分"));
    // With fewer than two boxes the names are cut from the left, so one box keeps 分.
    return names.mid(qMax(0, int(names.size()) - boxes));
}

}  // namespace quorin::report
