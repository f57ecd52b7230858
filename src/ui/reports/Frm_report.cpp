#include "ui/reports/Frm_report.h"

#include "report/TableReport.h"

namespace quorin::ui {

namespace {

using report::Element;
using report::tableColumn;

// The heads of the building increase/decrease table, one per column of tempaddsub.
QStringList buildingHeads()
{
    QStringList heads{QStringLiteral("用   途")};
    const QStringList groups{QStringLiteral("期 初 数"), QStringLiteral("本 期 增 加 数"), QStringLiteral("本 期 减 少 数"),
                             QStringLiteral("期  末  数")};
    for (const QString &group : groups) {
        const QString cost = group == groups.last() ? QStringLiteral("造 价") : QStringLiteral("造  价");
        heads << group + QStringLiteral("|数 量") << group + QStringLiteral("|建筑面积") << group + QLatin1Char('|') + cost;
    }
    return heads;
}

// A line of labels under whatever the summary band already holds.
double summaryLine(report::ReportLayout &layout)
{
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

QString TFrm_report::labelText(const QString &name) const
{
    return m_labels.value(name);
}

void TFrm_report::setLabelText(const QString &name, const QString &text)
{
    m_labels.insert(name, text);
}

report::ReportLayout TFrm_report::QuickRep5(const QStringList &columns) const
{
    report::TableDesign design;
    design.title = QStringLiteral("建 筑 物 增 减 表");
    design.unitLeft = labelText(QStringLiteral("fwjj_dwmc"));
    design.unitRight = labelText(QStringLiteral("fwjj_sj"));
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Portrait;
    const QStringList heads = buildingHeads();
    const double width = design.paper.contentWidth();
    // the use column is wider; the twelve figures share the rest
    const double figureWidth = (width - 37) / (heads.size() - 1);
    for (int i = 0; i < columns.size(); ++i) {
        const bool first = i == 0;
        const QString caption = i < heads.size() ? heads.at(i) : columns.at(i);
        design.columns << tableColumn(caption, columns.at(i), first ? 37 : figureWidth,
                                 first ? Qt::AlignLeft : Qt::AlignRight);
    }
    design.footerCenter.clear();
    design.footerRight = QStringLiteral("第 {page} 页");
    report::ReportLayout layout = report::tableReport(design);
    const double y = summaryLine(layout);
    layout.summary.add(Element::label({0, y, 60, 7}, QStringLiteral("审核：")).withFont(design.fontSize));
    layout.summary.add(Element::label({width / 3, y, 60, 7}, QStringLiteral("制表：")).withFont(design.fontSize));
    addPrintDate(layout, 2 * width / 3, y, design.fontSize);
    return layout;
}

report::ReportLayout TFrm_report::QuickRep8() const
{
    report::TableDesign design;
    design.title = QStringLiteral("固定资产十一类统计表");
    design.unitLeft = labelText(QStringLiteral("gz16_dwmc"));
    design.unitRight = QStringLiteral("计量单位：平方米、台（件）、元");
    design.paper.orientation = QPageLayout::Landscape;
    const double width = design.paper.contentWidth();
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
