// The holder of the shared statistics layouts.
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "ui/reports/Frm_report.h"

using namespace quorin;

namespace {

// Lays out the holder's statistics report over a one-row table and looks for its title, heads,
// values and print date among the texts. The unit line goes in through QuickRep8 and the rows
// through layoutReport, whose fixed time keeps the printed date the same on each run.
TEST(FrmReport, QuickRep8LaysOutTitleHeadsAndRows)
{
    ui::TFrm_report holder;
    // field names as the statistics table spells them; "Price" is missing from a comparison result
    const report::ReportTable data({QStringLiteral("classify"), QStringLiteral("name"), QStringLiteral("total")},
                                   {{QStringLiteral("01"), QStringLiteral("土地"), 1250.5}});
    const report::ReportLayout layout = holder.QuickRep8(QStringLiteral("单位：教育局"));
    EXPECT_EQ(layout.paper.orientation, QPageLayout::Landscape);
    const report::LaidOutDocument doc = report::layoutReport(layout, data, QDateTime({2024, 5, 6}, {9, 0}));
    const QStringList texts = doc.allTexts();
    for (const char *expected : {"固定资产十一类统计表", "单位：教育局", "计量单位：平方米、台（件）、元", "类  别", "资 产 分 类 名",
                                 "数量（或面积）", "金     额", "01", "土地", "1250.5", "打印日期：", "2024-05-06"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected << "\n" << texts.join(QLatin1Char('|')).toStdString();
    // indexOf gives -1 for an absent text, which would pass here for the head; the loop above has
    // already looked for both.
    EXPECT_LT(texts.indexOf(QStringLiteral("类  别")), texts.indexOf(QStringLiteral("01")));
}

}  // namespace
