// The finance appendix sheets: the editor each cell asks for, the drill-down from a list row, the
// special equipment held at a date, and the fill of the institution sheet against cells worked by
// hand on the fixture unit A1 (its hzfmb row, two years of its asset register, two leases, and the
// class "3" cards of FinanceUnitWorld with a few more around the price and the dates).
#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "ReportCards.h"
#include "core/data/Refusal.h"
#include "financereports/logic/AppendixSheets.h"
#include "financereports/logic/NationalCodeLists.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertReportCard;
using assets::test::InsertRow;

// Table-driven and without a database: a cell goes in as sheet, column and row, and the field
// found there is compared whole, so a case fails on a wrong editor as well as on a wrong item list
// or code list.
TEST(AppendixSheetEditors, EachCellAsksForItsFieldsEditor)
{
    struct Case {
        AppendixSheet sheet;
        int column;
        int row;
        QString field;
        AppendixEditor editor;
        // The first entry and the number of entries stand for the whole drop-down. For an editor
        // without a list they are the empty string and 0.
        QString firstItem;
        int items;
        QString codeList;
    };
    using S = AppendixSheet;
    using Ed = AppendixEditor;
    // Values sit in columns 5 and 10. The cases include the last value row of column 10 and the
    // row below it (16 and 17 on the institution sheet, 13 and 14 on the other), and a label cell
    // in column 4. A cell that holds no value answers with an empty field name and the plain text
    // editor, so a caller tells it by the empty name and not by the editor.
    const QList<Case> cases = {
        {S::Institution, 5, 1, u"DANWMC"_s, Ed::Text, {}, 0, {}},
        {S::Institution, 5, 2, u"YIJXSYDWFLGG"_s, Ed::List, u"是"_s, 2, {}},
        {S::Institution, 5, 3, u"SHANGWJXSYDWFLGG"_s, Ed::List, u"0201 财政补助"_s, 3, {}},
        {S::Institution, 5, 4, u"DANWZXQJZD"_s, Ed::List, u"1-行政单位会计制度"_s, 4, {}},
        {S::Institution, 5, 9, u"YUSJC"_s, Ed::List, u"1       国家级"_s, 5, {}},
        {S::Institution, 5, 11, u"CHENGLRQ"_s, Ed::Date, {}, 0, {}},
        {S::Institution, 5, 12, u"RENYBZS"_s, Ed::Whole, {}, 0, {}},
        {S::Institution, 5, 18, u"GOUYZCZE"_s, Ed::Decimal, {}, 0, {}},
        {S::Institution, 10, 12, u"QIZDJ200WYSSB"_s, Ed::Whole, {}, 0, {}},
        {S::Institution, 10, 16, u"LIANXDH"_s, Ed::Text, {}, 0, {}},
        {S::Institution, 10, 17, {}, Ed::Text, {}, 0, {}},   // below the values
        {S::Institution, 4, 3, {}, Ed::Text, {}, 0, {}},     // a label
        {S::EnterpriseManaged, 5, 3, u"PIZSLRQ"_s, Ed::Date, {}, 0, {}},
        {S::EnterpriseManaged, 5, 8, u"ZHUZXS"_s, Ed::CodePicker, {}, 0, kOrganisationFormKind},
        {S::EnterpriseManaged, 5, 12, u"QIYZZXSBSM"_s, Ed::CodePicker, {}, 0, kOrganisationFormKind},
        {S::EnterpriseManaged, 5, 13, u"QIYJCBSM"_s, Ed::List, u"1 一级企业，即事业单位及社会团体直接投资设立的企业"_s, 4, {}},
        {S::EnterpriseManaged, 5, 14, u"QIYSSHYDA"_s, Ed::CodePicker, {}, 0, kIndustryKind},
        {S::EnterpriseManaged, 10, 3, u"HEJ"_s, Ed::Decimal, {}, 0, {}},
        {S::EnterpriseManaged, 10, 13, u"QIT"_s, Ed::Decimal, {}, 0, {}},
        {S::EnterpriseManaged, 10, 14, {}, Ed::Text, {}, 0, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(u"%1 c%2r%3"_s.arg(AppendixGridName(k.sheet)).arg(k.column).arg(k.row).toStdString());
        const AppendixField f = AppendixEditorAt(k.sheet, k.column, k.row);
        EXPECT_EQ(f.field, k.field);
        EXPECT_EQ(f.editor, k.editor);
        EXPECT_EQ(f.items.size(), k.items);
        // value(0) gives an empty string on an empty list where at(0) would assert, so the cases
        // without a list can go through the same comparison.
        EXPECT_EQ(f.items.value(0), k.firstItem);
        EXPECT_EQ(f.codeList, k.codeList);
    }
    // The totals agree with the value rows of the two columns: 18 + 16 = 34 on the institution
    // sheet, 14 + 13 = 27 on the enterprise sheet. A field added to a sheet changes its total here
    // and in the drill-down test below.
    EXPECT_EQ(AppendixFields(S::Institution).size(), 34);
    EXPECT_EQ(AppendixFields(S::EnterpriseManaged).size(), 27);
    EXPECT_EQ(AppendixSheetOfGrid(u"adv_bb_10"_s), S::EnterpriseManaged);
    EXPECT_EQ(AppendixSheetOfGrid(u"adv_bb_2"_s), std::nullopt);
}

// Ties the field table to the grid templates. The heading has to stand one column left of the
// value, word for word, in a label cell; the value cell itself has to be empty and no label.
// Moving a row in a template without moving its field, or the reverse, fails here.
TEST(AppendixSheetTemplates, EachValueCellHasItsHeadingBesideIt)
{
    for (AppendixSheet sheet : {AppendixSheet::Institution, AppendixSheet::EnterpriseManaged}) {
        const report::GridTemplate grid = report::LoadGridTemplate(AppendixTemplatePath(sheet));
        for (const AppendixField &f : AppendixFields(sheet)) {
            SCOPED_TRACE(f.field.toStdString());
            EXPECT_EQ(grid.text(f.column - 1, f.row), f.heading);
            EXPECT_TRUE(grid.isLabelCell(f.column - 1, f.row));
            EXPECT_FALSE(grid.isLabelCell(f.column, f.row));
            EXPECT_TRUE(grid.text(f.column, f.row).isEmpty());
        }
    }
}

TEST(AppendixSheetDrillDown, ARowOfEitherListFillsItsSheetAndNamesItsUnit)
{
    // the list's row as the engine names its columns (lower case on PostgreSQL)
    const QVariantMap institution{{u"f_dwbm"_s, u" B7 "_s}, {u"danwmc"_s, u"第七中学"_s}, {u"GOUYZCZE"_s, 12.5},
                                  {u"lianxdh"_s, u"010-1234"_s}, {u"F_ID"_s, u"ab"_s}};
    // The keys come in mixed case, f_dwbm and danwmc beside GOUYZCZE, so the lookup must not
    // depend on case. The unit code is trimmed, " B7 " to "B7", and the number 12.5 arrives as the
    // text "12.5".
    const AppendixRowCells one = AppendixDrillDown(AppendixSheet::Institution, institution);
    EXPECT_EQ(one.unit, u"B7"_s);
    // The row brings three of the sheet's fields, yet 34 cells come back: a field it lacks still
    // gets a cell, which clears what an earlier row left there. F_ID is no field of the sheet and
    // adds no cell.
    EXPECT_EQ(one.cells.size(), 34);
    EXPECT_EQ(one.cells.value(QPoint(5, 1)), u"第七中学"_s);
    EXPECT_EQ(one.cells.value(QPoint(5, 18)), u"12.5"_s);
    EXPECT_EQ(one.cells.value(QPoint(10, 16)), u"010-1234"_s);
    // The default "-" tells the two cases apart: a cell missing from the result would give "-", a
    // cell present but empty gives the empty string.
    EXPECT_EQ(one.cells.value(QPoint(5, 2), u"-"_s), QString());   // a field the row lacks: emptied

    const QVariantMap enterprise{{u"F_DWBM"_s, u"E2"_s}, {u"ZHUZXS"_s, u"110    国有企业"_s}, {u"qit"_s, u"3.00"_s}};
    const AppendixRowCells two = AppendixDrillDown(AppendixSheet::EnterpriseManaged, enterprise);
    EXPECT_EQ(two.unit, u"E2"_s);
    EXPECT_EQ(two.cells.size(), 27);
    // The run of spaces inside the code text and the "3.00" below come through as the row has
    // them; the drill-down does not reformat text.
    EXPECT_EQ(two.cells.value(QPoint(5, 8)), u"110    国有企业"_s);
    EXPECT_EQ(two.cells.value(QPoint(10, 13)), u"3.00"_s);
}

class AppendixSheets : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        // The order matters: the unit has to be seeded before the update below, which would
        // otherwise match no row of A1. The register and the lease list are emptied so that a test
        // sees just the rows it inserts itself.
        SeedFinanceUnit(db());   // A1, with M2: class 3200000, 2,500,000, in use since 2012
        for (const char *t : {"n_tassetreg", "zccz"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        // a12 carries a run of spaces on purpose. The fill has to bring it to "0201 财政补助" with one
        // space, the form the drop-down of that cell offers.
        db().execute(u"update hzfmb set a2='王五', a5='1990-01-01', a11='3', a12=?, xx_6='甲单位', xx_7='甲发[1990]1号', "
                     "cz_ysdm='123' where a7='A1'"_s,
                     {u"0201       财政补助"_s});
        card("E1", "3100000", 2000000, "2013-01-01");        // at the threshold
        card("E2", "3100000", 1999999, "2013-01-01");        // below it
        card("E3", "3200000", 3000000, "2012-01-01", "2014-02-01");   // disposed in 2014
        card("E4", "3200000", 2200000, "2012-05-01", "2013-06-01");   // disposed in 2013
        card("E5", "3300000", 2100000, "2014-01-05");        // registered in 2014
        card("E6", "3300000", 2300000, "2014-03-01");
        // Dear enough and early enough for every date tested, so each count would be one too high
        // if the class were not looked at.
        card("N1", "2100000", 3000000, "2010-01-01");        // another class
    }
    // A disposed card gets state 1 and a fixlose row with the disposal date. Both are needed: the
    // state says how the card stands now, while a count at an earlier date must still include it,
    // as E3 at the end of 2013.
    static void card(const char *no, const char *cls, double price, const char *date, const char *disposed = nullptr)
    {
        InsertReportCard(db(), {.kind = u"equipment"_s, .code = QString::fromLatin1(no), .unit = u"A1"_s, .count = 1,
                                .value = price, .date = QString::fromLatin1(date), .state = disposed ? u"1"_s : u"0"_s,
                                .extra = {{"classifyno", cls}, {"name", no}}});
        if (disposed)
            InsertRow(db(), u"fixlose"_s, {{"fixtureno", no}, {"dwbm", "A1"}, {"num", 1}, {"price", price},
                                          {"optiondate", disposed}});
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    // The last argument is the beginning of the class code: "3" takes in 3100000, 3200000 and
    // 3300000 and leaves out 2100000.
    int count(double threshold, const QString &date) const
    {
        return SpecialEquipmentCountAt(db(), scope(), u"A1"_s, threshold, date, u"3"_s);
    }
};

TEST_F(AppendixSheets, SpecialEquipmentIsCountedAsHeldAtTheDate)
{
    struct Case {
        double threshold;
        const char *date;
        int count;
    };
    // The threshold itself counts: E1 at exactly 2,000,000 is in, E2 at 1,999,999 comes in when
    // the threshold is lowered to its price. Between the first two dates E4 leaves and E1 arrives,
    // so the count stays 3 although the cards differ.
    const QList<Case> cases = {
        {2000000, "2012-12-31", 3},   // M2, E3, E4
        {2000000, "2013-12-31", 3},   // M2, E1, E3 (disposed after the date)
        {2000000, "2014-12-31", 4},   // M2, E1, E5, E6
        {1999999, "2013-12-31", 4},   // and E2
    };
    for (const Case &k : cases)
        EXPECT_EQ(count(k.threshold, QString::fromLatin1(k.date)), k.count) << k.date << " " << k.threshold;
}

TEST_F(AppendixSheets, TheFillWritesTheInstitutionSheetAsWorkedByHand)
{
    InsertRow(db(), u"n_tassetreg"_s, {{"comid", "A1"}, {"sbnd", "2014"}, {"fztotal0", 120.456}, {"groundarea0", 1000},
                                       {"housearea0", 800.5}, {"qzarea0", 50}});
    // A second year with figures that would show at once: 999 as liabilities or 9 as ground area
    // means the year was not matched.
    InsertRow(db(), u"n_tassetreg"_s, {{"comid", "A1"}, {"sbnd", "2013"}, {"fztotal0", 999}, {"groundarea0", 9}});
    // The two leases of 2014 are added and divided by 10,000: 30000 + 20500 = 50500, shown as
    // 5.05. With the 2013 row below it would be 9.05. The register's figures are not divided.
    InsertRow(db(), u"zccz"_s, {{"comid", "A1"}, {"sbnd", "2014"}, {"price", 30000}});
    InsertRow(db(), u"zccz"_s, {{"comid", "A1"}, {"sbnd", "2014"}, {"price", 20500}});
    InsertRow(db(), u"zccz"_s, {{"comid", "A1"}, {"sbnd", "2013"}, {"price", 40000}});   // last year's list

    ReportGrids grids;
    // Writes straight into the grid's texts, adding the grid when it is not there yet. The source
    // sheets have to be filled this way before the call, since the fill reads them from the same
    // grids it writes to.
    const auto set = [&](const char *grid, int c, int r, const QString &text) {
        grids[QString::fromLatin1(grid)].texts.insert(QPoint(c, r), text);
    };
    set("adv_Bb_2", 9, 8, u"12"_s);
    set("adv_Bb_2", 9, 9, u"10"_s);
    set("adv_3_1", 3, 7, u"500.00"_s);
    set("adv_3_1", 5, 7, u"300.00"_s);
    set("adv_3_1", 11, 7, u"20.004"_s);
    set("adv_3_3", 4, 8, u"10.004"_s);
    set("adv_3_3", 6, 8, u"20.004"_s);
    set("adv_3_3", 8, 8, u"5"_s);
    set("adv_3_3", 10, 8, u"1,000.50"_s);
    set("adv_3_3", 9, 8, u"3"_s);
    set("adv_3_3", 11, 8, u"7"_s);
    set("adv_3_3", 12, 8, u"40.00"_s);
    set("adv_3_3", 14, 8, u"1.00"_s);
    set("adv_3_3", 16, 8, u"2.00"_s);
    set("adv_3_3", 18, 8, u"3.00"_s);
    // what the clerk left: overwritten or emptied by the fill
    set("adv_bb_9", 5, 2, u"是"_s);
    set("adv_bb_9", 5, 4, u"1-行政单位会计制度"_s);
    set("adv_bb_9", 5, 14, u"土证1"_s);
    set("adv_bb_9", 4, 3, u"单位性质"_s);   // a label stays

    FillAppendixFromSheets(db(), scope(), u"A1"_s, u"2014-12-31"_s, grids);
    const report::GridTemplate sheet = grids.value(u"adv_bb_9"_s);
    // Row r is entry r - 1. Row 17 is the register's 120.456 rounded, and row 18 is row 16 less
    // row 17: 500.00 - 120.46 = 379.54.
    const QStringList column5 = {u"司法局"_s, u"否"_s, u"0201 财政补助"_s, u"2-事业单位会计制度"_s, u"王五"_s, u"A1"_s,
                                 u"甲单位"_s, u"甲发[1990]1号"_s, u"3"_s, u"123"_s, u"1990-01-01"_s, u"12"_s, u"10"_s,
                                 QString(), QString(), u"500.00"_s, u"120.46"_s, u"379.54"_s};
    for (int r = 1; r <= 18; ++r)
        EXPECT_EQ(sheet.text(5, r), column5.at(r - 1)) << "c5r" << r;
    // 10.00 + 20.00; 5.00 + 1000.50; the register's areas of 2014 (800.5 - 50); E1, M2, E5 and E6
    // held at 2014-12-31 (E3 was disposed before it); the rent of 2014's lease list 5.05; 20.00 + 5.05
    const QStringList column10 = {u"300.00"_s, u"30.00"_s, u"1005.50"_s, u"40.00"_s, u"1.00"_s, u"2.00"_s, u"3.00"_s,
                                  u"1000.00"_s, u"750.50"_s, u"3"_s, u"7"_s, u"4"_s, u"25.05"_s, u"20.004"_s, u"5.05"_s};
    for (int r = 1; r <= 15; ++r)
        EXPECT_EQ(sheet.text(10, r), column10.at(r - 1)) << "c10r" << r;
    EXPECT_EQ(sheet.text(4, 3), u"单位性质"_s);
}

TEST_F(AppendixSheets, AUnitWithoutRegisterLeasesOrCardsGetsZeros)
{
    // SetUp has already emptied the register and the leases, so removing the cards leaves the fill
    // without any source, the grids being empty too. Amounts then read "0.00" and the equipment
    // count "0"; none of these cells stays blank.
    db().execute(u"delete from apparatus"_s);
    ReportGrids grids;
    FillAppendixFromSheets(db(), scope(), u"A1"_s, u"2014-12-31"_s, grids);
    const report::GridTemplate sheet = grids.value(u"adv_bb_9"_s);
    for (const auto &[c, r, text] : {std::tuple{5, 17, "0.00"}, std::tuple{5, 18, "0.00"}, std::tuple{10, 8, "0.00"},
                                     std::tuple{10, 9, "0.00"}, std::tuple{10, 12, "0"}, std::tuple{10, 13, "0.00"},
                                     std::tuple{10, 15, "0.00"}})
        EXPECT_EQ(sheet.text(c, r), QString::fromLatin1(text)) << "c" << c << "r" << r;
}

TEST_F(AppendixSheets, TheFillRefusesWithoutAUnitOrDateAndOutsideTheScope)
{
    ReportGrids grids;
    EXPECT_THROW(FillAppendixFromSheets(db(), scope(), QString(), u"2014-12-31"_s, grids), Refusal);
    EXPECT_THROW(FillAppendixFromSheets(db(), scope(), u"A1"_s, QString(), grids), Refusal);
    // the scope of the current unit U1 does not reach A1
    EXPECT_THROW(FillAppendixFromSheets(db(), session.unitScope(), u"A1"_s, u"2014-12-31"_s, grids), Refusal);
    // The refusals come before anything is written, so a refused fill leaves the sheet as it was.
    // value() also gives an empty grid when the sheet was never added.
    EXPECT_TRUE(grids.value(u"adv_bb_9"_s).texts.isEmpty());
}

}  // namespace
}  // namespace quorin::financereports::test
