// The holder of the shared report layouts: label texts that last, and the two layouts.
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "ui/reports/Frm_report.h"

using namespace quorin;

namespace {

TEST(FrmReport, LabelTextsKeepTheLastValueAnyFormSet)
{
    EXPECT_TRUE(ui::Frm_report().labelText(QStringLiteral("gz16jj_dwmc")).isEmpty());   // blank until set
    ui::Frm_report().setLabelText(QStringLiteral("gz16_dwmc"), QStringLiteral("单位：第一中学"));
    ui::Frm_report().setLabelText(QStringLiteral("gz16_dwmc"), QStringLiteral("单位：第二中学"));
    EXPECT_EQ(ui::Frm_report().labelText(QStringLiteral("gz16_dwmc")), QStringLiteral("单位：第二中学"));
    EXPECT_EQ(&ui::Frm_report(), &ui::Frm_report());
}

TEST(FrmReport, QuickRep8LaysOutTitleHeadsAndRows)
{
    ui::TFrm_report holder;
    holder.setLabelText(QStringLiteral("gz16_dwmc"), QStringLiteral("单位：教育局"));
    // field names as the statistics table spells them; "Price" is missing from a comparison result
    const report::ReportTable data({QStringLiteral("classify"), QStringLiteral("name"), QStringLiteral("total")},
                                   {{QStringLiteral("01"), QStringLiteral("土地"), 1250.5}});
    const report::ReportLayout layout = holder.QuickRep8();
    EXPECT_EQ(layout.paper.orientation, QPageLayout::Landscape);
    const report::LaidOutDocument doc = report::layoutReport(layout, data, QDateTime({2024, 5, 6}, {9, 0}));
    const QStringList texts = doc.allTexts();
    for (const char *expected : {"固定资产十一类统计表", "单位：教育局", "计量单位：平方米、台（件）、元", "类  别", "资 产 分 类 名",
                                 "数量（或面积）", "金     额", "01", "土地", "1250.5", "打印日期：", "2024-05-06"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << "\n" << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_LT(texts.indexOf(QStringLiteral("类  别")), texts.indexOf(QStringLiteral("01")));
}

TEST(FrmReport, QuickRep5PrintsTheBuildingTableOnA3)
{
    ui::TFrm_report holder;
    holder.setLabelText(QStringLiteral("fwjj_dwmc"), QStringLiteral("单位：教育局"));
    holder.setLabelText(QStringLiteral("fwjj_sj"), QStringLiteral("时间：2024-01-01 至 2024-12-31"));
    QStringList columns{QStringLiteral("uses")};
    QVariantList row{QStringLiteral("办公用房")};
    for (int i = 1; i <= 12; ++i) {
        columns << QStringLiteral("f%1").arg(i);
        row << i * 10;
    }
    const report::ReportLayout layout = holder.QuickRep5(columns);
    EXPECT_EQ(layout.paper.size, QPageSize::A3);
    EXPECT_EQ(layout.paper.orientation, QPageLayout::Portrait);
    const QStringList texts = report::layoutReport(layout, report::ReportTable(columns, {row})).allTexts();
    for (const char *expected : {"建 筑 物 增 减 表", "单位：教育局", "时间：2024-01-01 至 2024-12-31", "用   途", "期 初 数",
                                 "本 期 增 加 数", "本 期 减 少 数", "期  末  数", "建筑面积", "造  价", "造 价", "办公用房", "120",
                                 "审核：", "制表：", "打印日期："})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

}  // namespace
