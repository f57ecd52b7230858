// The finance-format balance sheets' definitions against their layout files: every line stands on
// the row the definition gives it, on both sides, and the fixed-asset line reads 固定资产; the
// layout of a report date.
#include <gtest/gtest.h>

#include "report/BalanceSheets.h"
#include "report/GridTemplate.h"

using namespace quorin::report;
using namespace Qt::StringLiterals;

TEST(BalanceSheets, EveryLineStandsWhereTheDefinitionPlacesIt)
{
    for (const BalanceFormat format : {BalanceFormat::Administrative, BalanceFormat::Institution}) {
        for (const BalanceSheetLayout *layout : BalanceSheetLayouts(format)) {
            SCOPED_TRACE(layout->file.toStdString());
            const GridTemplate grid = LoadGridTemplate(layout->file);
            ASSERT_GT(grid.rows, layout->lastRow);
            int numbered = 0;
            for (int line = 1; layout->rowOfLine(line) <= layout->lastRow; ++line)
                for (int numberColumn : {2, 6}) {
                    const QString number = grid.text(numberColumn, layout->rowOfLine(line));
                    if (number.isEmpty())
                        continue;
                    EXPECT_EQ(number, QString::number(line)) << numberColumn;
                    ++numbered;
                }
            EXPECT_GT(numbered, 30);
            EXPECT_EQ(grid.text(1, layout->rowOfLine(layout->fixedAssetLine)).trimmed(), FixedAssetCaption());
            // every total and part is a cell placed on the grid's value columns
            for (const CrossSum &sum : layout->totals.sums)
                for (const QString &name : QStringList{sum.total} + sum.parts + sum.less) {
                    const SheetCell *cell = layout->totals.cell(name);
                    ASSERT_NE(cell, nullptr) << name.toStdString();
                    EXPECT_TRUE(grid.background(cell->gridColumn, cell->gridRow) != kLabelCellColour) << name.toStdString();
                }
        }
    }
    const BalanceSheetLayout &enterprise = PlainBalanceSheet(BalanceFormat::Enterprise);
    EXPECT_GT(LoadGridTemplate(enterprise.file).rows, enterprise.lastRow);
}

TEST(BalanceSheets, AReportDateAfter2013TakesThe2014Layouts)
{
    const struct {
        const char *date;
        bool later;
    } cases[] = {{"2013-12-31", false}, {"2012-06-30", false}, {"2014-01-01", true}, {"2015-12-31", true}};
    for (const auto &c : cases)
        for (const BalanceFormat format : {BalanceFormat::Administrative, BalanceFormat::Institution}) {
            const BalanceSheetLayout &layout = BalanceSheetLayoutOf(format, QString::fromLatin1(c.date));
            EXPECT_EQ(layout.later, c.later) << c.date;
            EXPECT_EQ(layout.file.contains(u"2014"_s), c.later) << c.date;
        }
    EXPECT_EQ(BalanceSheetLayoutOf(BalanceFormat::Enterprise, u"2015-12-31"_s).file, u"lsexcel\\grd\\企业负债表.grd"_s);
}

// The bureaus' one-column sheet: every total and part is a line of its three groups of thirty.
TEST(BalanceSheets, TheBureauSheetsTotalsStandOnItsLines)
{
    const BureauBalanceSheet &sheet = BureauAnnualBalanceSheet();
    EXPECT_EQ(sheet.lines(), 90);
    ASSERT_FALSE(sheet.totals.sums.isEmpty());
    for (const CrossSum &sum : sheet.totals.sums)
        for (const QString &name : QStringList{sum.total} + sum.parts) {
            ASSERT_NE(sheet.totals.cell(name), nullptr) << name.toStdString();
            EXPECT_EQ(BureauLineName(BureauLineOf(name)), name);
        }
}
