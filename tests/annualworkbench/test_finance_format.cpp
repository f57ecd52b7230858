// The annual balance sheet into the finance formats. Line k of group g holds g*1000+k at the start
// of the year and that plus 0.25 at its end (SealedBalanceSheet.h), so every expected cell below is
// worked out by hand from the maps: group 1 into the administrative set, group 2 or 3 into the institution set, and
// group 2 into the administrative set on request.

#include <QRegularExpression>

#include "AnnualWorkbenchDb.h"
#include "BarredUnit.h"
#include "SealedBalanceSheet.h"
#include "annualworkbench/logic/FinanceFormat.h"
#include "core/data/Refusal.h"
#include "report/GridTemplate.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

// Each test puts a sealed sheet into n_zcfzb, runs the conversion through write and reads the
// result back from n_czb_gzbb. The reading is done in two ways: setRows gives the cells of one
// set, and count sees the table's rows as they are. Together the tests cover the figures, the
// choice of groups, what a run replaces, what it refuses, and the two layouts the figures are laid
// into. Where a test runs several cases in a loop, the finance table carries over from one case to
// the next, so later cases also depend on a run clearing the sets before it.
const QString kFormatYear = u"2023"_s;
// Sets are stored under the last day of the year, not the bare year; the replacement test plants a
// row under "2023" that has to survive.
const QString kTimes = u"2023-12-31"_s;

class FinanceFormatTest : public AnnualWorkbenchDb {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        // Emptying both tables lets the counts without a unit or year, such as "1=1", be compared
        // with exact numbers.
        for (const char *table : {"n_zcfzb", "n_czb_gzbb"})
            db().execute(u"delete from "_s + QLatin1String(table));
    }

    void storeSheet(const QString &unit, const QString &year, const ClosingOverrides &overrides = {}, int blankGroup = 0)
    {
        StoreSealedBalanceSheet(db(), unit, year, overrides, blankGroup);
    }

    // Runs under the fixture session's scope. The barred-unit test calls WriteFinanceFormatSets
    // itself because it needs the scope of another session.
    QList<WrittenFinanceSet> write(FinanceFormatRun run, const QString &unit = u"U1"_s, const QString &year = kFormatYear)
    {
        return WriteFinanceFormatSets(db(), session.unitScopeOfVisibleUnits(), {unit, year, run});
    }

    // A set's rows in grid order: pxl -> a1..a8.
    QMap<int, QStringList> setRows(const QString &set, const QString &unit = u"U1"_s, const QString &times = kTimes)
    {
        // Keyed by pxl, so two stored rows with the same number collapse into one here. A doubled
        // row shows up through count, not through this map.
        QMap<int, QStringList> rows;
        for (const QVariantMap &r : db().rows(u"select * from n_czb_gzbb where dwbm=? and times=? and biaoshi=? order by pxl"_s,
                                              {unit, times, set})) {
            QStringList cells;
            // a1 lands at index 0, so grid column n is read at index n-1. A null cell would become
            // an empty text, which differs from the expected "0".
            for (int c = 1; c <= 8; ++c)
                cells << r.value(u"a%1"_s.arg(c)).toString();
            rows.insert(r.value(u"pxl"_s).toInt(), cells);
        }
        return rows;
    }

    // The condition is pasted into the statement as it stands; values go through params in the
    // order of the question marks.
    int count(const QString &where, const QVariantList &params = {})
    {
        return db().scalar(u"select count(*) from n_czb_gzbb where "_s + where, params).toInt();
    }
};

// A cell of a written set: grid row, column 1..8, its text.
struct Cell {
    // The stored pxl, which starts at 5 for the first row under the headings.
    int row;
    int column;
    QString text;
};

TEST_F(FinanceFormatTest, EachGroupIsMappedIntoItsSetCellByCell)
{
    struct Case {
        const char *name;
        FinanceFormatRun run;
        ClosingOverrides overrides;
        QString set;
        int group;
        // Rows run from 5 to this one, so 25 means 21 rows and 33 means 29.
        int lastRow;
        QList<Cell> cells;
    };
    const QList<Case> cases = {
        {"A: group 1 into the administrative set", FinanceFormatRun::Automatic, {}, kAdministrativeBalanceSet, 1, 25,
         {{5, 1, u"资产合计"_s}, {5, 2, u"1"_s}, {5, 3, u"1001"_s}, {5, 4, u"1001.25"_s}, {5, 5, u"负债合计"_s},
          {5, 7, u"1015"_s}, {5, 8, u"1015.25"_s}, {14, 3, u"1010"_s}, {14, 4, u"1010.25"_s}, {14, 7, u"1022"_s},
          {19, 3, u"1011"_s}, {19, 8, u"1032.25"_s}, {21, 4, u"1012.25"_s}, {21, 7, u"1035"_s}, {23, 3, u"1013"_s},
          {23, 8, u"1037.25"_s}, {17, 8, u"1025.25"_s},
          // cells no entry names: the layout's texts, blank ones "0"
          {9, 5, u"应付工资（离退休费）"_s}, {9, 7, u"0"_s}, {9, 8, u"0"_s}, {15, 1, u"0"_s}, {15, 2, u"0"_s},
          {15, 3, u"0"_s}, {25, 4, u"0"_s}}},
        {"B: group 2 into the institution set", FinanceFormatRun::Automatic, {{3, 1, 0.0}}, kInstitutionBalanceSet, 2, 33,
         {{5, 3, u"2001"_s}, {5, 4, u"2001.25"_s}, {9, 3, u"0"_s}, {9, 4, u"0"_s}, {10, 3, u"2005"_s},
          // line 2 less lines 3 to 6: 2002-2003-2004-2005-2006 and 2002.25-8019
          {14, 3, u"-6016.00"_s}, {14, 4, u"-6016.75"_s}, {21, 4, u"2013.25"_s}, {27, 3, u"2014"_s},
          {29, 4, u"2015.25"_s}, {31, 3, u"2017"_s}, {5, 7, u"2019"_s}, {8, 8, u"0"_s}, {12, 7, u"2023"_s},
          {25, 8, u"2032.25"_s}, {27, 7, u"2034"_s}, {31, 8, u"2037.25"_s}, {18, 7, u"0"_s},
          {22, 1, u"无形资产"_s}, {22, 2, u"18"_s}, {22, 3, u"0"_s}, {33, 1, u"0"_s}}},
        {"C: group 3 into the institution set", FinanceFormatRun::Automatic, {}, kInstitutionBalanceSet, 3, 33,
         {{5, 3, u"3001"_s}, {13, 4, u"3006.25"_s}, {14, 3, u"0"_s}, {19, 3, u"3013"_s}, {21, 4, u"3015.25"_s},
          {27, 3, u"0"_s}, {29, 4, u"0"_s},
          // the last row of both halves repeats line 1
          {31, 3, u"3001"_s}, {31, 4, u"3001.25"_s}, {31, 7, u"3001"_s}, {31, 8, u"3001.25"_s},
          {5, 7, u"3017"_s}, {12, 8, u"0"_s}, {17, 7, u"3022"_s}, {19, 7, u"3026"_s}, {25, 8, u"3031.25"_s},
          {27, 7, u"3024"_s}}},
        {"D: group 2 into the administrative set", FinanceFormatRun::ToAdministrative, {}, kAdministrativeBalanceSet, 2, 25,
         {{5, 3, u"2001"_s}, {6, 3, u"2003"_s}, {7, 4, u"2004.25"_s}, {8, 3, u"0"_s}, {9, 4, u"2007.25"_s},
          {11, 3, u"2005"_s},
          // line 2 less lines 3 to 5: 2002-6012, 2002.25-6012.75; lines 12 and 13: 2012+2013, 2012.25+2013.25
          {12, 3, u"-4010.00"_s}, {12, 4, u"-4010.50"_s}, {13, 3, u"2008"_s}, {14, 3, u"4025.00"_s},
          {14, 4, u"4025.50"_s}, {19, 3, u"2014"_s}, {23, 4, u"2017.25"_s}, {5, 7, u"2019"_s}, {6, 8, u"2023.25"_s},
          {10, 7, u"2020"_s}, {11, 8, u"2022.25"_s},
          // right rows 13 and 14 both take line 27
          {13, 7, u"2027"_s}, {14, 7, u"2027"_s}, {14, 8, u"2027.25"_s}, {23, 7, u"2037"_s}, {9, 7, u"0"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet is stored afresh with the case's own overrides, so the previous one has to go
        // first.
        db().execute(u"delete from n_zcfzb"_s);
        storeSheet(u"U1"_s, kFormatYear, c.overrides);
        const QList<WrittenFinanceSet> written = write(c.run);
        // Looked up by set name because an automatic run can write two sets: in case B group 1
        // still closes above zero and is written beside group 2.
        const auto it = std::find_if(written.begin(), written.end(), [&](const WrittenFinanceSet &w) { return w.set == c.set; });
        // A fatal check, as the iterator is dereferenced right below.
        ASSERT_NE(it, written.end());
        EXPECT_EQ(it->group, c.group);
        EXPECT_EQ(it->rows, c.lastRow - 4);

        const QMap<int, QStringList> rows = setRows(c.set);
        // The keys are distinct, so first row 5, last row lastRow and a size of lastRow - 4
        // together prove that no row is missing in between.
        EXPECT_EQ(rows.keys().first(), 5);
        EXPECT_EQ(rows.keys().last(), c.lastRow);
        EXPECT_EQ(rows.size(), c.lastRow - 4);
        for (const Cell &cell : c.cells)
            EXPECT_EQ(rows.value(cell.row).value(cell.column - 1), cell.text) << cell.row << "," << cell.column;
        // the rows of a set share one new identifier; unit name and parent stay empty
        EXPECT_EQ(count(u"dwbm='U1' and biaoshi=? and times=? and vrk_guid=?"_s, {c.set, kTimes, it->guid}), c.lastRow - 4);
        // 32 upper-case hexadecimal digits, without braces or dashes.
        EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{32}$"_s).match(it->guid).hasMatch());
        EXPECT_EQ(count(u"dwname is not null or updwdm is not null"_s), 0);
    }
}

TEST_F(FinanceFormatTest, AGroupCountsWhenItsFirstLineClosesAboveZeroAndOneInstitutionSetIsWritten)
{
    struct Case {
        const char *name;
        ClosingOverrides overrides;   // line 1's closing amounts
        QList<int> groups;     // the groups written, in order
    };
    // An invalid QVariant stands for a line with no closing amount, as opposed to one that closes
    // at 0.
    const QVariant blank;
    const QList<Case> cases = {
        {"group 1 closing at 1", {{1, 1, 1.0}, {2, 1, 0.0}, {3, 1, 0.0}}, {1}},
        {"group 1 closing at 1.01", {{1, 1, 1.01}, {2, 1, 0.0}, {3, 1, 0.0}}, {1}},
        {"group 1 closing at 0", {{1, 1, 0.0}, {2, 1, 0.0}, {3, 1, 0.0}}, {}},
        {"group 1 without a closing amount", {{1, 1, blank}, {2, 1, blank}, {3, 1, -5.0}}, {}},
        {"group 2 alone", {{1, 1, 0.0}, {2, 1, 1.0}, {3, 1, 0.0}}, {2}},
        {"group 3 alone", {{1, 1, 0.0}, {2, 1, 0.0}, {3, 1, 0.5}}, {3}},
        {"groups 2 and 3: group 3's", {{1, 1, 0.0}}, {3}},
        {"every group", {}, {1, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the sheet is cleared. The third case expects no finance rows right after the second
        // wrote 21, so a run that writes no set must still remove the old ones.
        db().execute(u"delete from n_zcfzb"_s);
        storeSheet(u"U1"_s, kFormatYear, c.overrides);
        QList<int> groups;
        for (const WrittenFinanceSet &w : write(FinanceFormatRun::Automatic))
            groups << w.group;
        EXPECT_EQ(groups, c.groups);
        const bool administrative = c.groups.contains(1);
        const bool institution = c.groups.contains(2) || c.groups.contains(3);
        EXPECT_EQ(count(u"biaoshi=?"_s, {kAdministrativeBalanceSet}), administrative ? 21 : 0);
        EXPECT_EQ(count(u"biaoshi=?"_s, {kInstitutionBalanceSet}), institution ? 29 : 0);
        // One identifier per set, so the distinct ones number as many as the groups written.
        EXPECT_EQ(db().scalar(u"select count(distinct vrk_guid) from n_czb_gzbb"_s).toInt(), int(c.groups.size()));
    }
}

TEST_F(FinanceFormatTest, ToAdministrativeWritesAnEmptyGroupTwoAsZeros)
{
    // Blanks group 2, which an automatic run would pass over; the run on request has to write it
    // all the same.
    storeSheet(u"U1"_s, kFormatYear, {}, 2);
    write(FinanceFormatRun::ToAdministrative);
    const QMap<int, QStringList> rows = setRows(kAdministrativeBalanceSet);
    ASSERT_EQ(rows.size(), 21);
    // Labels and line numbers still appear; the four figures are "0".
    EXPECT_EQ(rows.value(5), (QStringList{u"资产合计"_s, u"1"_s, u"0"_s, u"0"_s, u"负债合计"_s, u"1"_s, u"0"_s, u"0"_s}));
    // Columns 3 and 4 of a calculated row, which keeps its two decimals even when the result is
    // zero.
    EXPECT_EQ(rows.value(12).mid(2, 2), (QStringList{u"0.00"_s, u"0.00"_s}));
    EXPECT_EQ(rows.value(14).mid(2, 2), (QStringList{u"0.00"_s, u"0.00"_s}));
    EXPECT_EQ(count(u"biaoshi=?"_s, {kInstitutionBalanceSet}), 0);
}

TEST_F(FinanceFormatTest, ARunReplacesTheUnitsTwoSetsOfTheYearAndNothingElse)
{
    storeSheet(u"U1"_s, kFormatYear);
    // rows that stay: another unit's, another year's, another kind of the unit's year
    const auto keep = [&](const QString &unit, const QString &times, const QString &set) {
        db().execute(u"insert into n_czb_gzbb (a1, a4, pxl, biaoshi, times, dwbm, vrk_guid) values ('旧', '9', 5, ?, ?, ?, 'OLD')"_s,
                     {set, times, unit});
    };
    keep(u"U2"_s, kTimes, kAdministrativeBalanceSet);
    keep(u"U1"_s, u"2022-12-31"_s, kInstitutionBalanceSet);
    keep(u"U1"_s, kTimes, u"机构人员情况表"_s);
    keep(u"U1"_s, kFormatYear, kAdministrativeBalanceSet);
    // the unit's sets of the year that go: an institution set and a doubled administrative row
    keep(u"U1"_s, kTimes, kInstitutionBalanceSet);
    // Shares its pxl with a row the run writes, so if it stayed the total below would be 51.
    keep(u"U1"_s, kTimes, kAdministrativeBalanceSet);

    const QList<WrittenFinanceSet> first = write(FinanceFormatRun::Automatic);
    const QMap<int, QStringList> administrative = setRows(kAdministrativeBalanceSet);
    const QMap<int, QStringList> institution = setRows(kInstitutionBalanceSet);
    const QList<WrittenFinanceSet> second = write(FinanceFormatRun::Automatic);
    ASSERT_EQ(first.size(), 2);
    ASSERT_EQ(second.size(), 2);
    // the same rows again, under new identifiers
    EXPECT_EQ(setRows(kAdministrativeBalanceSet), administrative);
    EXPECT_EQ(setRows(kInstitutionBalanceSet), institution);
    EXPECT_NE(first[0].guid, second[0].guid);
    EXPECT_NE(first[1].guid, second[1].guid);
    EXPECT_EQ(count(u"dwbm='U1' and times=? and biaoshi in (?, ?)"_s, {kTimes, kAdministrativeBalanceSet, kInstitutionBalanceSet}),
              21 + 29);
    // Six rows were planted and two of them belonged to the sets being replaced.
    EXPECT_EQ(count(u"vrk_guid='OLD'"_s), 4);
    // The one left under this unit and date is the row of the other kind.
    EXPECT_EQ(count(u"vrk_guid='OLD' and dwbm='U1' and times=?"_s, {kTimes}), 1);

    // 导至行政 drops the institution set with the administrative one
    write(FinanceFormatRun::ToAdministrative);
    EXPECT_EQ(count(u"dwbm='U1' and times=? and biaoshi=?"_s, {kTimes, kInstitutionBalanceSet}), 0);
    EXPECT_EQ(setRows(kAdministrativeBalanceSet).value(6).value(2), u"2003"_s);
}

TEST_F(FinanceFormatTest, ARefusedRunChangesNothing)
{
    storeSheet(u"U1"_s, kFormatYear);
    write(FinanceFormatRun::Automatic);
    const int stored = count(u"1=1"_s);
    // 21 administrative rows and 29 institution rows.
    ASSERT_EQ(stored, 50);
    struct Case {
        const char *name;
        // Left empty where the case needs no preparation; calling an empty std::function would
        // throw, hence the test before the call.
        std::function<void()> prepare;
        QString unit;
        QString year;
        QString message;
    };
    // The changed row stays in place for the last case, which names no unit and so expects a
    // different message.
    const QList<Case> cases = {
        {"no balance sheet of the year", {}, u"U1"_s, u"2022"_s, u"该单位2022年度没有资产负债表数据，不能导出！"_s},
        {"a row changed after it was sealed",
         [&] { db().execute(u"update n_zcfzb set ends_2=ends_2+1 where comid='U1' and arow_1=7"_s); }, u"U1"_s, kFormatYear,
         u"该单位资产负债表第7行的校验码不符，数据可能被非法修改过，不能导出！请先进行数据验证。"_s},
        {"no unit shown", {}, QString(), kFormatYear, u"请先选择单位！"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.prepare)
            c.prepare();
        for (FinanceFormatRun run : {FinanceFormatRun::Automatic, FinanceFormatRun::ToAdministrative}) {
            try {
                write(run, c.unit, c.year);
                // Reached only if the run returned normally, which would otherwise pass unnoticed.
                ADD_FAILURE() << "not refused";
            } catch (const Refusal &refusal) {
                EXPECT_EQ(refusal.message(), c.message);
            }
            // Still 50 rows after each refusal, so the stored sets were not cleared on the way to
            // it.
            EXPECT_EQ(count(u"1=1"_s), stored);
        }
    }
}

TEST_F(FinanceFormatTest, ABarredUnitsBalanceSheetIsNotConverted)
{
    const Session barring = assets::test::SeedBarredUnitWorld(db(), session);
    // With a sheet in place, the refusal cannot be put down to a missing one.
    storeSheet(assets::test::kBarredUnit, kFormatYear);
    for (FinanceFormatRun run : {FinanceFormatRun::Automatic, FinanceFormatRun::ToAdministrative})
        EXPECT_THROW(WriteFinanceFormatSets(db(), barring.unitScopeOfVisibleUnits(), {assets::test::kBarredUnit, kFormatYear, run}),
                     Refusal);
    EXPECT_EQ(count(u"1=1"_s), 0);
    // The checks above are non-fatal, so a failed one does not skip this clean-up.
    assets::test::ClearBarredUnitWorld(db());
}

// What the maps rely on of the two layouts: their rows, and value cells where figures go.
TEST_F(FinanceFormatTest, TheLayoutsHoldTheRowsAndValueCellsTheMapsWrite)
{
    for (const auto &[path, lastRow] : {std::pair{AdministrativeBalanceTemplate(), 25}, std::pair{InstitutionBalanceTemplate(), 33}}) {
        SCOPED_TRACE(path.toStdString());
        const report::GridTemplate layout = report::LoadGridTemplate(path);
        // Rows and columns count from 0: last row 33 needs 34 rows, and columns 1 to 8 need 9.
        EXPECT_EQ(layout.rows, lastRow + 1);
        EXPECT_EQ(layout.columns, 9);
        // The remainder by 4 makes columns 1, 2, 5 and 6 labels and 3, 4, 7 and 8 value cells.
        // isLabelCell takes the column before the row.
        for (int row = 5; row <= lastRow; ++row)
            for (int column = 1; column <= 8; ++column)
                EXPECT_EQ(layout.isLabelCell(column, row), column % 4 == 1 || column % 4 == 2) << row << "," << column;
    }
}

}  // namespace
}  // namespace quorin::annualworkbench::test
