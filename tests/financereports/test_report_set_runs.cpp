// The report-set viewer's runs over every unit's stored tables of a date: the recomputation of the
// balance sheets and the conversion of old staffing tables into the 2013 layout.
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "core/data/Refusal.h"
#include "financereports/logic/FinanceSetStore.h"
#include "financereports/logic/ReportSetAudit.h"
#include "financereports/logic/ReportSetRuns.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;

const QString kRunStaffing = u"机构人员情况表"_s;
const QString kRunAdministrative = u"行政资产负债表"_s;
const QString kRunInstitution = u"事业单位资产负债表"_s;

class ReportSetRuns : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const char *table : {"hzfmb", "n_czb_gzbb", "userright"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
    }
    static void unit(const char *code, const char *kind, const char *level)
    {
        assets::test::InsertRow(db(), u"hzfmb"_s, {{"dwdm", code}, {"a7", code}, {"a1", code}, {"a12", kind}, {"xx_1", level}});
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    static QString cell(const QString &unit, const QString &kind, int pxl, int column, const QString &times = kReportDate)
    {
        const QList<QVariantMap> rows =
            db().rows(u"select a%1 from n_czb_gzbb where dwbm=? and biaoshi=? and times=? and pxl=?"_s.arg(column),
                      {unit, kind, times, pxl});
        return rows.size() == 1 ? rows.first().value(u"a%1"_s.arg(column)).toString() : u"%1 rows"_s.arg(rows.size());
    }
    static int rows(const QString &unit, const QString &kind, const QString &times = kReportDate)
    {
        return count(u"n_czb_gzbb"_s, u"dwbm=? and biaoshi=? and times=?"_s, {unit, kind, times});
    }
    static int saves(const QString &unit, const QString &kind, const QString &times = kReportDate)
    {
        return db().scalar(u"select count(distinct vrk_guid) from n_czb_gzbb where dwbm=? and biaoshi=? and times=?"_s,
                           {unit, kind, times})
            .toInt();
    }
};

// A1 administrative, B1 an institution, on the 2014 layouts the totals are written for; C1 stores
// its sheet of another date only, D1 (an institution) the administrative sheet only: neither gets
// a sheet of zeros.
TEST_F(ReportSetRuns, RecomputesTheSheetOfEachUnitsKindThatIsStoredForTheDate)
{
    const QString later = u"2014-12-31"_s;
    unit("B1", "0201", "002");
    unit("A1", "0101", "001");
    unit("C1", "0101", "003");
    unit("D1", "0202", "004");
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 7, {{"a3", "100"}, {"a4", "1"}}, later);
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 8, {{"a3", "1,000.50"}}, later);
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 14, {{"a3", "500"}, {"a1", "typed over"}}, later);
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 15, {{"a3", "200"}}, later);
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 5, {{"a3", "9"}}, later);   // a total typed wrong
    StoreTextRow(db(), u"B1"_s, kRunInstitution, 7, {{"a3", "10"}}, later);
    StoreTextRow(db(), u"B1"_s, kRunInstitution, 17, {{"a3", "20"}}, later);
    StoreTextRow(db(), u"C1"_s, kRunAdministrative, 7, {{"a3", "5"}}, u"2012-12-31"_s);
    StoreTextRow(db(), u"D1"_s, kRunAdministrative, 7, {{"a3", "5"}}, later);

    QList<int> progress;
    EXPECT_EQ(RecomputeBalanceSheets(db(), scope(), later, [&progress](int done, int total, const QString &) {
                  progress << done << total;
              }),
              (QStringList{u"A1"_s, u"B1"_s}));
    EXPECT_EQ(progress, (QList<int>{0, 2, 1, 2, 2, 2}));

    EXPECT_EQ(rows(u"A1"_s, kRunAdministrative, later), 24);   // grid rows 5 to 28
    EXPECT_EQ(saves(u"A1"_s, kRunAdministrative, later), 1);
    EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, 6, 3, later), u"1100.50"_s);    // rows 7 to 13
    EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, 16, 3, later), u"300.00"_s);    // 14 − 15
    EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, 5, 3, later), u"1400.50"_s);
    EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, 5, 4, later), u"1.00"_s);
    EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, 14, 1, later), u"固定资产"_s);   // the layout's item
    EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, 14, 2, later), u"10"_s);
    EXPECT_EQ(rows(u"A1"_s, kRunInstitution, later), 0);

    EXPECT_EQ(rows(u"B1"_s, kRunInstitution, later), 29);   // grid rows 5 to 33
    EXPECT_EQ(cell(u"B1"_s, kRunInstitution, 5, 3, later), u"30.00"_s);
    EXPECT_EQ(cell(u"B1"_s, kRunInstitution, 31, 3, later), u"30.00"_s);
    EXPECT_EQ(rows(u"B1"_s, kRunAdministrative, later), 0);

    EXPECT_EQ(rows(u"C1"_s, kRunAdministrative, later), 0);
    EXPECT_EQ(rows(u"C1"_s, kRunAdministrative, u"2012-12-31"_s), 1);
    EXPECT_EQ(rows(u"D1"_s, kRunInstitution, later), 0);
    EXPECT_EQ(rows(u"D1"_s, kRunAdministrative, later), 1);

    // once more: the same sheets, each stored once
    RecomputeBalanceSheets(db(), scope(), later);
    EXPECT_EQ(rows(u"A1"_s, kRunAdministrative, later), 24);
    EXPECT_EQ(saves(u"A1"_s, kRunAdministrative, later), 1);
    EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, 5, 3, later), u"1400.50"_s);
    EXPECT_THROW(RecomputeBalanceSheets(db(), scope(), u"2013-13-01"_s), Refusal);
}

// A sheet of 2013 stands on the plain layout, whose lines the totals are not written for: it is
// stored again with its figures as they stand (the 2014 totals gave 现金 the sum of 银行存款 to
// 固定资产 and 资产合计 a sum of other lines).
TEST_F(ReportSetRuns, ARecomputedPlainSheetKeepsItsFigures)
{
    unit("A1", "0101", "001");
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 5, {{"a3", "1,650.50"}});
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 6, {{"a3", "50"}});
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 7, {{"a3", "100"}});
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 8, {{"a3", "1,000.50"}});
    StoreTextRow(db(), u"A1"_s, kRunAdministrative, 14, {{"a3", "500"}});
    EXPECT_EQ(RecomputeBalanceSheets(db(), scope(), kReportDate), QStringList{u"A1"_s});
    EXPECT_EQ(rows(u"A1"_s, kRunAdministrative), 24);
    const struct {
        int pxl;
        const char *figure;
    } cases[] = {{5, "1650.50"}, {6, "50.00"}, {7, "100.00"}, {14, "500.00"}, {16, "0.00"}};
    for (const auto &c : cases)
        EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, c.pxl, 3), QString::fromLatin1(c.figure)) << c.pxl;
    EXPECT_EQ(cell(u"A1"_s, kRunAdministrative, 6, 1), u"现金"_s);
}

// A1's old table: line 4 reads "1.行政单位"; old row 10 is stored twice, row 11 not at all, row 22
// is not carried; A1 stores a second line 4, so it is listed (and converted) once. B1's table is in
// the 2013 layout already.
TEST_F(ReportSetRuns, ConvertsEachOldStaffingTableOnceIntoThe2013Layout)
{
    unit("A1", "0101", "001");
    unit("B1", "0101", "002");
    const auto old = [](int pxl, QVariantMap cells) { StoreTextRow(db(), u"A1"_s, kRunStaffing, pxl, cells); };
    old(8, {{"a2", "1"}, {"a3", "10"}, {"a8", "2"}, {"a9", "3.4"}, {"a12", "5"}, {"a13", "2"}});
    old(9, {{"a2", "4"}, {"a1", "1.行政单位"}, {"a3", "4"}, {"a5", "1"}});
    old(10, {{"a3", "2"}});
    old(10, {{"a3", "3"}});
    old(21, {{"a3", "7"}, {"a12", "1"}});
    old(22, {{"a3", "99"}});
    old(27, {{"a3", "1,200"}});
    old(30, {{"a2", "4"}, {"a1", "附注"}});
    StoreTextRow(db(), u"B1"_s, kRunStaffing, 11, {{"a2", "4"}, {"a1", "1.机关人员"}, {"a3", "3"}});

    EXPECT_EQ(OldLayoutStaffingUnits(db(), scope(), kReportDate), QStringList{u"A1"_s});
    // the grid the conversion stores, as the hand works it: carried rows, then the staffing totals
    SetGrid grid = report::LoadGridTemplate(StaffingConversionTemplate());
    CarryOldStaffingTable(db(), scope(), u"A1"_s, kReportDate, grid);
    struct Cell {
        int column;
        int row;
        QString text;
    };
    for (const Cell &c : QList<Cell>{{3, 11, u"5"_s},     // old row 10, both lines
                                     {3, 12, u""_s},      // old row 11 is missing
                                     {8, 12, u"0"_s},
                                     {3, 18, u"7"_s},     // old row 21
                                     {3, 27, u"1200"_s},  // old row 27
                                     {3, 10, u"5"_s},     // rows 11 to 17, over what old row 9 carried
                                     {5, 10, u"0"_s},
                                     {3, 9, u"12"_s},     // 10 + 18
                                     {3, 8, u"12"_s},     // 9 + 19
                                     {11, 21, u"1"_s},    // old row 21's offices
                                     {12, 21, u""_s},
                                     {11, 8, u"1"_s},     // 9 + 17 + 21
                                     {1, 11, u"1.机关人员"_s}}) {
        EXPECT_EQ(grid.text(c.column, c.row), c.text) << c.column << "," << c.row;
    }

    EXPECT_EQ(ConvertOldStaffingTables(db(), scope(), kReportDate), QStringList{u"A1"_s});
    EXPECT_EQ(rows(u"A1"_s, kRunStaffing), 21);   // grid rows 7 to 27
    EXPECT_EQ(saves(u"A1"_s, kRunStaffing), 1);
    EXPECT_EQ(cell(u"A1"_s, kRunStaffing, 11, 1), u"1.机关人员"_s);
    EXPECT_EQ(cell(u"A1"_s, kRunStaffing, 11, 2), u"4"_s);
    EXPECT_EQ(cell(u"A1"_s, kRunStaffing, 8, 3), u"12"_s);
    EXPECT_EQ(cell(u"A1"_s, kRunStaffing, 12, 3), u"0"_s);
    EXPECT_EQ(cell(u"A1"_s, kRunStaffing, 27, 3), u"1200"_s);
    EXPECT_EQ(cell(u"B1"_s, kRunStaffing, 11, 3), u"3"_s);   // untouched
    EXPECT_EQ(rows(u"B1"_s, kRunStaffing), 1);

    // converted, it is old no more
    EXPECT_TRUE(OldLayoutStaffingUnits(db(), scope(), kReportDate).isEmpty());
    EXPECT_TRUE(ConvertOldStaffingTables(db(), scope(), kReportDate).isEmpty());
    EXPECT_EQ(saves(u"A1"_s, kRunStaffing), 1);
}

// A row that the old table lacks is carried as nothing: columns 3 to 7 empty, 8 "0"; offices empty.
TEST_F(ReportSetRuns, AnOldTableWithoutRowsLeavesTheCarriedCellsEmpty)
{
    unit("A1", "0101", "001");
    SetGrid grid = report::LoadGridTemplate(StaffingConversionTemplate());
    CarryOldStaffingTable(db(), scope(), u"A1"_s, kReportDate, grid);
    for (int row : {20, 22, 24, 25, 27}) {   // 19 and 23 are totals
        for (int c = 3; c <= 7; ++c)
            if (c != 4 && c != 6)   // the staffing totals of rows 10 to 27
                EXPECT_EQ(grid.text(c, row), u""_s) << c << "," << row;
        EXPECT_EQ(grid.text(8, row), u"0"_s) << row;
    }
    EXPECT_EQ(grid.text(11, 15), u""_s);
}

// A unit the operator is barred from is neither read nor written by any of the runs.
TEST_F(ReportSetRuns, ABarredUnitsTablesAreLeftAlone)
{
    unit("A1", "0101", "001");
    unit("B1", "0101", "002");
    assets::test::InsertRow(db(), u"userright"_s, {{"office", "F"}, {"code", session.CurUserID}, {"userright", "B1"}});
    for (const char *code : {"A1", "B1"}) {
        const QString unitCode = QString::fromLatin1(code);
        StoreTextRow(db(), unitCode, kRunAdministrative, 7, {{"a3", "1,000"}});
        StoreTextRow(db(), unitCode, kRunStaffing, 9, {{"a2", "4"}, {"a1", "1.行政单位"}});
        StoreTextRow(db(), unitCode, u"企业控股负债表"_s, 3, {{"a3", "5"}});
        StoreTextRow(db(), unitCode, u"企业控股负债表"_s, 2, {});
    }
    EXPECT_EQ(RecomputeBalanceSheets(db(), scope(), kReportDate), QStringList{u"A1"_s});
    EXPECT_EQ(ConvertOldStaffingTables(db(), scope(), kReportDate), QStringList{u"A1"_s});
    for (const QString &code : {u"A1"_s, u"B1"_s})
        StoreTextRow(db(), code, kRunStaffing, 40, {{"a2", "3"}, {"a3", "5"}});
    const AuditResult audit = AuditReportSets(db(), scope(), kReportDate);
    ASSERT_FALSE(audit.findings.isEmpty());
    for (const AuditFinding &f : audit.findings) {   // nor found, nor found again from the clipboard
        for (const QVariantMap &row : f.rows + db().rows(f.statement))
            EXPECT_NE(row.value(u"dwbm"_s).toString(), u"B1"_s) << f.check.number;
    }
    EXPECT_EQ(rows(u"A1"_s, kRunAdministrative), 24);
    EXPECT_EQ(rows(u"A1"_s, kRunStaffing), 22);
    EXPECT_EQ(cell(u"A1"_s, u"企业控股负债表"_s, 2, 3), u"5.00"_s);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='B1'"_s), 5);
    EXPECT_EQ(cell(u"B1"_s, kRunAdministrative, 7, 3), u"1,000"_s);
    EXPECT_EQ(cell(u"B1"_s, u"企业控股负债表"_s, 2, 3), u""_s);
}

}  // namespace
}  // namespace quorin::financereports::test
