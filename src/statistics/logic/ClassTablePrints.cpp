/*
 * Lays out the pages of two class tables, one of holdings and one of changes over a period,
 * without reading any data. A layout function fills a TableDesign whose columns name the fields
 * they print, turns it into a ReportLayout with report::tableReport, and then adjusts the result:
 * the figure columns may shrink their text and the summary band grows to take the closing lines.
 * These adjustments work on the finished layout, so they have to follow tableReport.
 */
#include "statistics/logic/ClassTablePrints.h"

#include <QStringList>

#include "report/TableReport.h"
#include "statistics/logic/ResultTables.h"

namespace quorin::statistics {

namespace {

// The other members of report::Paper keep their defaults; the callers derive their column widths
// from the contentWidth() of the result.
report::Paper paperOf(const ClassTablePaper &paper)
{
    report::Paper p;
    p.size = paper.size;
    p.orientation = paper.orientation;
    return p;
}

}  // namespace

report::ReportLayout HoldingsTableLayout(const QString &title, const QString &unitLine, const ClassTablePaper &paper)
{
    using report::Element;
    report::TableDesign design;
    design.title = title;
    design.unitLeft = unitLine;
    design.unitRight = QStringLiteral("计量单位：平方米、台（件）、元");
    design.paper = paperOf(paper);
    // The three fixed columns take 20 + 45 + 55 = 120 and the name column gets the rest: a content
    // width of 180 leaves it 60.
    const double width = design.paper.contentWidth();
    design.columns << report::tableColumn(QStringLiteral("类  别"), QStringLiteral("classify"), 20, Qt::AlignHCenter)
                   << report::tableColumn(QStringLiteral("资 产 分 类 名"), QStringLiteral("name"), width - 20 - 45 - 55)
                   << report::tableColumn(QStringLiteral("数量（或面积）"), QStringLiteral("price"), 45, Qt::AlignRight)
                   << report::tableColumn(QStringLiteral("金     额"), QStringLiteral("total"), 55, Qt::AlignRight, 2);
    design.footerCenter.clear();
    report::ReportLayout layout = report::tableReport(design);
    // a figure wider still (a total in the tens of millions) prints smaller rather than cut off
    for (int c = 2; c < layout.detail.elements.size(); ++c)
        layout.detail.elements[c].shrunk();
    // y is taken before the height changes: a summary 10 high gives y = 12 and a new height of 20,
    // enough for a label 7 high.
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(Element::label({0, y, 70, 7}, QStringLiteral("打印日期：{date}")).withFont(design.fontSize));
    return layout;
}

report::ReportLayout ChangesTableLayout(const QString &title, const QString &unitLine, const QString &periodLine,
                                        const ClassTablePaper &paper, const QString &classField)
{
    using report::Element;
    report::TableDesign design;
    design.title = title;
    design.unitLeft = unitLine;
    design.unitRight = periodLine;
    design.paper = paperOf(paper);
    const double width = design.paper.contentWidth();
    const bool wide = width > 250;
    const double nameWidth = wide ? 50 : 34;
    const double classWidth = 14;
    // on a narrow page an amount in the millions with its separators does not fit an even share:
    // the amounts take the room the counts do not need
    const double share = (width - nameWidth - classWidth) / 8;
    // On a narrow page of content width 190, share = (190 - 34 - 14) / 8 = 17.75, a quantity gets
    // 12.425 and an amount 23.075. A pair still adds up to two shares, so the table keeps its full
    // width.
    const double quantityWidth = wide ? share : share * 0.7;
    const double amountWidth = 2 * share - quantityWidth;
    design.columns << report::tableColumn(QStringLiteral("类别"), classField, classWidth, Qt::AlignHCenter)
                   << report::tableColumn(QStringLiteral("资产名称"), QStringLiteral("name"), nameWidth);
    // mid(2) drops classify and name, which already have their columns; the eight figures left run
    // in pairs of quantity and amount.
    const QStringList fields = IncreaseDecreaseFields().mid(2);
    const QStringList groups{QStringLiteral("期 初 数"), QStringLiteral("本 期 增 加 数"), QStringLiteral("本 期 减 少 数"),
                             QStringLiteral("期  末  数")};
    // Two neighbouring fields share a group: i = 3 gives group 1 and an amount. A ninth field
    // would run past the four groups.
    for (int i = 0; i < fields.size(); ++i) {
        const QString head = groups.at(i / 2) + QLatin1Char('|')
            + (i % 2 == 0 ? QStringLiteral("数  量") : QStringLiteral("金  额（元）"));
        // quantities as counted (an area with its fraction), amounts in yuan and fen
        design.columns << report::tableColumn(head, fields.at(i), i % 2 == 0 ? quantityWidth : amountWidth, Qt::AlignRight,
                                              i % 2 == 0 ? -1 : 2);
    }
    design.footerCenter.clear();
    report::ReportLayout layout = report::tableReport(design);
    // a figure wider still (a total in the tens of millions) prints smaller rather than cut off
    for (int c = 2; c < layout.detail.elements.size(); ++c)
        layout.detail.elements[c].shrunk();
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    layout.summary.add(Element::label({0, y, 60, 7}, QStringLiteral("审核：")).withFont(design.fontSize));
    layout.summary.add(Element::label({width / 3, y, 60, 7}, QStringLiteral("制表：")).withFont(design.fontSize));
    layout.summary.add(Element::label({2 * width / 3, y, 60, 7}, QStringLiteral("打印日期：{date}")).withFont(design.fontSize));
    return layout;
}

QString PeriodLine(const QString &start, const QString &end)
{
    return QStringLiteral("时间：") + start + QStringLiteral(" 至 ") + end;
}

}  // namespace quorin::statistics
