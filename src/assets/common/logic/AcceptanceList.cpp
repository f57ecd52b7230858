/*
 * Builds report layouts from names the caller supplies: a landscape acceptance list whose columns
 * depend on which names are filled in, and a label sheet with one framed block for each record.
 * Data cells hold functions that read their row when they are evaluated, not values, so a layout
 * can be built before there is data. Those functions outlive the call and therefore keep their own
 * copies of the names.
 */
#include "assets/common/logic/AcceptanceList.h"

namespace quorin::assets {

namespace {

using report::Element;
using report::RowContext;

// Used where a value is joined with other text; columns of a single field hand on the raw value
// instead.
QString acceptanceText(const RowContext &row, const QString &field)
{
    return report::formatValue(row.value(field));
}

}  // namespace

report::ReportLayout AcceptanceListLayout(const AcceptanceListColumns &names, const QString &unitLabel)
{
    report::ReportLayout layout;
    layout.name = names.title;
    layout.paper.orientation = QPageLayout::Landscape;
    layout.paper.margins = names.margins;
    // Read after the orientation and margins are set, since the positions below are derived from
    // it.
    const double width = layout.paper.contentWidth();

    report::Band &header = layout.pageHeader;
    header.height = 20;
    header.add(Element::label(QRectF(0, 0, width, 12), layout.name).withFont(18, true).aligned(Qt::AlignCenter));
    header.add(Element::label(QRectF(0, 13, width / 2, 6), unitLabel).withFont(10));
    header.add(Element::label(QRectF(width / 2, 13, width / 2, 6), QStringLiteral("年   月   日"))
                   .withFont(10)
                   .aligned(Qt::AlignRight | Qt::AlignVCenter));

    // One entry produces both the heading cell and the detail cell of a column; number only
    // selects right alignment.
    struct Column {
        QString caption;
        double width;
        report::Expression value;
        bool number;
    };
    auto of = [](const QString &name) {
        return [name](const RowContext &row) { return row.value(name); };
    };
    // Local copies for the functions below to capture by value. Capturing names itself by
    // reference would leave the cells pointing at an object that may be gone when the report runs.
    const QString separator = names.modelSeparator;
    const QStringList modelFields = names.modelFields;
    const QString unitsText = names.unitsText;
    const QString unitsField = names.unitsField;
    const QString placeField = names.placeField;
    QList<Column> columns{{names.numberCaption, 30, of(names.numberField), false}, {QStringLiteral("名      称"), 50, of(QStringLiteral("name")), false}};
    // An empty caption drops the column, and its width falls to the last one.
    if (!names.modelCaption.isEmpty()) {
        columns.append({names.modelCaption, 55,
                        [separator, modelFields](const RowContext &row) {
                            QStringList parts;
                            for (const QString &field : modelFields)
                                parts << acceptanceText(row, field);
                            // A field with empty text still brings its separator: "A" and an empty
                            // text joined by "/" give "A/".
                            return QVariant(parts.join(separator));
                        },
                        false});
    }
    // A fixed unit text takes precedence over the field and is then the same in each row.
    columns.append({names.unitsCaption, 18,
                    [unitsText, unitsField](const RowContext &row) {
                        return unitsText.isEmpty() ? row.value(unitsField) : QVariant(unitsText);
                    },
                    false});
    columns.append({names.quantityCaption, 18, of(names.quantityField), true});
    if (!names.unitPriceField.isEmpty())
        columns.append({QStringLiteral("单  价"), 30, of(names.unitPriceField), true});
    columns.append({QStringLiteral("金 额"), 30, of(names.amountField), true});
    // The place column gets what the fixed ones leave. With the model and price columns they take
    // 30 + 50 + 55 + 18 + 18 + 30 + 30 = 231, so a content width of 277 leaves 46; without those
    // two they take 146. The content width has to exceed this sum.
    double used = 0;
    for (const Column &c : columns)
        used += c.width;
    // Without a place field the column is still drawn, with blank cells.
    columns.append({QStringLiteral("存放地点"), width - used,
                    [placeField](const RowContext &row) { return placeField.isEmpty() ? QVariant() : row.value(placeField); },
                    false});
    layout.columnHeader.height = 8;
    layout.detail.height = 7;
    // Heading and detail cells share the same x and width, which keeps their ruled lines aligned
    // down the page.
    double x = 0;
    for (const Column &c : columns) {
        layout.columnHeader.add(
            Element::label(QRectF(x, 0, c.width, 8), c.caption).ruled().aligned(Qt::AlignCenter).withFont(10, true));
        layout.detail.add(Element::computed(QRectF(x, 0, c.width, 7), c.value)
                              .ruled()
                              .shrunk()
                              .withFont(10)
                              .aligned((c.number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        x += c.width;
    }

    report::Band &summary = layout.summary;
    summary.height = 22;
    summary.add(Element::label(QRectF(0, 2, 25, 7), QStringLiteral("合计数量：")).withFont(10, true));
    // The totals name their fields directly and not through the columns, so a change of the
    // quantity or amount field has to reach both.
    summary.add(Element::sum(QRectF(25, 2, 40, 7), names.quantityField).withFont(10).aligned(Qt::AlignLeft | Qt::AlignVCenter));
    summary.add(Element::label(QRectF(80, 2, 25, 7), QStringLiteral("合计金额：")).withFont(10, true));
    summary.add(Element::sum(QRectF(105, 2, 50, 7), names.amountField).withFont(10).aligned(Qt::AlignLeft | Qt::AlignVCenter));
    const QStringList signatures{QStringLiteral("主管人员："), QStringLiteral("保管(验收)："), QStringLiteral("经办人："),
                                 QStringLiteral("填单：")};
    // The signatures share the width evenly: at 240 each of the four gets 60, starting at 0, 60,
    // 120 and 180.
    const double part = width / signatures.size();
    for (int i = 0; i < signatures.size(); ++i)
        summary.add(Element::label(QRectF(i * part, 13, part, 7), signatures.at(i)).withFont(10));

    report::Band &footer = layout.pageFooter;
    footer.height = 8;
    footer.add(Element::label(QRectF(0, 1, width / 2, 6), names.footerCaption + QStringLiteral("{date}")).withFont(9));
    footer.add(Element::label(QRectF(width / 2, 1, width / 2, 6), QStringLiteral("第 {page} 页"))
                   .withFont(9)
                   .aligned(Qt::AlignRight | Qt::AlignVCenter));
    return layout;
}

report::ReportLayout LabelSheetLayout(const LabelSheet &sheet)
{
    report::ReportLayout layout;
    layout.name = sheet.name;
    layout.paper.size = sheet.size;
    layout.paper.margins = sheet.margins;
    const double width = layout.paper.contentWidth();
    report::Band &label = layout.detail;
    const double kLine = sheet.lineHeight;
    const int lines = int(sheet.lines.size());
    // The empty ruled label is only the frame around the lines. With 5 lines of height 8 it runs
    // from 1 to 43, the text from 2 to 42, and the band ends at 45, which leaves a gap before the
    // next label.
    label.add(Element::label(QRectF(0, 1, width, lines * kLine + 2), QString()).ruled());
    for (int i = 0; i < lines; ++i) {
        const QString caption = sheet.lines.at(i).first;
        const QString name = sheet.lines.at(i).second;
        // Caption and value form one text, so shrinking to fit affects both alike.
        label.add(Element::computed(QRectF(2, 2 + i * kLine, width - 4, kLine), [caption, name](const RowContext &row) {
                      return QVariant(caption + acceptanceText(row, name));
                  }).shrunk().withFont(11));
    }
    label.height = lines * kLine + 5;
    return layout;
}

}  // namespace quorin::assets
