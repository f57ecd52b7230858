// The analysis report's grid as one definition: every named line and value column stands where the
// layout shows its caption and heading, the row under a half's lines is one the layout leaves
// without a caption, and a name the half does not have is a fault of the program.
#include <gtest/gtest.h>

#include <stdexcept>

#include "financereports/logic/AnalysisGrid.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;

TEST(AnalysisGrid, EveryNamedCellStandsUnderItsHeadingOnItsCaptionsRow)
{
    const report::GridTemplate layout = report::LoadGridTemplate(AnalysisTemplatePath());
    struct Case {
        AnalysisHalf half;
        int captionColumn;
        int lines;
    };
    for (const Case &c : {Case{AnalysisHalf::Administrative, 1, 11}, Case{AnalysisHalf::Institution, 11, 12}}) {
        SCOPED_TRACE(c.captionColumn);
        ASSERT_EQ(AnalysisLines(c.half).size(), c.lines);
        for (const QString &heading : AnalysisHeadings()) {
            const int column = AnalysisPlace(c.half, heading, u"资产总额"_s).x();
            // the first six columns are headed on row 3, the last two are numbered 7 and 8 on row 4
            const QString shown = layout.text(column, 3).isEmpty() ? u"第"_s + layout.text(column, 4) + u"栏"_s
                                                                   : layout.text(column, 3);
            EXPECT_TRUE(shown.startsWith(heading)) << heading.toStdString() << " " << shown.toStdString();
            for (const QString &line : AnalysisLines(c.half)) {
                const QPoint at = AnalysisPlace(c.half, heading, line);
                EXPECT_EQ(at.x(), column);
                EXPECT_TRUE(layout.text(c.captionColumn, at.y()).contains(line)) << line.toStdString();
                EXPECT_FALSE(layout.isLabelCell(at.x(), at.y())) << line.toStdString();
            }
        }
        const QPoint below = AnalysisPlace(c.half, kAnalysisOpening, kAnalysisBelowLines);
        EXPECT_EQ(below.y(), AnalysisPlace(c.half, kAnalysisOpening, u"其他资产"_s).y() + 1);
        EXPECT_TRUE(layout.text(c.captionColumn, below.y()).isEmpty());
    }
}

TEST(AnalysisGrid, ANameTheHalfDoesNotHaveIsAFault)
{
    EXPECT_THROW(AnalysisPlace(AnalysisHalf::Administrative, kAnalysisOpening, u"无形资产"_s), std::logic_error);
    EXPECT_THROW(AnalysisPlace(AnalysisHalf::Institution, u"本年数"_s, u"资产总额"_s), std::logic_error);
    EXPECT_THROW(AnalysisLines(AnalysisHalf::None), std::logic_error);
}

}  // namespace
}  // namespace quorin::financereports::test
