// The furniture disposal query: its criteria and totals, a new approval number of one disposal,
// and the laid-out detail table and write-off sheets.

#include <gtest/gtest.h>

#include "FurnitureDb.h"
#include "OwnUnitName.h"
#include "Refusals.h"
#include "assets/furniture/logic/FurnitureDisposalQuery.h"

namespace quorin::furniture::test {

using assets::test::OwnUnitNameAs;
using quorin::test::RefusalOf;

namespace {

// Stores disposal rows straight in fitlose and checks what the query makes of them: the list, the
// totals, a changed approval number and two laid-out documents. Control runs in a fixed order.
// SelectFurnitureDisposalUnits first records the units for a run in lsh and hands back that run in
// chosen, then withChoice copies it into the conditions, and the list, totals and document calls
// read by it. A test that reads before selecting, or keeps conditions made before a new selection,
// would work with another run than it means to.
class FurnitureDisposalQueryTest : public FurnitureDb {
protected:
    void SetUp() override
    {
        FurnitureDb::SetUp();
        // Removes the rows carrying this operator's id in djh, so that no earlier selection of the
        // same operator is left when a test starts.
        db().execute(QStringLiteral("delete from lsh where djh=?"), {session.CurUserID});
    }
    // A disposal row of a card of U1 (or another unit) with its number, value and quantity.
    int storeDisposal(const QString &number, double price, int num, const QVariantMap &extra = {})
    {
        // The price is the value of the whole row, not of one piece: 500 with num 2 comes out as
        // 250.00 a piece in the detail table.
        QVariantMap row{{"fitmentno", number},
                        {"classifyno", QStringLiteral("902000")},
                        {"name", QStringLiteral("办公桌")},
                        {"num", num},
                        {"price", price},
                        {"state", QStringLiteral("报损")},
                        {"optiondate", QStringLiteral("2024-06-30")},
                        {"account", QStringLiteral("回收站")},
                        {"fileno", QStringLiteral("F-1")},
                        {"office", QStringLiteral("00301.总务处")},
                        {"abstract", QStringLiteral("家具处置")},
                        {"pgje", 10.0},
                        {"czje", 5.0},
                        {"dwbm", QStringLiteral("U1")}};
        // The extra values go in with the defaults. Tests use them both to replace a default, such
        // as dwbm, and to add a column that has none, such as the card's id.
        insertRow(QStringLiteral("fitlose"), row, extra);
        // Taking the highest loseid as the new row's key holds only while keys grow with each
        // insert and nothing else writes to fitlose in between.
        return db().scalar(QStringLiteral("select max(loseid) from fitlose")).toInt();
    }
    ScratchRun chosen;   // the window's choice of units
    // Takes the conditions by value, so the caller's object stays without a run and can be used
    // again after another selection.
    FurnitureDisposalConditions withChoice(FurnitureDisposalConditions c) const
    {
        c.chosen = chosen;
        return c;
    }
    // Selects U1 and its units anew on each call, so it also replaces the run in chosen that later
    // calls of the test rely on. The numbers keep the order of the query, so the comparisons check
    // the order as well.
    QStringList listed(const FurnitureDisposalConditions &c)
    {
        SelectFurnitureDisposalUnits(db(), session, QStringLiteral("U1"), c, chosen);
        QStringList numbers;
        for (const QVariantMap &r : FurnitureDisposalList(session, session.unitScopeOfVisibleUnits(), withChoice(c)).rows(db()))
            numbers << r.value("fitmentno").toString();
        return numbers;
    }
};

TEST_F(FurnitureDisposalQueryTest, CriteriaNarrowTheListOfTheSelectedUnits)
{
    storeDisposal(QStringLiteral("A1"), 200, 2);
    storeDisposal(QStringLiteral("A2"), 500, 1, {{"office", QStringLiteral("00401.图书馆")}, {"state", QStringLiteral("出售")}});
    storeDisposal(QStringLiteral("A3"), 800, 4, {{"classifyno", QStringLiteral("905000")}});
    // With a value of 900 and a class beginning with 90 this row would pass the price and class
    // criteria below, so only the choice of units keeps it out.
    storeDisposal(QStringLiteral("B1"), 900, 1, {{"dwbm", QStringLiteral("U9")}});   // a unit not below U1
    FurnitureDisposalConditions none;
    EXPECT_EQ(listed(none), (QStringList{"A1", "A2", "A3"}));

    FurnitureDisposalConditions atLeast;
    // The price criterion compares the value of the row. A2 with exactly 500 stays, and so does A3
    // with 800 for 4 pieces, though a single piece of it is worth only 200.
    atLeast.priceOperator = QStringLiteral(">=");
    atLeast.priceText = QStringLiteral("500");
    EXPECT_EQ(listed(atLeast), (QStringList{"A2", "A3"}));
    FurnitureDisposalConditions department;
    department.office = QStringLiteral("003");   // no point: the whole text is the code
    EXPECT_EQ(listed(department), (QStringList{"A1", "A3"}));
    FurnitureDisposalConditions manner;
    manner.manner = QStringLiteral("出售");
    EXPECT_EQ(listed(manner), QStringList{"A2"});
    FurnitureDisposalConditions byClass;
    byClass.byClassifyno = true;
    // The class is matched by its start: 90 begins both 902000 and 905000, so all three rows stay.
    byClass.classifyno = QStringLiteral("90");
    EXPECT_EQ(listed(byClass), (QStringList{"A1", "A2", "A3"}));

    // Reuses the run left by the last listed() call. The run holds units and not rows, so other
    // conditions can be put to it without selecting again. A2 and A3 give 1 + 4 = 5 pieces and 500
    // + 800 = 1300.
    const FurnitureDisposalTotals totals = FurnitureDisposalTotalsOf(db(), session, session.unitScopeOfVisibleUnits(), withChoice(atLeast));
    EXPECT_EQ(FurnitureDisposalTotalsText(totals), QStringLiteral("合计数量：5   合计金额：1300"));
    FurnitureDisposalConditions nothing;
    nothing.fitmentno = QStringLiteral("ZZ");
    // When no row matches, the sums are left blank in the text and do not appear as 0.
    EXPECT_EQ(FurnitureDisposalTotalsText(FurnitureDisposalTotalsOf(db(), session, session.unitScopeOfVisibleUnits(), withChoice(nothing))),
              QStringLiteral("合计数量：   合计金额："));

    // a ticked price needs its number, a ticked department its text; the selection then stays
    FurnitureDisposalConditions noPrice;
    noPrice.priceOperator = QStringLiteral("=");
    // The refused calls ask for U2 while chosen still stands for U1, so a selection replaced too
    // early would show in the count at the end.
    EXPECT_EQ(RefusalOf([&] { SelectFurnitureDisposalUnits(db(), session, QStringLiteral("U2"), noPrice, chosen); }).message(),
              QStringLiteral("请输入单价！"));
    FurnitureDisposalConditions noDepartment;
    // An empty office differs from one never set: the untouched conditions above list everything,
    // the empty text is refused.
    noDepartment.office = QString();
    EXPECT_EQ(RefusalOf([&] { SelectFurnitureDisposalUnits(db(), session, QStringLiteral("U2"), noDepartment, chosen); }).message(),
              QStringLiteral("请先择部门"));
    // The run still has its U1 row, which shows that the conditions are checked before the old
    // selection is given up.
    EXPECT_EQ(count(QStringLiteral("lsh"), QStringLiteral("runid=? and lsh='U1'"), {chosen.id}), 1);
}

// Two disposals of one card: the new approval number goes to the chosen one only.
TEST_F(FurnitureDisposalQueryTest, ANewApprovalNumberForTheChosenDisposal)
{
    const int first = storeDisposal(QStringLiteral("A1"), 200, 2);
    const int second = storeDisposal(QStringLiteral("A1"), 100, 1);
    // The disposal is addressed by its loseid. Both rows share the number A1, so a change by
    // fitmentno would reach the two of them.
    ChangeFurnitureDisposalFileno(db(), session, second, QStringLiteral("F-2"));
    EXPECT_EQ(db().scalar(QStringLiteral("select fileno from fitlose where loseid=?"), {second}).toString(), QStringLiteral("F-2"));
    EXPECT_EQ(db().scalar(QStringLiteral("select fileno from fitlose where loseid=?"), {first}).toString(), QStringLiteral("F-1"));
    // A text of blanks alone counts as empty and is refused.
    EXPECT_EQ(RefusalOf([&] { ChangeFurnitureDisposalFileno(db(), session, first, QStringLiteral("  ")); }).message(),
              QStringLiteral("不能为空!请重新输入!"));
}

TEST_F(FurnitureDisposalQueryTest, TheDetailTableCountsTheYearsUsed)
{
    const OwnUnitNameAs unit(db(), QStringLiteral("第一中学"), QStringLiteral("1"));
    const int card = storeFurniture(QStringLiteral("A1"), QStringLiteral("U1"),
                                    {{"buydate", QStringLiteral("2009-03-01")}, {"office", QStringLiteral("00001.办公室")}});
    // The id ties the disposal to its card, from which the purchase date, department and keeper
    // are printed. From 2009 to 2015 makes 6 years used. The department printed is the card's 办公室,
    // not the 总务处 of the disposal row.
    storeDisposal(QStringLiteral("A1"), 500, 2, {{"id", card}, {"optiondate", QStringLiteral("2015-06-30")}});
    storeDisposal(QStringLiteral("A2"), 300, 1, {{"optiondate", QStringLiteral("2024-01-02")}});   // its card is gone
    SelectFurnitureDisposalUnits(db(), session, QStringLiteral("U1"), FurnitureDisposalConditions{}, chosen);

    const report::LaidOutDocument table = FurnitureDisposalDetailTable(db(), session, session.unitScopeOfVisibleUnits(), withChoice({}));
    EXPECT_EQ(table.orientation, QPageLayout::Landscape);
    const QString text = table.toPlainText();
    for (const char *expected : {"行政事业单位国有资产处置情况明细表", "编制单位：第一中学", "计量单位：平方米、台（件）、元", "购买日期",
                                 "已使用年限", "数量", "单价", "帐面价值", "批准文号", "第1页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    const QStringList lines = table.pageText(0).split(QLatin1Char('\n'));
    // Returns the first line holding the text, with runs of blanks reduced to one so that column
    // widths do not matter. A missing line gives an empty string, which then fails the comparison.
    const auto lineWith = [&lines](const QString &part) {
        for (const QString &l : lines)
            if (l.contains(part))
                return l.simplified();
        return QString();
    };
    // the unit price is the row's value over its quantity; years used from the card's purchase
    EXPECT_EQ(lineWith(QStringLiteral("A1")),
              QStringLiteral("一般设备 A1 办公桌 2009-03-01 6 办公室 王五 2 250.00 500.00 10.00 5.00 报损 F-1 家具处置"));
    // Without a card the purchase date, years used, department and keeper are empty and vanish
    // from the simplified line, while the row's own values still print.
    EXPECT_EQ(lineWith(QStringLiteral("A2")), QStringLiteral("一般设备 A2 办公桌 1 300.00 300.00 10.00 5.00 报损 F-1 家具处置"));
    // The totals add both rows: 2 + 1 pieces, 500 + 300 in value, 10 + 10 and 5 + 5. The total row
    // must be the first line containing 合 for this lookup to find it.
    EXPECT_EQ(lineWith(QStringLiteral("合")), QStringLiteral("合 计 3 800.00 20.00 10.00"));
}

TEST_F(FurnitureDisposalQueryTest, AWriteOffSheetPerDisposal)
{
    const OwnUnitNameAs unit(db(), QStringLiteral("第一中学"), QStringLiteral("0"));
    const int card = storeFurniture(QStringLiteral("A1"), QStringLiteral("U1"),
                                    {{"specify", QStringLiteral("HX-2")}, {"specs", QStringLiteral("1.2米")}, {"dj", 250.0}});
    storeDisposal(QStringLiteral("A1"), 500, 2, {{"id", card}});
    SelectFurnitureDisposalUnits(db(), session, QStringLiteral("U1"), FurnitureDisposalConditions{}, chosen);
    const report::LaidOutDocument sheets = FurnitureWriteOffSheets(db(), session, session.unitScopeOfVisibleUnits(), withChoice({}));
    EXPECT_EQ(sheets.orientation, QPageLayout::Portrait);
    // Simplifying turns line breaks and padding into single blanks, so a label and the value in
    // the next cell can be searched for as one piece of text.
    const QString text = sheets.toPlainText().simplified();
    // The using department, model and specification come from the card, while the date is that of
    // the disposal row.
    for (const char *expected : {"第一中学报废固定资产核销单", "使用单位： 00001.办公室", "时间： 2024-06-30", "家具编号 A1 分类号 902000",
                                 "家具名称 办公桌 规格型号 HX-2 1.2米", "数量 2 单位 件", "单价 250.00 金额 500.00", "主管：", "记帐："})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
}

}  // namespace

}  // namespace quorin::furniture::test
