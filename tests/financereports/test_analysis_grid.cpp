// The analysis report's grid as one definition: every named line and value column stands where the
// layout shows its caption and heading, every line's sources are cells of the sheets it is read
// from, and a name the half does not have is a fault of the program.
#include <gtest/gtest.h>

#include <stdexcept>

#include "financereports/logic/AnalysisGrid.h"
#include "financereports/logic/ReportCatalogue.h"
#include "financereports/logic/UnitRows.h"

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
        // the last line is the layout's last of the half
        const int last = AnalysisPlace(c.half, kAnalysisOpening, AnalysisLines(c.half).last()).y();
        EXPECT_TRUE(layout.text(c.captionColumn, last + 1).isEmpty());
    }
}

// Each line is read from cells that exist: a balance line from an asset-sheet column read from a
// balance-sheet line, a card line closed by a column of its sheet, a rest over lines of its half.
TEST(AnalysisGrid, EveryLinesSourcesAreCellsOfItsSheets)
{
    for (const AnalysisHalf half : {AnalysisHalf::Administrative, AnalysisHalf::Institution}) {
        for (const AnalysisLine &line : AnalysisLineDefinitions(half)) {
            SCOPED_TRACE(line.caption.toStdString());
            switch (line.source) {
            case AnalysisSource::Units:
                break;
            case AnalysisSource::Balance:
                EXPECT_GT(AnalysisBalanceLine(half, line), 0);
                [[fallthrough]];
            case AnalysisSource::Cards: {
                const QString grid = line.fixedAssetSheet ? AnalysisFixedAssetGrid(half) : AnalysisAssetGrid(half);
                const report::SheetCell *cell = UnitRowSheet(grid).cell(line.closing);
                ASSERT_NE(cell, nullptr);
                EXPECT_GE(cell->gridColumn, 3);
                break;
            }
            case AnalysisSource::Rest:
                EXPECT_TRUE(AnalysisLines(half).contains(line.restOf));
                for (const QString &part : line.restLess)
                    EXPECT_TRUE(AnalysisLines(half).contains(part)) << part.toStdString();
                break;
            }
        }
    }
}

TEST(AnalysisGrid, ANameTheHalfDoesNotHaveIsAFault)
{
    EXPECT_THROW(AnalysisPlace(AnalysisHalf::Administrative, kAnalysisOpening, u"无形资产"_s), std::logic_error);
    EXPECT_THROW(AnalysisPlace(AnalysisHalf::Administrative, kAnalysisOpening, u"其他资产之下"_s), std::logic_error);
    EXPECT_THROW(AnalysisPlace(AnalysisHalf::Institution, u"本年数"_s, u"资产总额"_s), std::logic_error);
    EXPECT_THROW(AnalysisLines(AnalysisHalf::None), std::logic_error);
}

}  // namespace
}  // namespace quorin::financereports::test
