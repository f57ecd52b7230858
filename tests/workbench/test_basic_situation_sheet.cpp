// The basic-situation sheets' logic on both engines: saving replaces only the sheet's own unit's
// rows, a saved sheet reloads, refusals write nothing, the laid-out report and the workbook fill.

#include <QFile>
#include <QTemporaryDir>

#include "BarredUnit.h"
#include "WorkbenchDb.h"
#include "core/data/Refusal.h"
#include "office/XlsxReader.h"
#include "office/XlsxWriter.h"
#include "workbench/logic/BasicSituationSheet.h"
#include "workbench/logic/BasicSituationWorkbook.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;

// Exercises saving, loading, adding up, printing and exporting the basic-situation sheets in their
// eleven-class and sixteen-class layouts. The fixture's helpers build a SheetSave from a few cells
// and attach the sheet as currently stored, so a test can save repeatedly and then check both the
// raw gdzcqkb row and the reloaded cells. Refusals arrive as exceptions, which refusalOf turns
// into text for comparison. The last test replaces the session with one that has a barred unit and
// clears that world itself.
class BasicSituationSheet : public WorkbenchDb {
protected:
    void SetUp() override
    {
        WorkbenchDb::SetUp();
        seedUnitLibrary();
    }

    // The eleven-class save is keyed by unit code and name and carries an end date and a fixed
    // saving day, so the stored dates can be compared exactly.
    SheetSave elevenClass(const QString &unit, const QString &name, const SheetCells &cells) const
    {
        SheetSave save;
        save.layout = BasicSituationLayout::ElevenClass;
        save.unitCode = unit;
        save.unitName = name;
        save.end = u"2020-12-31"_s;
        save.cells = cells;
        save.savedOn = QDate(2021, 1, 5);
        return asLoaded(save);
    }
    // The sixteen-class save has no unit code; the typed name of the preparing unit is all that
    // identifies it.
    SheetSave sixteenClass(const QString &name, const SheetCells &cells) const
    {
        SheetSave save;
        save.layout = BasicSituationLayout::SixteenClass;
        save.unitName = name;
        save.cells = cells;
        return asLoaded(save);
    }
    // the save as the form makes it: with the saved sheet as the form loaded it just before (none
    // where the operator may not read it)
    SheetSave asLoaded(SheetSave save) const
    {
        // A refused load is swallowed and leaves loaded unset. Otherwise a test that expects the
        // save to refuse would be satisfied by this load, and the save itself would never run.
        try {
            save.loaded = LoadBasicSituationSheet(db(), session.unitScopeOfVisibleUnits(), save.layout, save.unitName,
                                                  save.unitCode);
        } catch (const Refusal &) {
        }
        return save;
    }
    // Returns an empty string when nothing was refused, so a comparison with the expected message
    // also fails if the call went through. Exceptions of other types pass on and fail the test.
    static QString refusalOf(const std::function<void()> &call)
    {
        try {
            call();
        } catch (const Refusal &refusal) {
            return refusal.message();
        }
        return {};
    }
};

TEST_F(BasicSituationSheet, SavingTwoUnitsKeepsBothRowsAndEachReloads)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    SaveBasicSituationSheet(db(), scope, elevenClass(u"U1"_s, u"第一中学"_s, {{u"ed2"_s, u"100.5"_s}, {u"ss"_s, u"3"_s}}));
    SaveBasicSituationSheet(db(), scope, elevenClass(u"U2"_s, u"第二中学"_s, {{u"ed2"_s, u"7"_s}, {u"b1"_s, u"2"_s}}));
    // a second save of U1 replaces its row only
    SaveBasicSituationSheet(db(), scope, elevenClass(u"U1"_s, u"第一中学"_s, {{u"ed2"_s, u"200"_s}, {u"ss"_s, u"4"_s},
                                                                                {u"ed71"_s, u"9"_s}}));
    // Three saves leave two rows: the second save of U1 took the place of its first.
    EXPECT_EQ(count(u"gdzcqkb"_s), 2);
    // Reads the raw row, because a reload through the same layout could hide a box written to the
    // wrong column.
    const QVariantMap row = db().row(u"select * from gdzcqkb where dwbm='U1'"_s);
    EXPECT_EQ(row.value(u"biao"_s).toString(), u"固定资产基本情况表"_s);
    EXPECT_EQ(row.value(u"nd"_s).toString(), u"2020-12-31"_s);
    EXPECT_EQ(row.value(u"tb_date"_s).toString(), u"2021-01-05"_s);
    EXPECT_EQ(row.value(u"updwdm"_s).toString(), QString());
    EXPECT_EQ(row.value(u"ss"_s).toString(), u"4"_s);
    // The one box ss fills two columns, so the 4 typed there is expected in twcl as well.
    EXPECT_EQ(row.value(u"twcl"_s).toString(), u"4"_s);
    EXPECT_EQ(row.value(u"kz72"_s).toString(), u"9"_s);   // row 71 is stored in kz72
    EXPECT_EQ(row.value(u"bd3"_s).toString(), u"0"_s);    // an empty box is saved as 0
    // U2 lies below U1 and its row records that parent, while the row of U1 above has none.
    EXPECT_EQ(db().scalar(u"select updwdm from gdzcqkb where dwbm='U2'"_s).toString(), u"U1"_s);

    // The reload must show the second save: 200 and 4, not the earlier 100.5 and 3.
    const auto u1 = LoadBasicSituationSheet(db(), scope, BasicSituationLayout::ElevenClass, u"第一中学"_s, u"U1"_s);
    ASSERT_TRUE(u1.has_value());
    EXPECT_EQ(u1->value(u"ed2"_s), u"200"_s);
    EXPECT_EQ(u1->value(u"ss"_s), u"4"_s);
    EXPECT_EQ(u1->value(u"ed71"_s), u"9"_s);
    const auto u2 = LoadBasicSituationSheet(db(), scope, BasicSituationLayout::ElevenClass, u"第二中学"_s, u"U2"_s);
    ASSERT_TRUE(u2.has_value());
    EXPECT_EQ(u2->value(u"b1"_s), u"2"_s);   // a float column of the received table reads back plain
    // Name and code must belong together. Both units have a saved sheet, yet the name of U2 with
    // the code of U1 finds none.
    EXPECT_FALSE(LoadBasicSituationSheet(db(), scope, BasicSituationLayout::ElevenClass, u"第二中学"_s, u"U1"_s));
}

TEST_F(BasicSituationSheet, TheSixteenClassSheetReplacesOnlyItsPreparingUnitsRows)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // An eleven-class row is put in first, to show that the sixteen-class saves below leave it
    // alone.
    SaveBasicSituationSheet(db(), scope, elevenClass(u"U2"_s, u"第二中学"_s, {{u"ed2"_s, u"7"_s}}));
    SaveBasicSituationSheet(db(), scope, sixteenClass(u"财政局"_s, {{u"ed2"_s, u"1"_s}}));
    SaveBasicSituationSheet(db(), scope, sixteenClass(u"教育局"_s, {{u"ed2"_s, u"2"_s}, {u"ed61"_s, u"3"_s}}));
    SaveBasicSituationSheet(db(), scope, sixteenClass(u"财政局"_s, {{u"ed2"_s, u"5"_s}, {u"ed72"_s, u"6"_s}}));
    // One row for U2, one for 财政局, which was saved twice, and one for 教育局.
    EXPECT_EQ(count(u"gdzcqkb"_s), 3);
    EXPECT_EQ(count(u"gdzcqkb"_s, u"bumen='财政局'"_s), 1);
    const auto sheet = LoadBasicSituationSheet(db(), scope, BasicSituationLayout::SixteenClass, u"财政局"_s);
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->value(u"ed2"_s), u"5"_s);
    EXPECT_EQ(sheet->value(u"ed72"_s), u"6"_s);
    // The box names shift between the layouts: here ed72 lands in kz72, whereas the eleven-class
    // sheet stores its ed71 there.
    EXPECT_EQ(db().scalar(u"select kz72 from gdzcqkb where bumen='财政局'"_s).toString(), u"6"_s);
    EXPECT_EQ(db().scalar(u"select cl61 from gdzcqkb where bumen='教育局'"_s).toString(), u"3"_s);
    // The row has a null unit code, so later saves and loads can find it only through bumen.
    EXPECT_TRUE(db().scalar(u"select dwbm from gdzcqkb where bumen='财政局'"_s).isNull());
}

TEST_F(BasicSituationSheet, RefusalsWriteNothing)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // The save is built inside the lambda, so its preliminary load runs there too; asLoaded keeps
    // a refusal of that load from being mistaken for one of the save.
    EXPECT_EQ(refusalOf([&] { SaveBasicSituationSheet(db(), scope, elevenClass({}, u"第一中学"_s, {})); }),
              u"请先选择编制单位！"_s);
    // A name of blanks counts as no name.
    EXPECT_EQ(refusalOf([&] { SaveBasicSituationSheet(db(), scope, sixteenClass(u"  "_s, {})); }), u"请先输入编制单位！"_s);
    const QString bad = refusalOf(
        [&] { SaveBasicSituationSheet(db(), scope, elevenClass(u"U1"_s, u"第一中学"_s, {{u"b2"_s, u"两辆"_s}})); });
    // The message must give the printed row number and the text as typed, so that the clerk can
    // find box b2 on the sheet.
    EXPECT_TRUE(bad.contains(u"第56行"_s)) << bad.toStdString();
    EXPECT_TRUE(bad.contains(u"两辆"_s)) << bad.toStdString();
    // Checked after all three attempts, so a row written by any of them would show.
    EXPECT_EQ(count(u"gdzcqkb"_s), 0);
    EXPECT_EQ(count(u"gdzcqkb"_s), 0);
}

TEST_F(BasicSituationSheet, CrossSumsAddThePartsAsNumbers)
{
    const SheetLayout &sheet = ElevenClassSheet();
    const CrossSum &first = sheet.sums.first();
    // The sum is written in its shortest form: 1.50 + 2 gives 3.5, without the trailing zero.
    // Parts missing from the cells add nothing.
    EXPECT_EQ(CrossSumText(sheet, first, {{u"ed2"_s, u"1.50"_s}, {u"ed3"_s, u"2"_s}}), u"3.5"_s);
    // Added as binary doubles these give 0.30000000000000004, so the text must not expose the
    // rounding error.
    EXPECT_EQ(CrossSumText(sheet, first, {{u"ed2"_s, u"0.1"_s}, {u"ed3"_s, u"0.2"_s}}), u"0.3"_s);
    // Guards large amounts: formatting with the usual six significant digits would turn this into
    // an exponent and lose the .25.
    EXPECT_EQ(CrossSumText(sheet, first, {{u"ed2"_s, u"123456789012.25"_s}, {u"ed5"_s, u"1"_s}}), u"123456789013.25"_s);
    // A part that is no number stops the sum with a message naming its row, instead of counting as
    // 0.
    const QString refused = refusalOf([&] { CrossSumText(sheet, first, {{u"ed2"_s, u"1.2.3"_s}}); });
    EXPECT_TRUE(refused.contains(u"第2行"_s)) << refused.toStdString();
}

TEST_F(BasicSituationSheet, TheReportNumbersTheBlocksAndMarksTheHeadings)
{
    // Only three boxes are filled; the remaining expected texts come from the layout and the
    // arguments.
    const report::LaidOutDocument eleven =
        BasicSituationSheetDocument(ElevenClassSheet(), {{u"ed2"_s, u"100"_s}, {u"ed71"_s, u"71.5"_s}, {u"zysl"_s, u"6"_s}},
                                    u"第一中学"_s, u"日期：  2020-12-31"_s, QDate(2021, 2, 3));
    const QStringList texts = eleven.allTexts();
    // Each text may stand alone or inside a longer one. Joining with a bar keeps a match from
    // running across two neighbouring texts.
    for (const QString &expected : {u"固 定 资 产 基 本 情 况 表"_s, u"编制单位：第一中学"_s, u"打印时间：2021-02-03"_s,
                                    u"1、在用固定资产原值"_s, u"七、单位机动车辆实际数（辆）："_s, u"71.5"_s, u"63"_s, u"90"_s,
                                    u"栏次"_s, u"--"_s})
        EXPECT_TRUE(texts.contains(expected) || texts.join(u'|').contains(expected)) << expected.toStdString();
    EXPECT_EQ(eleven.pages.size(), 1);
    const QString page = eleven.pageText(0);
    // row 71 prints as 65 with the office cost, row 66 as 63
    EXPECT_TRUE(page.contains(u"65"_s));
    // No printing date is passed here, and the period line goes in as ready-made text for the
    // layout to show.
    const report::LaidOutDocument sixteen = BasicSituationSheetDocument(
        SixteenClassSheet(), {{u"ed72"_s, u"8"_s}, {u"ed83"_s, u"4"_s}}, u"财政局"_s,
        u"统计时间：  2002-01-01    至    2002-12-31"_s);
    const QString text = sixteen.allTexts().join(u'|');
    EXPECT_TRUE(text.contains(u"统计时间：  2002-01-01    至    2002-12-31"_s));
    // The bars tie three neighbouring texts together: the heading, its row number 50 and the
    // dashes that stand in place of a figure.
    EXPECT_TRUE(text.contains(u"七、单位机动车辆实际数（辆）：|50|--|"_s)) << text.toStdString();
}

TEST_F(BasicSituationSheet, TheWorkbookFillWritesTheThirdSheetAndKeepsTheRest)
{
    const QString path = database().dir() + u"/基本情况表.xlsx"_s;
    {
        // The block ends the writer before the fill opens the same path.
        office::XlsxWriter book(path);
        for (const QString &name : {u"封面"_s, u"资产表"_s, u"基本情况表"_s})
            book.addSheet(name);
        book.writeString(0, 0, 0, u"封面内容"_s);
        // Sheet, row and column count from 0, so this is B3 of the third sheet. The label must
        // survive while the unit name goes into C3 beside it.
        book.writeString(2, 2, 1, u"编制单位："_s);
        book.writeNumber(2, 6, 2, 42);   // C7, replaced
        book.save();
    }
    // ed1 is given a value on purpose: the fill must pass over it, and C6 is checked for that
    // below.
    const SheetCells cells{{u"ed2"_s, u"100.25"_s}, {u"ed61"_s, u"3"_s}, {u"ed72"_s, u"8"_s}, {u"ed1"_s, u"999"_s}};
    FillBasicSituationWorkbook(path, SixteenClassSheet(), u"财政局"_s, cells);
    const office::XlsxReader read(path);
    // The sheets are read by index afterwards, so a wrong count has to end the test here.
    ASSERT_EQ(read.sheetNames().size(), 3);
    // The cover was not a target of the fill and must come through the rewriting of the workbook
    // unchanged.
    EXPECT_EQ(read.sheet(0).cell(0, 0).toString(), u"封面内容"_s);
    const office::SheetData third = read.sheet(2);
    EXPECT_EQ(third.cell(2, 1).toString(), u"编制单位："_s);
    EXPECT_EQ(third.cell(2, 2).toString(), u"财政局"_s);     // C3
    EXPECT_EQ(third.cell(6, 2).toString(), u"100.25"_s);     // C7: row 2
    EXPECT_EQ(third.cell(25, 5).toString(), u"3"_s);         // F26: row 54
    EXPECT_EQ(third.cell(9, 8).toString(), u"8"_s);          // I10: row 71, the office cost
    EXPECT_EQ(third.cell(5, 2).toString(), QString());       // row 1 is not written

    // a workbook of two sheets and a damaged file are refused, and stay as they were
    const QString two = database().dir() + u"/two.xlsx"_s;
    {
        office::XlsxWriter book(two);
        book.addSheet(u"一"_s);
        book.addSheet(u"二"_s);
        book.save();
    }
    EXPECT_TRUE(refusalOf([&] { FillBasicSituationWorkbook(two, SixteenClassSheet(), u"x"_s, {}); })
                    .contains(u"没有第3张工作表"_s));
    const QString broken = database().dir() + u"/broken.xlsx"_s;
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes begin with the zip signature, so a check of the first four bytes alone would
    // accept the file; it has to be refused when its contents are read.
    file.write("PK\x03\x04 not a workbook");
    file.close();
    EXPECT_TRUE(refusalOf([&] { FillBasicSituationWorkbook(broken, SixteenClassSheet(), u"x"_s, {}); })
                    .contains(u"文件已损坏"_s));
    QFile again(broken);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Compares the whole content, which shows that the refused fill did not truncate or rewrite
    // the file.
    EXPECT_EQ(again.readAll(), QByteArray("PK\x03\x04 not a workbook"));
}

TEST_F(BasicSituationSheet, TheBarredUnitsSheetIsNeitherShownNorReplaced)
{
    // The fixture's session is replaced too, because asLoaded takes its scope from it.
    session = assets::test::SeedBarredUnitWorld(db(), session);
    // BAR marks this row, so the check at the end can tell it from a row written anew under the
    // same name.
    assets::test::InsertRow(db(), u"gdzcqkb"_s, {{"dwbm", "BU"}, {"bumen", "禁区单位"}, {"bd2", "BAR"}});
    // A sheet that is not found becomes an empty list, which then holds no text of the barred
    // unit.
    const auto texts = [](const std::optional<SheetCells> &cells) {
        return cells ? assets::test::ListedTexts(cells->values()) : assets::test::ListedTexts{};
    };
    const QList<assets::test::BarredUnitCase> cases{
        {u"基本情况表（十一类）读取"_s,
         [&](const db::Database &d, const Session &, const UnitScope &sc) {
             // Loads by name without a unit code, so the scope alone has to keep the row of BU
             // back.
             return texts(LoadBasicSituationSheet(d, sc, BasicSituationLayout::ElevenClass, u"禁区单位"_s));
         },
         {}, false},
        {u"基本情况表（十六类）读取"_s,
         [&](const db::Database &d, const Session &, const UnitScope &sc) {
             return texts(LoadBasicSituationSheet(d, sc, BasicSituationLayout::SixteenClass, u"禁区单位"_s));
         },
         {}, false},
        {u"基本情况表（十一类）保存"_s, {},
         [&](const db::Database &d, const Session &, const UnitScope &sc) {
             // asLoaded drops a refusal of its own load, so the save is still attempted and must
             // refuse BU itself.
             SaveBasicSituationSheet(d, sc, elevenClass(u"BU"_s, u"禁区单位"_s, {}));
         }},
        {u"基本情况表统计"_s, {},
         [&](const db::Database &d, const Session &s, const UnitScope &sc) {
             // BU is named outright in the list of units to count, not reached through a parent.
             ComputeSheetFigures(d, s, sc, {BasicSituationLayout::SixteenClass, u"禁区单位"_s, {u"BU"_s},
                                            u"2020-01-01"_s, u"2020-12-31"_s});
         }},
    };
    for (const assets::test::BarredUnitCase &c : cases)
        assets::test::CheckBarredUnitCase(db(), session, c, {u"gdzcqkb"_s});
    // a sixteen-class sheet of the same name leaves the barred unit's row
    SaveBasicSituationSheet(db(), session.unitScopeOfVisibleUnits(), sixteenClass(u"禁区单位"_s, {}));
    // Sixteen-class saves replace by name, and BU's row bears the very name just saved. Finding it
    // with BAR intact shows that the replacement stayed within the scope.
    EXPECT_EQ(count(u"gdzcqkb"_s, u"dwbm='BU' and bd2='BAR'"_s), 1);
    // This fixture has no TearDown of its own, so the test removes the barred world itself.
    assets::test::ClearBarredUnitWorld(db());
}

}  // namespace

}  // namespace quorin::workbench::test
