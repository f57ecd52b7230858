/*
 * Builds the report layouts of printed asset cards. A fixed grid is made from a field list:
 * CardPrintOf fills the list with texts, CardPrintLayout places the cells and CardPrintDocument
 * lays out the result. Cards with rows of their own go through AddCardRows, which the management
 * card and the foot of the inventory card use. Both ways draw into a band from the top down,
 * carrying a running y in millimetres, and the methods that finish a card set the band's height
 * from the last y, so anything added lower needs a larger height.
 */
#include "assets/common/logic/CardPrint.h"

#include "report/LayoutEngine.h"
#include "core/util/Gbk.h"

#include <algorithm>

namespace quorin::assets {

namespace {

constexpr double kCaptionWidth = 25;
// A caption and a value make a pair of 95 mm; two pairs take 190 mm, which is an A4 page's 210 mm
// less the two 10 mm side margins of CardPrintLayout.
constexpr double kValueWidth = 70;
constexpr double kRowHeight = 10;
constexpr double kAbstractHeight = 24;
constexpr double kTop = 24;   // below the title and the unit line
constexpr double kRowCaptionWidth = 22;   // the caption of a cell in a row card, at most
constexpr int kOfficeCodeLength = 5;
constexpr int kOfficeNameBytes = 50;

report::Element captionCell(double x, double y, double width, double height, const QString &text)
{
    report::Element e = report::Element::label(QRectF(x, y, width, height), text);
    e.aligned(Qt::AlignCenter).ruled().withFont(10);
    return e;
}

report::Element valueCell(double x, double y, double width, double height, const QString &text)
{
    // The leading blank keeps the value off the ruled line at its left.
    report::Element e = report::Element::label(QRectF(x, y, width, height), QStringLiteral(" ") + text);
    e.ruled().withFont(10).shrunk();
    return e;
}

}  // namespace

void AddSignatureLine(report::Band &band, double y, double width, const QString &operatorName, bool keeper)
{
    // The width is cut in four whether or not the keeper signs, so the other three signatures
    // stand at the same places on every card: 0, 45 and 90 mm for a width of 180.
    const double quarter = width / 4;
    QStringList signatures{QStringLiteral("制表：") + operatorName, QStringLiteral("审核："), QStringLiteral("负责：")};
    if (keeper)
        signatures << QStringLiteral("保管：");
    for (int i = 0; i < signatures.size(); ++i)
        band.add(report::Element::label(QRectF(i * quarter, y, quarter, 8), signatures.at(i)).withFont(10));
}

bool PublicFunds(const QString &fundingSource)
{
    const QString source = fundingSource.trimmed();
    return source.isEmpty() || source == QStringLiteral("财政拨款");
}

report::ReportLayout ManagementCardLayout(const QString &title, const QString &unitLine, const QList<CardRow> &rows,
                                          const QString &operatorName, bool keeper)
{
    report::ReportLayout layout;
    layout.name = title;
    layout.paper.margins = QMarginsF(15, 15, 15, 15);
    const double width = layout.paper.contentWidth();
    report::Band &card = layout.title;
    card.add(report::Element::label(QRectF(0, 0, width, 12), title).withFont(18, true).aligned(Qt::AlignCenter));
    card.add(report::Element::label(QRectF(0, 14, width, 7), unitLine).withFont(10));
    // AddCardRows returns the y under the last row, and the signature line starts 6 mm lower. With
    // a single row of 10 mm, y is 24 + 10 + 6 = 40 and the band becomes 50 mm high, 2 mm more than
    // the 8 mm signature line needs.
    const double y = AddCardRows(card, 24, width, rows) + 6;
    AddSignatureLine(card, y, width, operatorName, keeper);
    card.height = y + 10;
    return layout;
}

// Only the head is made here; the caller adds its rows to the title band and ends with
// CloseInventoryCard, which sets the height.
report::ReportLayout InventoryCardLayout(const QString &title)
{
    report::ReportLayout layout;
    layout.name = QStringLiteral("资产清查卡片");
    layout.paper.size = QPageSize::A4;
    layout.paper.margins = QMarginsF(15, 15, 15, 15);
    layout.title.add(report::Element::label(QRectF(0, 0, layout.paper.contentWidth(), 12), title)
                         .withFont(18, true)
                         .aligned(Qt::AlignCenter));
    return layout;
}

void CloseInventoryCard(report::Band &band, double y, double width, const QImage &picture, double pictureHeight)
{
    y = AddCardRows(band, y, width, {{{CardCell::heading(QStringLiteral("图片浏览"))}, 8}});
    // The frame is drawn with or without a picture, so the card keeps its shape; the picture lies
    // 1 mm inside it on each side to leave the rule visible.
    band.add(report::Element::label(QRectF(0, y, width, pictureHeight), QString()).ruled());
    if (!picture.isNull())
        band.add(report::Element::picture(QRectF(1, y + 1, width - 2, pictureHeight - 2), picture));
    // From y = 100 with a picture height of 60, the heading ends at 108 and the frame at 168; the
    // signatures stand at 174 and the band is 184 high.
    y += pictureHeight + 6;
    const double third = width / 3;
    const QStringList signatures{QStringLiteral("制表人："), QStringLiteral("管理人："), QStringLiteral("审核人：")};
    for (int i = 0; i < signatures.size(); ++i)
        band.add(report::Element::label(QRectF(i * third, y, third, 8), signatures.at(i)).withFont(10));
    band.height = y + 10;
}

CardPrint CardPrintOf(const CardPrintList &list, const QHash<QString, QString> &texts, const QString &unitLine,
                      const QString &operatorName)
{
    // Looks each column up in the texts and keeps the list's order, which is the printing order.
    auto fieldsOf = [&texts](const QList<CardPrintColumn> &columns) {
        QList<CardPrintField> fields;
        for (const CardPrintColumn &c : columns)
            fields.append({c.caption, texts.value(c.column)});
        return fields;
    };
    CardPrint card;
    card.title = list.title;
    card.layoutName = list.layoutName;
    card.fields = fieldsOf(list.fields);
    card.blockCaption = list.blockCaption;
    card.blockFields = fieldsOf(list.blockFields);
    card.abstract = texts.value(list.abstractColumn);
    card.fieldsPerRow = list.fieldsPerRow;
    card.abstractCaption = list.abstractCaption;
    card.unitLine = unitLine;
    card.operatorName = operatorName;
    return card;
}

report::ReportLayout CardPrintLayout(const CardPrint &card)
{
    report::ReportLayout layout;
    layout.name = card.layoutName;
    layout.paper.margins = QMarginsF(10, 15, 10, 15);
    const double width = layout.paper.contentWidth();
    report::Band &page = layout.title;
    page.add(report::Element::label(QRectF(0, 0, width, 12), card.title).withFont(18, true).aligned(Qt::AlignCenter));
    page.add(report::Element::label(QRectF(0, 14, width, 7), card.unitLine).withFont(10));

    const double pairWidth = kCaptionWidth + kValueWidth;
    // the rows' fields share the width of two pairs
    const int perRow = std::max(1, card.fieldsPerRow);
    // With three fields to a row each gets 190 / 3 = 63.3 mm, of which 25 are the caption. More
    // fields to a row narrow only the value, so seven or more would leave it with 2.1 mm or less.
    const double fieldWidth = 2 * pairWidth / perRow;
    double y = kTop;
    for (int i = 0; i < card.fields.size(); ++i) {
        const double x = (i % perRow) * fieldWidth;
        page.add(captionCell(x, y, kCaptionWidth, kRowHeight, card.fields.at(i).caption));
        page.add(valueCell(x + kCaptionWidth, y, fieldWidth - kCaptionWidth, kRowHeight, card.fields.at(i).value));
        // A row ends at its last place or at the last field, so a half-filled row still takes its
        // height: five fields, two to a row, move y three times, from 24 to 54. Without fields y
        // stays at 24.
        if (i % perRow == perRow - 1 || i + 1 == card.fields.size())
            y += kRowHeight;
    }
    if (!card.blockCaption.isEmpty()) {
        // The side caption spans the block's rows; the block's pairs share the rest of the width.
        const int rows = std::max<qsizetype>(1, (card.blockFields.size() + 1) / 2);
        page.add(captionCell(0, y, kCaptionWidth, rows * kRowHeight, card.blockCaption.join(QLatin1Char('\n'))).wrapped());
        // Beside the 25 mm side caption 165 mm remain, 82.5 for each pair and 57.5 for its value.
        // Five block fields need (5 + 1) / 2 = 3 rows, so the side caption is 30 mm high.
        const double blockPair = (2 * pairWidth - kCaptionWidth) / 2;
        const double blockValue = blockPair - kCaptionWidth;
        for (int i = 0; i < card.blockFields.size(); ++i) {
            const double x = kCaptionWidth + (i % 2) * blockPair;
            const double rowY = y + (i / 2) * kRowHeight;
            page.add(captionCell(x, rowY, kCaptionWidth, kRowHeight, card.blockFields.at(i).caption));
            page.add(valueCell(x + kCaptionWidth, rowY, blockValue, kRowHeight, card.blockFields.at(i).value));
        }
        y += rows * kRowHeight;
    }
    page.add(captionCell(0, y, kCaptionWidth, kAbstractHeight, card.abstractCaption));
    page.add(valueCell(kCaptionWidth, y, 2 * pairWidth - kCaptionWidth, kAbstractHeight, card.abstract).wrapped());
    y += kAbstractHeight + 6;

    // Takes the width of the grid rather than of the paper, so the signatures line up with the
    // cells above.
    AddSignatureLine(page, y, 2 * pairWidth, card.operatorName);
    page.height = y + 10;
    return layout;
}

report::LaidOutDocument CardPrintDocument(const CardPrint &card)
{
    return report::layoutReport(CardPrintLayout(card));
}

CardCell CardCell::of(const QString &caption, const QString &text)
{
    CardCell cell;
    cell.caption = caption;
    cell.text = text;
    return cell;
}

CardCell CardCell::field(const QString &caption, report::Expression value)
{
    CardCell cell;
    cell.caption = caption;
    cell.value = std::move(value);
    return cell;
}

CardCell CardCell::column(const QString &caption, const QString &column)
{
    // The column name is captured by value because the expression is kept in the cell and runs
    // later, when a data row is printed and the caller's string may be gone.
    return field(caption, [column](const report::RowContext &row) { return QVariant(report::formatValue(row.value(column))); });
}

CardCell CardCell::heading(const QString &caption)
{
    CardCell cell;
    cell.caption = caption;
    cell.captionOnly = true;
    return cell;
}

// Works out the widths anew for each row, so rows with different numbers of cells all fill the
// same width.
double AddCardRows(report::Band &band, double y, double width, const QList<CardRow> &rows)
{
    for (const CardRow &row : rows) {
        int pairs = 0;
        int headings = 0;
        // Counts first, since the width of every cell depends on how many of each sort the row
        // holds.
        for (const CardCell &cell : row.cells)
            (cell.captionOnly ? headings : pairs) += 1;
        // a heading takes a caption's width; the cells with values share the rest equally
        const double headingWidth = pairs > 0 ? std::min(kRowCaptionWidth, width / (pairs * 2 + headings))
                                              : width / std::max(1, headings);
        // For a width of 180, two pairs and a heading, the heading gets 22 mm and each pair (180 -
        // 22) / 2 = 79. A row of headings alone has no pairs to divide by; its headings share the
        // whole width.
        const double pairWidth = pairs > 0 ? (width - headings * headingWidth) / pairs : 0;
        // Narrow pairs give their caption at most 45 percent so that the value keeps the larger
        // part: a pair of 30 mm is split into 13.5 and 16.5.
        const double captionWidth = std::min(kRowCaptionWidth, pairWidth * 0.45);
        double x = 0;
        for (const CardCell &cell : row.cells) {
            if (cell.captionOnly) {
                band.add(captionCell(x, y, headingWidth, row.height, cell.caption).wrapped());
                x += headingWidth;
                continue;
            }
            band.add(captionCell(x, y, captionWidth, row.height, cell.caption).wrapped().shrunk());
            const QRectF valueRect(x + captionWidth, y, pairWidth - captionWidth, row.height);
            report::Element value = cell.value ? report::Element::computed(valueRect, cell.value)
                                               : report::Element::label(valueRect, cell.text);
            band.add(value.ruled().withFont(10).shrunk().wrapped());
            x += pairWidth;
        }
        y += row.height;
    }
    return y;
}

void AddCardTitle(report::Band &band, double width, const QString &title, const QString &unitLabel, double unitWidth)
{
    band.add(report::Element::label(QRectF(0, 0, width, 8), title).withFont(14, true).aligned(Qt::AlignCenter));
    band.add(report::Element::label(QRectF(0, 8, unitWidth, 6), unitLabel).withFont(10));
}

QString CardDepartmentName(const QString &office)
{
    // "00102、财务处" gives "财务处". One separator is dropped, and only directly behind the code; a text
    // of five characters or fewer gives an empty name. The trimming comes last, so it also removes
    // a blank left at the end by the cut to 50 bytes.
    QString name = office.mid(kOfficeCodeLength);
    if (name.startsWith(QStringLiteral("、")) || name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return GbkLeft(name, kOfficeNameBytes).trimmed();
}

QString CardDepartmentCode(const QString &office)
{
    return office.left(kOfficeCodeLength);
}

}  // namespace quorin::assets
