// The stored special and quarterly report sets: the units a sum covers, the sums of their tables
// into the page grids, the save of a page as the chosen unit's table, and the data page's edit of
// one stored cell.
#include <gtest/gtest.h>

#include <QPoint>
#include <functional>

#include "core/data/Units.h"
#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "financereports/logic/FinanceSetStore.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// Runs the set store against a small tree of units and reads the results back from n_czb_gzbb,
// where a line is found by unit (dwbm), table (biaoshi), period (times) and row (pxl). Units are
// chosen first, and their lines are then summed into a copy of the page templates. A save or a
// cell edit carries what was loaded before, is refused when the database no longer matches it, and
// returns what is now stored as the reference for the next one. Grid cells are addressed column
// first, so text(3, 5) is column 3 of row 5.
const QString kAdmin = u"行政资产负债表"_s;
const QString kQuarter = u"2013三季度"_s;

// The summary unit S with the reporting units R1 and R2 below it, the summary unit S2 below it
// with R3 below that, and R4 below R1, which the operator is barred from.
class FinanceSetStoring : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        // Emptied after the base set-up, so that whatever it leaves in these tables cannot enter
        // the sums or the row counts that the tests check.
        for (const char *table : {"hzfmb", "lsh", "userright", "n_czb_gzbb"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        // The level code is the parent's code plus three digits: S2 is 001003 and R3 below it
        // 001003001. It tells the same tree as the parent column, so a unit that is added or moved
        // needs both changed.
        const struct {
            const char *code, *parent, *name, *kind, *level;
        } units[] = {
            {"S", "", "主管局", "汇总", "001"},          {"R1", "S", "一中", "填报", "001001"},
            {"R2", "S", "二中", "填报", "001002"},       {"S2", "S", "分局", "汇总", "001003"},
            {"R3", "S2", "三中", "填报", "001003001"},   {"R4", "R1", "附小", "填报", "001001001"},
        };
        for (const auto &u : units)
            InsertRow(db(), u"hzfmb"_s,
                      {{"dwdm", u.code}, {"a7", u.code}, {"updwdm", u.parent}, {"a1", QString::fromUtf8(u.name)},
                       {"hzbz", QString::fromUtf8(u.kind)}, {"xx_1", u.level}, {"a12", "0101"}});
        // A row here takes the unit away from the operator, whatever the table's name suggests. It
        // has to be stored before loadBarredUnits, or the session would not know that R4 is
        // barred.
        InsertRow(db(), u"userright"_s, {{"office", "F"}, {"code", session.CurUserID}, {"userright", "R4"}});
        session.loadBarredUnits(db());
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    ScratchRun chosen;   // the window's choice of units
    QStringList lsh() { return ChosenUnitCodes(db(), chosen); }
    // The column number is pasted into the statement because a placeholder can stand for a value
    // but not for a column name. A NULL cell and an empty one both come back equal to an empty
    // string, so this helper cannot tell them apart.
    QString stored(const QString &unit, const QString &table, const QString &period, int pxl, int n)
    {
        return db().scalar(u"select a%1 from n_czb_gzbb where dwbm=? and biaoshi=? and times=? and pxl=?"_s.arg(n),
                           {unit, table, period, pxl})
            .toString();
    }
    // Saves for unit S. The result is the table as now stored; a second save has to pass that on,
    // not the reference it used before.
    StoredSetTable save(SetPage page, const QString &period, const SetGrid &grid, const StoredSetTable &loaded)
    {
        return SaveSetPage(db(), scope(), {u"S"_s, page, period, loaded}, grid);
    }
    // The page decides the table name, so the reference belongs to the same table that save()
    // writes for that page.
    StoredSetTable loaded(SetPage page, const QString &period)
    {
        return LoadSetTable(db(), scope(), u"S"_s, SetPageOf(page).table, period);
    }
};

TEST_F(FinanceSetStoring, ASumCoversTheReportingUnitsBelowThatTheOperatorMaySee)
{
    // R3 is found two levels down, through S2. S2 itself is left out as a summary unit, and R4 is
    // left out because it is barred, although it lies below R1.
    EXPECT_EQ(SelectReportingUnitsBelow(db(), session, u"S"_s, chosen), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s}));
    EXPECT_EQ(lsh(), (QStringList{u"R1"_s, u"R2"_s, u"R3"_s}));   // the window's lists read the choice
    // a reporting unit with nothing below it sums nothing
    EXPECT_EQ(SelectReportingUnitsBelow(db(), session, u"R2"_s, chosen), QStringList());
    // The empty choice replaces the three units chosen before; a list left over from the earlier
    // choice would show here.
    EXPECT_EQ(lsh(), QStringList());
    // a click chooses the unit alone
    EXPECT_EQ(SelectOneUnit(db(), session, u"R2"_s, chosen), QStringList{u"R2"_s});
    EXPECT_EQ(lsh(), QStringList{u"R2"_s});
    // A barred unit cannot be chosen by clicking it either: the result is empty, not an error.
    EXPECT_EQ(SelectOneUnit(db(), session, u"R4"_s, chosen), QStringList());
}

TEST_F(FinanceSetStoring, TheSumsPutEachLineAtItsOwnRowReadingThousandsCommas)
{
    // Together with R2's 100 this makes 1,234.50 + 100 = 1334.5 in column 3. The x in a7 is there
    // to show what a text that is no number adds.
    StoreTextRow(db(), u"R1"_s, kAdmin, 5, {{"a3", "1,234.50"}, {"a4", "10"}, {"a7", "x"}});
    StoreTextRow(db(), u"R2"_s, kAdmin, 5, {{"a3", "100"}, {"a8", "2.5"}});
    StoreTextRow(db(), u"R1"_s, kAdmin, 8, {{"a3", "7"}});   // rows 6 and 7 stored by no unit
    // The million is far above the expected sums, so a line wrongly included from S, S2 or the
    // barred R4 cannot go unnoticed.
    StoreTextRow(db(), u"S"_s, kAdmin, 5, {{"a3", "1000000"}});    // the summary units' own lines
    StoreTextRow(db(), u"S2"_s, kAdmin, 5, {{"a3", "1000000"}});
    StoreTextRow(db(), u"R4"_s, kAdmin, 5, {{"a3", "1000000"}});   // barred
    // Same unit, table and row as the first line but another date, so only the period keeps its
    // 999 out of the sum.
    StoreTextRow(db(), u"R1"_s, kAdmin, 5, {{"a3", "999"}}, u"2012-12-31"_s);
    StoreTextRow(db(), u"R1"_s, u"机构人员情况表"_s, 9, {{"a3", "3"}, {"a11", "1"}, {"a13", "8"}});
    // R3 is the unit below S2, so this line also proves that a sum over S reaches units more than
    // one level down.
    StoreTextRow(db(), u"R3"_s, u"收入支出表"_s, 4, {{"a2", "5"}, {"a3", "6"}, {"a6", "7"}});

    SetGrids grids = LoadSetTemplates(kReportDate);
    // A copy taken before the sum, against which the cells that the sum must not touch are
    // compared.
    const SetGrids templates = grids;
    SumSpecialSets(db(), scope(), SelectReportingUnitsBelow(db(), session, u"S"_s, chosen), kReportDate, grids);
    const SetGrid &admin = grids[SetPage::AdministrativeBalance];
    // The sum is written without thousands commas and without trailing zeros: 1334.5, not
    // 1,334.50.
    EXPECT_EQ(admin.text(3, 5), u"1334.5"_s);
    EXPECT_EQ(admin.text(4, 5), u"10"_s);
    // R1 stores x and R2 stores nothing in a7. The row exists, so the cell becomes 0 and does not
    // keep the template's text.
    EXPECT_EQ(admin.text(7, 5), u"0"_s);
    // Only R2 has a figure here; the cell R1 leaves unset adds nothing and does not spoil the sum.
    EXPECT_EQ(admin.text(8, 5), u"2.5"_s);
    EXPECT_EQ(admin.text(3, 8), u"7"_s);
    EXPECT_EQ(admin.text(3, 6), templates[SetPage::AdministrativeBalance].text(3, 6));   // the gap stays
    EXPECT_EQ(admin.text(1, 5), templates[SetPage::AdministrativeBalance].text(1, 5));   // captions stay
    const SetGrid &staff = grids[SetPage::Staffing];
    EXPECT_EQ(staff.text(3, 9), u"3"_s);
    EXPECT_EQ(staff.text(11, 9), u"1"_s);
    EXPECT_EQ(staff.text(13, 9), templates[SetPage::Staffing].text(13, 9));   // a13 is summed, not shown
    const SetGrid &income = grids[SetPage::IncomeExpenditure];
    EXPECT_EQ(income.text(2, 4), u"5"_s);
    EXPECT_EQ(income.text(6, 4), u"7"_s);
    // R3 stores a 6 in a3, yet column 3 of this page keeps its template text, while columns 2 and
    // 6 take their sums.
    EXPECT_EQ(income.text(3, 4), templates[SetPage::IncomeExpenditure].text(3, 4));
    // This page belongs to the quarterly sums, so the special sum leaves all of its texts alone.
    EXPECT_EQ(grids[SetPage::PurchaseBudget].texts, templates[SetPage::PurchaseBudget].texts);

    // no unit chosen: the templates stay as they are
    SetGrids untouched = templates;
    SumSpecialSets(db(), scope(), {}, kReportDate, untouched);
    EXPECT_EQ(untouched[SetPage::AdministrativeBalance].texts, templates[SetPage::AdministrativeBalance].texts);
}

TEST_F(FinanceSetStoring, TheQuarterlySumsPlaceTheirColumnsAndReadAnyTextAsAFigure)
{
    // On the quarterly pages item n stands in column n + 2: a1 goes to column 3 and a16 to column
    // 18.
    StoreTextRow(db(), u"R1"_s, u"财政季报预算表"_s, 6, {{"a1", "1"}, {"a16", "16"}}, kQuarter);
    StoreTextRow(db(), u"R2"_s, u"财政季报预算表"_s, 6, {{"a1", "2"}}, kQuarter);
    StoreTextRow(db(), u"R1"_s, u"财政季报收入支出表"_s, 9, {{"a8", "8"}, {"a9", "9"}, {"a10", "10"}, {"a16", "bad"}},
                 kQuarter);
    // A word in place of a figure counts as nothing, so a10 sums to 10 + 0 = 10.
    StoreTextRow(db(), u"R2"_s, u"财政季报收入支出表"_s, 9, {{"a10", "无"}}, kQuarter);
    // The quarter before, for the same unit and row. If the period were ignored, the sum would be
    // 53 and not 3.
    StoreTextRow(db(), u"R1"_s, u"财政季报预算表"_s, 6, {{"a1", "50"}}, u"2013二季度"_s);

    SetGrids grids = LoadSetTemplates(kReportDate);
    const SetGrids templates = grids;
    // The year and the quarter are joined into the text under which the lines were stored, the
    // same as kQuarter.
    SumQuarterlySets(db(), scope(), {u"R1"_s, u"R2"_s}, QuarterlyPeriod(u"2013"_s, u"三季度"_s), grids);
    EXPECT_EQ(grids[SetPage::PurchaseBudget].text(3, 6), u"3"_s);
    EXPECT_EQ(grids[SetPage::PurchaseBudget].text(18, 6), u"16"_s);
    const SetGrid &income = grids[SetPage::QuarterlyIncome];
    EXPECT_EQ(income.text(10, 9), u"8"_s);
    EXPECT_EQ(income.text(11, 9), templates[SetPage::QuarterlyIncome].text(11, 9));   // a9 is not summed
    EXPECT_EQ(income.text(12, 9), u"10"_s);
    EXPECT_EQ(income.text(18, 9), templates[SetPage::QuarterlyIncome].text(18, 9));   // nor a16
    EXPECT_EQ(grids[SetPage::AdministrativeBalance].texts, templates[SetPage::AdministrativeBalance].texts);
}

TEST_F(FinanceSetStoring, ASaveStoresTheSavedRowsUnderTheirValueRulesInPlaceOfTheUnitsTable)
{
    // Row 40 lies outside the rows the page saves. Overwriting row by row would leave it behind,
    // so the count of 24 below shows that the unit's old table is removed whole.
    StoreTextRow(db(), u"S"_s, kAdmin, 40, {{"a3", "old"}});                  // the unit's earlier table
    StoreTextRow(db(), u"R1"_s, kAdmin, 5, {{"a3", "kept"}});                // another unit's
    StoreTextRow(db(), u"S"_s, kAdmin, 5, {{"a3", "kept"}}, u"2012-12-31"_s);   // another date's
    SetGrid admin = LoadSetTemplates(kReportDate)[SetPage::AdministrativeBalance];
    // The cells of row 9 try one value rule each: a text, a blank beside it, a figure with a
    // comma, a word in a money column, a blank in the second text column and a lone space.
    admin.texts.insert(QPoint(1, 9), u"库存材料"_s);
    admin.texts.insert(QPoint(2, 9), u""_s);
    admin.texts.insert(QPoint(3, 9), u"1,234.5"_s);
    admin.texts.insert(QPoint(4, 9), u"abc"_s);
    admin.texts.insert(QPoint(5, 9), u""_s);
    admin.texts.insert(QPoint(6, 9), u" "_s);

    StoredSetTable now = save(SetPage::AdministrativeBalance, kReportDate, admin, loaded(SetPage::AdministrativeBalance, kReportDate));
    EXPECT_EQ(now.rows.size(), 24);   // rows 5 to 28
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='S' and biaoshi=? and times=?"_s, {kAdmin, kReportDate}), 24);
    // The two kept lines, of another unit and of another date, must outlive the replacement.
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"biaoshi=? and a3='kept'"_s, {kAdmin}), 2);
    EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 9, 1), u"库存材料"_s);
    EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 9, 2), u"0"_s);
    // Columns 3 and 4 are stored with two decimals and no comma: 1,234.5 becomes 1234.50, and abc
    // becomes 0.00.
    EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 9, 3), u"1234.50"_s);
    EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 9, 4), u"0.00"_s);
    // A blank in column 5 stays blank, while blanks in columns 2 and 6 turn into 0. The rule goes
    // by column, so a single treatment of blanks would break one of these checks.
    EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 9, 5), u""_s);
    EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 9, 6), u"0"_s);
    EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 28, 8), u"0.00"_s);   // a row beyond the layout's last
    // The page has eight columns to store; the items after them stay NULL and are not filled with
    // zeros.
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='S' and times=? and a9 is not null"_s, {kReportDate}), 0);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='S' and times=? and vrk_guid=?"_s, {kReportDate, now.rows.first().value(u"vrk_guid"_s)}),
              24);   // one identifier per save

    // saved again over what it saved: one table
    admin.texts.insert(QPoint(3, 9), u"5"_s);
    // The reference is the result of the first save. The one loaded before it no longer matches
    // the stored table and would be refused.
    now = save(SetPage::AdministrativeBalance, kReportDate, admin, now);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='S' and biaoshi=? and times=?"_s, {kAdmin, kReportDate}), 24);
    EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 9, 3), u"5.00"_s);
}

TEST_F(FinanceSetStoring, TheStaffingAndQuarterlyTablesStoreZerosForBlanks)
{
    const SetGrids grids = LoadSetTemplates(kReportDate);
    save(SetPage::Staffing, kReportDate, grids[SetPage::Staffing], loaded(SetPage::Staffing, kReportDate));
    const QString staff = u"机构人员情况表"_s;
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='S' and biaoshi=?"_s, {staff}), 21);   // rows 7 to 27
    EXPECT_EQ(stored(u"S"_s, staff, kReportDate, 7, 1), u"0"_s);                    // a blank line is zeros
    EXPECT_EQ(stored(u"S"_s, staff, kReportDate, 7, 13), u"0"_s);
    // A caption is stored as its text; only blanks become zeros.
    EXPECT_EQ(stored(u"S"_s, staff, kReportDate, 8, 1), u"总计"_s);

    SetGrid income = grids[SetPage::QuarterlyIncome];
    // Column 11 would be a9, which is stored as 0 even with 99 on the page.
    income.texts.insert(QPoint(11, 6), u"99"_s);
    income.texts.insert(QPoint(18, 6), u"18"_s);
    // Row 22 is the last row saved, and column 3 is a1, so this checks the far end of the range of
    // 17 rows.
    income.texts.insert(QPoint(3, 22), u"3"_s);
    save(SetPage::QuarterlyIncome, kQuarter, income, loaded(SetPage::QuarterlyIncome, kQuarter));
    const QString table = u"财政季报收入支出表"_s;
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='S' and biaoshi=? and times=?"_s, {table, kQuarter}), 17);   // rows 6 to 22
    EXPECT_EQ(stored(u"S"_s, table, kQuarter, 6, 9), u"0"_s);    // whatever column 11 shows
    EXPECT_EQ(stored(u"S"_s, table, kQuarter, 6, 16), u"18"_s);   // column 18, which no sum fills
    EXPECT_EQ(stored(u"S"_s, table, kQuarter, 22, 1), u"3"_s);
    EXPECT_EQ(stored(u"S"_s, table, kQuarter, 7, 10), u"0"_s);
}

TEST_F(FinanceSetStoring, ASaveIsRefusedBeforeItWrites)
{
    const SetGrids grids = LoadSetTemplates(kReportDate);
    // Gives the message of a refusal, or an empty string when the call went through. Exceptions of
    // other types are not caught and fail the test.
    const auto refusal = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const Refusal &r) {
            return r.message();
        }
        return QString();
    };
    // pages that store no table
    for (SetPage page : {SetPage::Cover, SetPage::EnterpriseBalance, SetPage::Profit, SetPage::Data})
        EXPECT_EQ(refusal([&] { save(page, kReportDate, grids.value(page), {u"S"_s, {}, kReportDate, {}}); }),
                  SetPageNotSavedText());
    // another workstation saved the table since it was loaded
    const StoredSetTable first = loaded(SetPage::AdministrativeBalance, kReportDate);
    // This save is accepted and makes the reference in first out of date, so the same call right
    // after it must be refused.
    save(SetPage::AdministrativeBalance, kReportDate, grids[SetPage::AdministrativeBalance], first);
    EXPECT_EQ(refusal([&] { save(SetPage::AdministrativeBalance, kReportDate, grids[SetPage::AdministrativeBalance], first); }),
              ChangedByOtherText());
    // what was loaded for another period is no reference
    EXPECT_FALSE(refusal([&] {
                     save(SetPage::AdministrativeBalance, u"2012-12-31"_s, grids[SetPage::AdministrativeBalance],
                          loaded(SetPage::AdministrativeBalance, kReportDate));
                 }).isEmpty());
    // a period that is none
    for (const std::pair<SetPage, QString> &c : {std::pair{SetPage::Staffing, u"2013-02-30"_s},
                                                 std::pair{SetPage::PurchaseBudget, u"abc三季度"_s},
                                                 std::pair{SetPage::PurchaseBudget, u"2013第三季"_s}}) {
        const SetPage page = c.first;
        const QString period = c.second;
        SCOPED_TRACE(period.toStdString());
        // The reference names the same unit, table and period as the save, so the period itself is
        // what gets refused: a day that February does not have, a year that is no number, a
        // quarter that is not written as one.
        EXPECT_EQ(refusal([&] { save(page, period, grids[page], {u"S"_s, SetPageOf(page).table, period, {}}); }),
                  u"报表期间“%1”不正确，请重新选择。"_s.arg(period));
    }
    // a unit the operator may not see
    EXPECT_FALSE(refusal([&] {
                     // The reference names R4 as well, which leaves the operator's scope as the
                     // ground for the refusal.
                     SaveSetPage(db(), scope(), {u"R4"_s, SetPage::Staffing, kReportDate, {u"R4"_s, {}, kReportDate, {}}},
                                 grids[SetPage::Staffing]);
                 }).isEmpty());
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='R4'"_s), 0);
    // The 24 rows come from the one accepted save. The refused calls neither added to them nor
    // removed them.
    EXPECT_EQ(count(u"n_czb_gzbb"_s), 24);
}

TEST_F(FinanceSetStoring, TheDataPageEditsAStoredCellAsLoaded)
{
    StoreTextRow(db(), u"S"_s, u"分析报告"_s, 3, {{"a1", "资产总额"}, {"a2", "1"}});
    StoreTextRow(db(), u"S"_s, kAdmin, 5, {{"a1", "资产合计"}, {"a3", "10"}});
    StoreTextRow(db(), u"S"_s, kAdmin, 5, {{"a1", "资产合计"}, {"a3", "10"}}, u"2012-12-31"_s);
    StoreTextRow(db(), u"R1"_s, kAdmin, 5, {{"a1", "资产合计"}, {"a3", "10"}});

    const QList<QVariantMap> rows = DataPageRows(db(), scope(), u"S"_s, kReportDate);
    ASSERT_EQ(rows.size(), 2);   // every table of the unit and date
    // The order in which the two tables come back is not relied on: at is the balance row, and 1 -
    // at is the other one.
    const int at = rows.at(0).value(u"biaoshi"_s) == kAdmin ? 0 : 1;
    const QVariantMap line = rows.at(at);
    EXPECT_EQ(line.value(u"a3"_s), u"10"_s);
    EXPECT_EQ(rows.at(1 - at).value(u"biaoshi"_s), u"分析报告"_s);

    // The edit hands over the whole row as loaded, then the column and its new text. The returned
    // row holds the new value and has to be used for the next edit.
    const QVariantMap now = SaveDataCell(db(), scope(), {line, u"a3"_s, u"12"_s});
    EXPECT_EQ(now.value(u"a3"_s), u"12"_s);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"a3='12'"_s), 1);   // the one row: not the other date's or unit's
    // saved again over what it saved
    EXPECT_EQ(SaveDataCell(db(), scope(), {now, u"a3"_s, u"13"_s}).value(u"a3"_s), u"13"_s);
    // the row as first loaded is no longer there
    EXPECT_THROW(SaveDataCell(db(), scope(), {line, u"a3"_s, u"14"_s}), Refusal);
    // only the item cells are edited
    EXPECT_THROW(SaveDataCell(db(), scope(), {rows.at(1 - at), u"biaoshi"_s, u"x"_s}), Refusal);
    // Neither refused edit left its value in the table.
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"a3='14' or biaoshi='x'"_s), 0);
}

TEST_F(FinanceSetStoring, ATextLongerThanItsColumnIsRefusedByItsCaptionAndNothingIsWritten)
{
    StoreTextRow(db(), u"S"_s, kAdmin, 5, {{"a1", "资产合计"}, {"a3", "10"}});
    // One character more than the 120 that the message allows.
    const QString tooLong(121, u'字');
    SetGrid grid = LoadSetTemplates(kReportDate).value(SetPage::AdministrativeBalance);
    // Placed in the first row that the page saves, since a text in a heading row would not reach
    // the table.
    grid.texts.insert(QPoint(1, SavedSetRows(SetPageOf(SetPage::AdministrativeBalance), grid).first().pxl), tooLong);
    const QVariantMap line = DataPageRows(db(), scope(), u"S"_s, kReportDate).value(0);
    // Both ways of writing are held to the same limit, and the caption follows the item number: a1
    // is 项目1, a3 is 项目3.
    const struct {
        const char *what;
        std::function<void()> write;
        QString caption;
    } cases[] = {
        {"a page's item text", [&] { save(SetPage::AdministrativeBalance, kReportDate, grid, loaded(SetPage::AdministrativeBalance, kReportDate)); }, u"项目1"_s},
        {"a data page cell", [&] { SaveDataCell(db(), scope(), {line, u"a3"_s, tooLong}); }, u"项目3"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString message;
        try {
            c.write();
        } catch (const Refusal &r) {
            message = r.message();
        }
        EXPECT_TRUE(message.startsWith(c.caption + u"不能超过120个字符"_s)) << qPrintable(message);
        // The old row is still there, so the page save refused the text before it removed the
        // earlier table.
        EXPECT_EQ(count(u"n_czb_gzbb"_s), 1);
        EXPECT_EQ(stored(u"S"_s, kAdmin, kReportDate, 5, 3), u"10"_s);
    }
}

}  // namespace
}  // namespace quorin::financereports::test
