/*
 * Builds the landscape table for the eleven-class statistics: the texts and columns go into a
 * TableDesign, report::tableReport() turns that into a layout, and the print date is then added to
 * its summary band. Each call starts from a new design, so the shared holder carries nothing from
 * one report to the next.
 */
#include "ui/reports/Frm_report.h"

#include "report/TableReport.h"

namespace quorin::ui {

namespace {

using report::Element;
using report::tableColumn;

// A line of labels under whatever the summary band already holds.
double summaryLine(report::ReportLayout &layout)
{
    // Leaves a gap of 2 and makes the band grow by 10: a band of height 10 puts the line at 12 and
    // ends at 20.
    const double y = layout.summary.height + 2;
    layout.summary.height = y + 8;
    return y;
}

void addPrintDate(report::ReportLayout &layout, double x, double y, double fontSize)
{
    layout.summary.add(Element::label({x, y, 25, 7}, QStringLiteral("打印日期：")).withFont(fontSize));
    layout.summary.add(Element::label({x + 25, y, 40, 7}, QStringLiteral("{date}")).withFont(fontSize));
}

}  // namespace

report::ReportLayout TFrm_report::QuickRep8(const QString &unitLine) const
{
    report::TableDesign design;
    design.title = QStringLiteral("固定资产十一类统计表");
    design.unitLeft = unitLine;
    design.unitRight = QStringLiteral("计量单位：平方米、台（件）、元");
    design.paper.orientation = QPageLayout::Landscape;
    const double width = design.paper.contentWidth();
    // The four shares add up to 1, so the columns fill the content width; widening one means
    // narrowing another.
    design.columns << tableColumn(QStringLiteral("类  别"), QStringLiteral("Classify"), width * 0.15, Qt::AlignLeft)
                   << tableColumn(QStringLiteral("资 产 分 类 名"), QStringLiteral("Name"), width * 0.41, Qt::AlignLeft)
                   << tableColumn(QStringLiteral("数量（或面积）"), QStringLiteral("Price"), width * 0.2, Qt::AlignRight)
                   << tableColumn(QStringLiteral("金     额"), QStringLiteral("Total"), width * 0.24, Qt::AlignRight);
    design.footerCenter.clear();
    report::ReportLayout layout = report::tableReport(design);
    addPrintDate(layout, 0, summaryLine(layout), design.fontSize);
    return layout;
}

TFrm_report &Frm_report()
{
    static TFrm_report holder;
    return holder;
}

}  // namespace quorin::ui
