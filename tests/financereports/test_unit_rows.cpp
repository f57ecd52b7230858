// The unit rows of the report set's sheets: their named cells on the sheets' layouts, and a row's
// figures written, read, taken and run into its rests by name.
#include <gtest/gtest.h>

#include <QSet>
#include <stdexcept>

#include "financereports/logic/UnitRows.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;

// Every layout a sheet is loaded from (the standard, the 2014 and the six-class ones) holds every
// column the rows of both formats name, each name on a column of its own right of the captions.
TEST(UnitRows, EveryNamedColumnLiesOnTheSheetsLayouts)
{
    QStringList offLayout;
    for (const ReportSheet &s : kReportSheets) {
        const QString grid = QString::fromLatin1(s.grid);
        for (const UnitRowFormat format : {UnitRowFormat::ReportSet, UnitRowFormat::Bureau}) {
            QSet<int> columns;
            for (const report::SheetCell &c : UnitRowSheet(grid, format).cells) {
                if (c.gridColumn < 0)
                    continue;
                EXPECT_GE(c.gridColumn, 3) << qPrintable(grid) << " " << qPrintable(c.name);
                EXPECT_FALSE(columns.contains(c.gridColumn)) << qPrintable(grid) << " " << qPrintable(c.name);
                columns.insert(c.gridColumn);
                for (const auto &[date, six] : {std::pair{u"2013-12-31"_s, false}, {u"2013-12-31"_s, true},
                                                {u"2014-12-31"_s, false}}) {
                    const report::GridTemplate layout = report::LoadGridTemplate(SheetTemplatePath(s, date, six));
                    if (c.gridColumn >= layout.columns) {
                        const QString where = grid + u" "_s + c.name;
                        if (format == UnitRowFormat::ReportSet)
                            ADD_FAILURE() << qPrintable(where) << " off " << qPrintable(layout.name);
                        else if (!offLayout.contains(where))
                            offLayout << where;
                    }
                }
            }
        }
    }
    EXPECT_EQ(offLayout, QStringList());
}

// A rest is its whole less its parts in the sheet's one form: a part not written counts 0, a
// zero is never "-0.00", the staffing sheets write whole numbers.
TEST(UnitRows, WritesReadsAndRunsTheRestsByName)
{
    UnitRow land(UnitRowSheet(u"adv_2_4"_s));
    land.set(u"土地金额"_s, 1000);
    land.set(u"出租出借金额"_s, 999.995);
    land.rest(u"自用金额"_s);
    EXPECT_EQ(land.cells().value(u"出租出借金额"_s), u"1000.00"_s);
    EXPECT_EQ(land.cells().value(u"自用金额"_s), u"0.00"_s);
    EXPECT_FALSE(land.has(u"其他金额"_s));
    land.set(u"其他金额"_s, -0.5);
    land.rest(u"自用金额"_s);
    EXPECT_DOUBLE_EQ(land[u"自用金额"_s], 0.5);
    EXPECT_EQ(land.textOnColumn(6), u"0.50"_s);
    EXPECT_EQ(land.textOnColumn(9), u"0.00"_s);   // nothing written there

    UnitRow staff(UnitRowSheet(u"adv_2_2"_s));
    staff.set(u"指标7"_s, 3);
    EXPECT_EQ(staff.textOnColumn(9), u"3"_s);
    UnitRow institution(UnitRowSheet(u"adv_3_2"_s));
    institution.take(staff);
    EXPECT_EQ(institution.cells(), staff.cells());

    EXPECT_THROW(land.set(u"房屋金额"_s, 1), std::logic_error);
    EXPECT_THROW(land.rest(u"土地金额"_s), std::logic_error);
    EXPECT_THROW(institution.take(land), std::logic_error);
}

// Both generations write the asset sheets as their layout heads them: no column of land (column 6
// is 其中：房屋), the columns headed with a balance-sheet line read from that line, and the other
// assets the rest of the assets.
TEST(UnitRows, BothGenerationsWriteTheAssetSheetsAsTheLayoutHeadsThem)
{
    for (const char *grid : {"adv_2_1", "adv_3_1"}) {
        SCOPED_TRACE(grid);
        const QString name = QString::fromLatin1(grid);
        const report::Sheet &bureau = UnitRowSheet(name, UnitRowFormat::Bureau);
        EXPECT_EQ(bureau.cellNames(), UnitRowSheet(name).cellNames());
        EXPECT_EQ(bureau.cell(u"房屋"_s)->gridColumn, 6);
        EXPECT_EQ(bureau.cell(u"土地"_s), nullptr);
        for (const auto &[column, line] : AssetRowBalanceLines(name)) {
            const report::SheetCell *cell = bureau.cell(column);
            ASSERT_NE(cell, nullptr) << column.toStdString();
            if (column != u"固定资产"_s)
                EXPECT_EQ(column, u"负债表第%1行"_s.arg(line + 4));
        }
    }
    UnitRow administrative(UnitRowSheet(u"adv_2_1"_s, UnitRowFormat::Bureau));
    administrative.set(u"负债表第5行"_s, 900);
    administrative.set(u"负债表第6行"_s, 300);
    administrative.set(u"固定资产"_s, 400);
    administrative.set(u"负债表第17行"_s, 20);
    administrative.set(u"负债表第18行"_s, 5);
    administrative.rest(u"其他资产"_s);
    EXPECT_EQ(administrative.textOnColumn(12), u"175.00"_s);
}

}  // namespace
}  // namespace quorin::financereports::test
