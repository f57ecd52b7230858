// The four sheets of the enterprise quick report: saved and reloaded with their computed cells as
// stored, the running totals, the checks' warnings, and a cell that is no number refused by name
// with nothing written; on both engines.
#include <gtest/gtest.h>

#include "EnterpriseReportDb.h"
#include "Refusals.h"
#include "workbench/logic/EnterpriseSheets.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

// Every amount cell of the sheet "0", then the cells given.
SheetTexts sheetFilled(const SheetDefinition &sheet, const SheetTexts &cells)
{
    SheetTexts texts = ZeroFilled(sheet, {});
    for (auto it = cells.begin(); it != cells.end(); ++it)
        texts.insert(it.key(), it.value());
    return texts;
}

class EnterpriseSheets : public EnterpriseReportDb {
protected:
    const QString code = u"100000001039"_s;
};

// Row 1 of the investment sheet is stored as rows 3 + 4 whatever was typed, and a second save of
// the same cover updates its row.
TEST_F(EnterpriseSheets, SavedWithTheirSumsAndReloadedAsStored)
{
    const SheetDefinition &investment = EnterpriseSheet(u"QYGDZC"_s);
    SheetTexts typed = sheetFilled(investment, {{u"A01"_s, u"7"_s}, {u"A03"_s, u"2"_s}, {u"A04"_s, u"3"_s},
                                           {u"B11"_s, u"1.25"_s}, {u"B12"_s, u"2.5"_s}, {u"B13"_s, u"-0.75"_s}});
    SheetSaved saved = SaveSheet(db(), investment, code, typed);
    EXPECT_FALSE(saved.updated);
    EXPECT_EQ(saved.message, u"固定资产投资指标表数据添加成功!"_s);
    SheetTexts loaded = LoadSheet(db(), investment, code);
    EXPECT_EQ(loaded.value(u"A01"_s), u"5"_s);
    EXPECT_EQ(loaded.value(u"B10"_s), u"3"_s);
    EXPECT_EQ(loaded.value(u"B11"_s), u"1.25"_s);
    EXPECT_FALSE(loaded.contains(u"C06"_s));   // no such cell

    typed.insert(u"A03"_s, u"10"_s);
    saved = SaveSheet(db(), investment, code, typed);
    EXPECT_TRUE(saved.updated);
    EXPECT_EQ(saved.message, u"固定资产投资指标表数据修改成功!"_s);
    EXPECT_EQ(LoadSheet(db(), investment, code).value(u"A01"_s), u"13"_s);
    EXPECT_EQ(count(u"select count(*) from qygdzc"_s), 1);

    // the difference sheet's row 14 leaves row 8 out; the remarks keep their text
    const SheetDefinition &first = EnterpriseSheet(u"qysczb"_s);
    SaveSheet(db(), first, code, sheetFilled(first, {{u"A02"_s, u"100"_s}, {u"A08"_s, u"50"_s}, {u"A13"_s, u"1"_s}}));
    EXPECT_EQ(LoadSheet(db(), first, code).value(u"A14"_s), u"101"_s);
    const SheetDefinition &analysis = EnterpriseSheet(u"qyfxzb"_s);
    SaveSheet(db(), analysis, code, sheetFilled(analysis, {{u"B11"_s, u"1"_s}, {u"B14"_s, u"2"_s}, {u"C03"_s, u"备注：见附表"_s}}));
    const SheetTexts a = LoadSheet(db(), analysis, code);
    EXPECT_EQ(a.value(u"B10"_s), u"3"_s);
    EXPECT_EQ(a.value(u"C03"_s), u"备注：见附表"_s);
    EXPECT_EQ(a.value(u"C04"_s), QString());   // remarks are never zero-filled

    // another cover's sheet is apart; a sheet of no cover is refused
    EXPECT_EQ(LoadSheet(db(), investment, u"400000001030"_s).value(u"A01"_s), QString());
    EXPECT_EQ(RefusalOf([&] { SaveSheet(db(), investment, QString(), typed); }).message(),
              u"请先选择企业或保存单位代码信息！"_s);
}

TEST_F(EnterpriseSheets, ACellThatIsNoNumberIsNamedAndNothingIsWritten)
{
    const SheetDefinition &financial = EnterpriseSheet(u"qyqybb"_s);
    for (const QString &bad : {u"-"_s, u"1..2"_s, u"1-2"_s}) {
        const SheetTexts typed = sheetFilled(financial, {{u"B17"_s, bad}});
        const Refusal checked = RefusalOf([&] { CheckSheet(financial, typed); });
        EXPECT_EQ(checked.message(), u"数据[17,2]不是有效的数字：%1，请重新输入！"_s.arg(bad));
        EXPECT_EQ(checked.field(), u"B17"_s);
        RefusalOf([&] { SaveSheet(db(), financial, code, typed); });
    }
    EXPECT_EQ(count(u"select count(*) from qyqybb"_s), 0);
}

TEST(EnterpriseSheetChecks, WarnInTheirOrderComparingNumbers)
{
    const SheetDefinition &financial = EnterpriseSheet(u"qyqybb"_s);
    const SheetDefinition &analysis = EnterpriseSheet(u"qyfxzb"_s);
    const SheetDefinition &investment = EnterpriseSheet(u"qygdzc"_s);
    const struct {
        const SheetDefinition *sheet;
        SheetTexts cells;
        QStringList warnings;
    } cases[] = {
        // 9 above 10 is no fault; 10 above 9 is (numbers, not texts)
        {&financial, {{u"A08"_s, u"10"_s}, {u"A09"_s, u"9"_s}, {u"B08"_s, u"10"_s}, {u"B09"_s, u"9"_s}}, {}},
        {&financial, {{u"A08"_s, u"9"_s}, {u"A09"_s, u"10"_s}, {u"B08"_s, u"9"_s}, {u"B09"_s, u"10"_s}},
         {u"数据[9,1],[8,1]不合理,财务费用应>=利息支出净额"_s, u"数据[9,2],[8,2]不合理,财务费用应>=利息支出净额"_s}},
        {&financial, {{u"C08"_s, u"1"_s}, {u"C09"_s, u"2"_s}}, {u"数据[9,3],[8,3]不合理,财务费用应>=利息支出净额"_s}},
        {&financial, {{u"A05"_s, u"500"_s}, {u"B05"_s, u"300"_s}},
         {u"若本月为一月份时本年累计[5,2]应该等于本月数[5,1]\n否则本年累计应该>本月数"_s}},
        {&financial, {{u"A33"_s, u"2"_s}, {u"B33"_s, u"1"_s}},
         {u"若本月为一月份时本年累计[,33,2]应该等于本月数[33,1]\n否则本年累计应该>本月数"_s}},
        {&financial, {{u"B22"_s, u"10"_s}, {u"B23"_s, u"6"_s}, {u"B24"_s, u"5"_s}, {u"B21"_s, u"10"_s}},
         {u"数据[22,2],[23,2],[24,2]不合理,流动资产应>=应收帐款净额+存货"_s}},
        {&analysis, {{u"B02"_s, u"1"_s}, {u"B03"_s, u"1"_s}, {u"B04"_s, u"1"_s}},
         {u"数据[2,2],[3,2],[4,2]不合理，公允价值变动应>=交易性金融工具+投资性房地产"_s}},
        {&investment, {{u"A06"_s, u"1"_s}, {u"A07"_s, u"2"_s}, {u"B06"_s, u"1"_s}, {u"B07"_s, u"2"_s}},
         {u"数据[6,1],[7,1]不合理,新建项目应>=重点项目"_s, u"数据[6,2],[7,2]不合理,新建项目应>=重点项目"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckSheet(*c.sheet, sheetFilled(*c.sheet, c.cells)), c.warnings) << c.sheet->table.toStdString();
}

// Entering a part of a total zero-fills that total's parts of the column that are no number, and
// every total whose parts are numbers follows them.
TEST(EnterpriseSheetTotals, FollowTheEnteredCell)
{
    const SheetDefinition &financial = EnterpriseSheet(u"qyqybb"_s);
    SheetTexts texts{{u"B15"_s, u"abc"_s}, {u"B17"_s, u"2"_s}, {u"A15"_s, u"1"_s}, {u"A17"_s, u"2"_s}, {u"A18"_s, u"3.5"_s}};
    SheetTexts changed = RunningTotals(financial, texts, 17, 2);
    EXPECT_EQ(changed.value(u"B15"_s), u"0"_s);
    EXPECT_EQ(changed.value(u"B18"_s), u"0"_s);
    EXPECT_EQ(changed.value(u"B14"_s), u"2"_s);
    EXPECT_EQ(changed.value(u"A14"_s), u"6.5"_s);
    EXPECT_FALSE(changed.contains(u"C14"_s));   // column C has no numbers: its total keeps its text

    // entering a cell that is no part of a total fills nothing, yet totals still follow
    changed = RunningTotals(financial, texts, 3, 2);
    EXPECT_FALSE(changed.contains(u"B15"_s));
    EXPECT_FALSE(changed.contains(u"B14"_s));
    EXPECT_EQ(changed.value(u"A14"_s), u"6.5"_s);

    const SheetDefinition &analysis = EnterpriseSheet(u"qyfxzb"_s);
    changed = RunningTotals(analysis, {{u"B11"_s, u"1"_s}, {u"B12"_s, u"2"_s}, {u"B13"_s, u"3"_s}, {u"B14"_s, u"4"_s}}, 11, 2);
    EXPECT_EQ(changed.value(u"B10"_s), u"10"_s);
    EXPECT_EQ(SheetNumberText(0.1 + 0.2), u"0.3"_s);
    EXPECT_EQ(SheetNumberText(1234567.5), u"1234567.5"_s);
}

}  // namespace

}  // namespace quorin::workbench::test
