// The stored report set: the aggregating reader of the text tables (each row at its own grid row,
// thousands commas read), and the save of the administrative or institution sheets with the
// rows as loaded.
#include <gtest/gtest.h>

#include <QPoint>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "financereports/logic/ReportGeneration.h"
#include "financereports/logic/ReportSetSave.h"
#include "financereports/logic/StoredTextTables.h"

namespace quorin::financereports::test {
namespace {

// Every test works on unit A1 at kReportDate. The helpers read n_czb_hzbb with their own SQL, so
// what was written is checked apart from the loader under test.
class ReportSetSaving : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        SeedFinanceUnit(db());
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    // `loaded` is the state the caller believes is stored, and the save is refused when the table
    // no longer matches it. `grids` is changed too, since the save writes recomputed totals back
    // into it. The returned set serves as `loaded` for the next save.
    StoredReportSet save(ReportPage page, ReportGrids &grids, const StoredReportSet &loaded)
    {
        return SaveReportSet(db(), scope(), {QStringLiteral("A1"), kReportDate, page, loaded}, grids);
    }
    // The condition is appended as plain SQL after an `and`, so one containing `or` must bring its
    // own parentheses. The default 1=1 keeps the statement valid when nothing is added.
    int rows(const QString &where = QStringLiteral("1=1"))
    {
        return count(QStringLiteral("n_czb_hzbb"), QStringLiteral("dwbm='A1' and times=? and ") + where, {kReportDate});
    }
    // Value column n holds grid column n + 2, as the first two grid columns carry no figures: grid
    // column 3 is f1 and column 24 is f22.
    double figure(const char *code, int pxl, int n)
    {
        return db().scalar(QStringLiteral("select f%1 from n_czb_hzbb where dwbm='A1' and times=? and biaoshi=? and pxl=?").arg(n),
                           {kReportDate, QString::fromLatin1(code), pxl})
            .toDouble();
    }
};

TEST_F(ReportSetSaving, TheReaderKeepsEachStoredRowAtItsOwnGridRow)
{
    // The sums are keyed by grid row and then by grid column; the last argument lists the columns
    // to add up.
    const RowSums sums = SumStoredTextRows(db(), scope(), {QStringLiteral("A1"), QStringLiteral("行政资产负债表"), kReportDate},
                                           {3, 4});
    EXPECT_EQ(sums.keys(), (QList<int>{5, 6, 8, 14, 17, 18}));   // no row 7: the gap stays
    EXPECT_EQ(sums[5][4], 1000000.0);                            // "1,000,000.00"
    EXPECT_EQ(sums[8][4], 0.0);                                  // "—"
    EXPECT_EQ(sums[14][3], 2500000.0);
    // two rows of one grid row sum up
    StoreTextRow(db(), QStringLiteral("A1"), QStringLiteral("行政资产负债表"), 14, {{"a3", "1,234.50"}});
    const RowSums again = SumStoredTextRows(db(), scope(), {QStringLiteral("A1"), QStringLiteral("行政资产负债表"), kReportDate},
                                            {3});
    // 2,500,000 from the fixture's row plus 1,234.50 from the added one.
    EXPECT_EQ(again[14][3], 2501234.5);
    // another period is another table
    EXPECT_TRUE(SumStoredTextRows(db(), scope(), {QStringLiteral("A1"), QStringLiteral("行政资产负债表"), QStringLiteral("2013")}, {3})
                    .isEmpty());
}

TEST_F(ReportSetSaving, StoresTheSheetsOfThePageShowing)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    // This is a reference and not a copy, so the check further down sees the totals that the save
    // writes into the grid.
    report::GridTemplate &assets = grids[QStringLiteral("adv_2_1")];
    assets.texts.insert(QPoint(3, 19), QStringLiteral("12.344"));
    assets.texts.insert(QPoint(4, 19), QStringLiteral("1,234.50"));
    assets.texts.insert(QPoint(5, 19), QStringLiteral("—"));
    // The double nearest to 2.675 lies slightly below it, so rounding the binary value directly
    // would give 2.67. The expected 2.68 requires rounding halves as they are typed.
    grids[QStringLiteral("adv_2_6")].texts.insert(QPoint(24, 11), QStringLiteral("2.675"));
    grids[QStringLiteral("adv_2_2")].texts.insert(QPoint(3, 8), QStringLiteral("99"));   // a total typed over

    const StoredReportSet stored = save(ReportPage::Administrative, grids, {});
    // Six sheets of 16 grid rows each. Rows without a figure are stored as well.
    EXPECT_EQ(rows(), 96);
    EXPECT_EQ(stored.size(), 96);
    // The returned set equals a fresh load, so a caller can go on saving without reading the table
    // again.
    EXPECT_EQ(stored, LoadStoredReportSet(db(), scope(), QStringLiteral("A1"), kReportDate));
    EXPECT_EQ(figure("Z1-1", 19, 1), 12.34);
    EXPECT_EQ(figure("Z1-1", 19, 2), 1234.5);
    EXPECT_EQ(figure("Z1-1", 19, 3), 0.0);
    EXPECT_EQ(figure("Z1-1", 15, 2), 1234.5);   // the subtotal recomputed before storing
    // Row 19 reaches the total once: 12.34 and not 24.68, although the subtotal in row 15 carries
    // it too.
    EXPECT_EQ(figure("Z1-1", 7, 1), 12.34);
    EXPECT_EQ(figure("Z1-6", 11, 22), 2.68);
    EXPECT_EQ(figure("Z1-2", 8, 1), 0.0);
    EXPECT_EQ(assets.text(4, 7), QStringLiteral("1234.50"));   // and shown
    // The sheets start at different grid rows (7, 8 and 9), and pxl keeps the sheet's own row
    // number instead of counting from a common start.
    for (const auto &[code, first, last] : {std::tuple{"Z1-1", 7, 22}, std::tuple{"Z1-2", 8, 23}, std::tuple{"Z1-4", 9, 24}})
        EXPECT_EQ(rows(QStringLiteral("biaoshi='%1' and pxl between %2 and %3").arg(QString::fromLatin1(code)).arg(first).arg(last)),
                  16)
            << code;
    EXPECT_EQ(rows(QStringLiteral("dwname='' and updwdm=''")), 96);
}

TEST_F(ReportSetSaving, SavingTwiceLeavesOneRowPerSheetAndGridRow)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    grids[QStringLiteral("adv_3_1")].texts.insert(QPoint(3, 12), QStringLiteral("500"));
    StoredReportSet loaded = save(ReportPage::Institution, grids, {});
    // The second save hands over the rows the first one returned, because the empty set used
    // before no longer describes the table.
    loaded = save(ReportPage::Institution, grids, loaded);
    // Seven institution sheets of nine rows each; a save that only inserted would leave twice as
    // many.
    EXPECT_EQ(rows(), 7 * 9);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from (select biaoshi, pxl from n_czb_hzbb where dwbm='A1' "
                                         "group by biaoshi, pxl having count(*) > 1) d"))
                  .toInt(),
              0);
    EXPECT_EQ(figure("Z2-1", 7, 1), 500.0);
    // the administrative page replaces the institution rows of the date; another date stays
    db().execute(QStringLiteral("insert into n_czb_hzbb (dwbm, times, biaoshi, pxl, f1) values ('A1', '2012-12-31', 'Z2-1', 7, 1)"));
    // `loaded` holds institution rows although the administrative page is saved: the comparison
    // covers the unit's whole set of the date, not just the sheets of one page.
    save(ReportPage::Administrative, grids, loaded);
    EXPECT_EQ(rows(), 96);
    EXPECT_EQ(rows(QStringLiteral("biaoshi like 'Z2%'")), 0);
    // Counted directly, because rows() is tied to kReportDate and would miss the other date.
    EXPECT_EQ(count(QStringLiteral("n_czb_hzbb"), QStringLiteral("times='2012-12-31'")), 1);
}

TEST_F(ReportSetSaving, OtherPagesAreNotSaved)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    save(ReportPage::Administrative, grids, {});
    const StoredReportSet before = LoadStoredReportSet(db(), scope(), QStringLiteral("A1"), kReportDate);
    for (const ReportPage page : {ReportPage::Cover, ReportPage::Enterprise, ReportPage::Other}) {
        // Row 9 feeds the total in row 8, so a recomputation ahead of the refusal would show there
        // as something other than 0.00.
        grids[QStringLiteral("adv_2_1")].texts.insert(QPoint(3, 9), QStringLiteral("5"));
        try {
            save(page, grids, before);
            // ADD_FAILURE records the failure without leaving the test, so the grid and table
            // checks after the handler still run.
            ADD_FAILURE() << "saved";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), QStringLiteral("该套报表不允许保存！"));
        }
        EXPECT_EQ(grids[QStringLiteral("adv_2_1")].text(3, 8), QStringLiteral("0.00"));   // nothing recomputed
        EXPECT_EQ(LoadStoredReportSet(db(), scope(), QStringLiteral("A1"), kReportDate), before);
    }
}

// A report date that is no calendar day is refused by the generation and the save themselves, as
// a caller without the form's date box may pass one; nothing is filled or stored.
TEST_F(ReportSetSaving, AReportDateThatIsNoCalendarDayIsRefused)
{
    for (const QString &date : {QStringLiteral("2013-02-30"), QStringLiteral("2013-13-01"), QString()}) {
        SCOPED_TRACE(date);
        ReportGrids grids = LoadReportGrids(kReportDate, false);
        // A copy by value, which later changes to `grids` don't reach; it is the yardstick for the
        // cell texts after the refused generation.
        const ReportGrids before = grids;
        try {
            GenerateReportSet(db(), scope(), {QStringLiteral("A1"), date, QStringLiteral("classifyno")}, grids);
            ADD_FAILURE() << "generated";
        } catch (const Refusal &r) {
            // The generation names the form field at fault, while the save below is recognised by
            // its message.
            EXPECT_EQ(r.field(), QStringLiteral("startdate"));
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(grids.value(it.key()).texts, it->texts) << it.key().toStdString();
        try {
            SaveReportSet(db(), scope(), {QStringLiteral("A1"), date, ReportPage::Administrative, {}}, grids);
            ADD_FAILURE() << "saved";
        } catch (const Refusal &r) {
            EXPECT_TRUE(r.message().contains(QStringLiteral("报表日期"))) << r.message().toStdString();
        }
        // No date in the condition, so a row stored under the malformed date would be counted as
        // well.
        EXPECT_EQ(count(QStringLiteral("n_czb_hzbb"), QStringLiteral("dwbm='A1'")), 0);
    }
}

// What another workstation saved since the set was loaded refuses the save, and nothing is written.
TEST_F(ReportSetSaving, ASetSavedSinceItWasLoadedIsRefused)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    // Nothing is stored yet, so the loaded set is empty. That is a state to compare like any
    // other: rows that have appeared since then count as a change.
    const StoredReportSet loaded = LoadStoredReportSet(db(), scope(), QStringLiteral("A1"), kReportDate);
    ReportGrids theirs = grids;
    theirs[QStringLiteral("adv_2_1")].texts.insert(QPoint(3, 9), QStringLiteral("8"));
    SaveReportSet(otherWorkstation(), scope(), {QStringLiteral("A1"), kReportDate, ReportPage::Administrative, loaded}, theirs);
    grids[QStringLiteral("adv_2_1")].texts.insert(QPoint(3, 9), QStringLiteral("9"));
    try {
        save(ReportPage::Administrative, grids, loaded);
        ADD_FAILURE() << "saved";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), ChangedByOtherText());
    }
    // The other workstation's 8 stands; a 9 here would mean the refused save had overwritten it.
    EXPECT_EQ(figure("Z1-1", 9, 1), 8.0);
}

TEST_F(ReportSetSaving, TheStoredSetIsPlacedAtItsOwnRows)
{
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    grids[QStringLiteral("adv_3_6")].texts.insert(QPoint(24, 16), QStringLiteral("3,000"));
    save(ReportPage::Institution, grids, {});
    db().execute(QStringLiteral("delete from n_czb_hzbb where pxl=10"));   // a gap
    // Fresh grids, so the figures checked below can only come from the stored rows.
    ReportGrids shown = LoadReportGrids(kReportDate, false);
    PlaceStoredReportSet(LoadStoredReportSet(db(), scope(), QStringLiteral("A1"), kReportDate), shown);
    const report::GridTemplate &v = shown[QStringLiteral("adv_3_6")];
    EXPECT_EQ(v.text(24, 16), QStringLiteral("3000.00"));
    EXPECT_EQ(v.text(24, 8), QStringLiteral("3000.00"));
    EXPECT_EQ(v.text(24, 10), QString());
    // Row 11 keeps its place behind the gap. Placing the rows by sequence would move everything
    // after row 10 up by one and show the 3000.00 of row 16 in row 15.
    EXPECT_EQ(v.text(24, 11), QStringLiteral("0.00"));
}

}  // namespace
}  // namespace quorin::financereports::test
