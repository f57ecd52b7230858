// The other-asset cards and acceptance lists on both engines: the live cards each criterion
// chooses, and the laid-out cards and lists of the four kinds under the unit line.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "PrintedCells.h"
#include "assets/other/logic/OtherCardPrints.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"

namespace quorin::other::test {

namespace {

using namespace Qt::StringLiterals;

// Stores cards in the test database, chooses them with OtherCardList and checks either the chosen
// numbers or the text of the laid-out print. The rows a selection returns go through
// ReportTable::fromMaps to layoutReport, so the same selection helper drives the choice tests and
// the print tests. The layouts take the unit line as ready text, which the print tests first read
// with PrintedUnitOf. Cards have to be stored before a selection is read, since each helper call
// queries the tables again.
class OtherCardPrints : public OtherDb {
protected:
    // The prints name the unit, so the unit library is seeded on top of the base set-up before a
    // test asks for a unit line.
    void SetUp() override
    {
        OtherDb::SetUp();
        seedUnitLibrary();
    }
    // The scope is the session's own unit without the units below it, which is why a card of U2
    // stays out even when its number fits.
    QList<QVariantMap> listed(OtherAsset kind, const OtherCardSelection &selection) const
    {
        return OtherCardList(session.unitScope(), kind, selection).rows(db());
    }
    // Keeps the order of the query's rows, so the expectations check the order of the cards as
    // well as the choice.
    QStringList numbers(OtherAsset kind, const OtherCardSelection &selection) const
    {
        QStringList codes;
        for (const QVariantMap &row : listed(kind, selection))
            codes << row.value(u"code"_s).toString();
        return codes;
    }
    // The caller has to pass a layout made for the same kind, since the rows come from that kind's
    // table.
    report::LaidOutDocument laidOut(const report::ReportLayout &layout, OtherAsset kind, const OtherCardSelection &selection) const
    {
        return report::layoutReport(layout, report::ReportTable::fromMaps(listed(kind, selection)));
    }
    // Leaves the criterion as a new selection has it, and so relies on the number range being the
    // default. Both ends count: T0002 to T0002 finds that one card.
    static OtherCardSelection byNumbers(const QString &first, const QString &last)
    {
        OtherCardSelection s;
        s.firstNumber = first;
        s.lastNumber = last;
        return s;
    }
};

// Of the six plots only T0001, T0002 and T0006 are live plots of U1, so a filter that slips shows
// up as an extra or an absent number.
TEST_F(OtherCardPrints, EachCriterionChoosesTheLiveCardsOfTheUnit)
{
    storeCard(u"earth"_s, u"T0001"_s, u"U1"_s, {{"zd2", u"00001.办公室"_s}, {"optiondate", u"2023-03-01"_s}});
    storeCard(u"earth"_s, u"T0002"_s, u"U1"_s, {{"zd2", u"00002.财务处"_s}, {"optiondate", u"2024-06-01"_s}});
    storeCard(u"earth"_s, u"T0003"_s, u"U1"_s, {{"zd2", u"00001.办公室"_s}, {"state", u"1"_s}});   // disposed
    storeCard(u"earth"_s, u"T0004"_s, u"U1"_s, {{"zd2", u"00001.办公室"_s}, {"state", u"8"_s}});   // idle
    storeCard(u"earth"_s, u"T0005"_s, u"U2"_s, {{"zd2", u"00001.办公室"_s}});                     // another unit's
    storeCard(u"earth"_s, u"T0006"_s, u"U1"_s);                                                    // of no using unit

    // T0003, T0004 and T0005 also lie inside this range, so their absence comes from status and
    // unit, not from the number. T0006 lies beyond its end.
    EXPECT_EQ(numbers(OtherAsset::Land, byNumbers(u"T0000"_s, u"T0005"_s)), (QStringList{u"T0001"_s, u"T0002"_s}));
    EXPECT_EQ(numbers(OtherAsset::Land, byNumbers(u"T0002"_s, u"T0002"_s)), QStringList{u"T0002"_s});

    // Only T0002, registered on 2024-06-01, falls in this year; T0001 is of 2023.
    OtherCardSelection dates;
    dates.criterion = OtherCardCriterion::RegistrationDates;
    dates.startDate = u"2024-01-01"_s;
    dates.endDate = u"2024-12-31"_s;
    EXPECT_EQ(numbers(OtherAsset::Land, dates), QStringList{u"T0002"_s});
    // February 30 has the right form but is no day of the calendar, so it must be refused and not
    // just compared as text.
    dates.startDate = u"2024-02-30"_s;
    try {
        numbers(OtherAsset::Land, dates);
        // Reached only when nothing was thrown; without it a missing refusal would go unnoticed.
        ADD_FAILURE() << "an impossible date was taken";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.field(), u"startdate"_s);
    }

    // the using unit by its code; the whole unit's entry takes every live plot
    const struct {
        const char16_t *chosen;
        QStringList expected;
    } units[] = {
        {u"00001.办公室", {u"T0001"_s}},
        {u"00002.财务处", {u"T0002"_s}},
        {u"00000.本单位", {u"T0001"_s, u"T0002"_s, u"T0006"_s}},
        {u"0000.本单位", {u"T0001"_s, u"T0002"_s, u"T0006"_s}},
    };
    // A code of zeros, five or four of them, stands for the whole unit, and then T0006 counts too
    // although it has no using unit. With 00001 only T0001 is left, as T0003 and T0004 carry the
    // same code but are not live.
    for (const auto &u : units) {
        OtherCardSelection s;
        s.criterion = OtherCardCriterion::UsingUnit;
        s.usingUnit = QString::fromUtf16(u.chosen);
        EXPECT_EQ(numbers(OtherAsset::Land, s), u.expected) << s.usingUnit.toStdString();
    }

    // the item kinds by their own tables
    storeCard(u"relic"_s, u"W0001"_s, u"U1"_s, {{"num", 2}});
    // Status 2 is not live either, so the clothing list is empty though B0001 lies between A and
    // Z.
    storeCard(u"clothing"_s, u"B0001"_s, u"U1"_s, {{"num", 5}, {"state", u"2"_s}});
    EXPECT_EQ(numbers(OtherAsset::Relic, byNumbers(u"A"_s, u"Z"_s)), QStringList{u"W0001"_s});
    EXPECT_TRUE(numbers(OtherAsset::Clothing, byNumbers(u"A"_s, u"Z"_s)).isEmpty());
}

// The card is printed for T0001 alone, so each heading has one value beside it; the list takes
// both plots, so that its sums have something to add.
TEST_F(OtherCardPrints, TheLandCardAndListPrintThePlotUnderTheUnitLine)
{
    storeCard(u"earth"_s, u"T0001"_s, u"U1"_s,
              {{"classifyno", u"0101"_s}, {"name", u"东校区"_s}, {"area", 1200.5}, {"total", 56000.0}, {"earthcard", u"证-7"_s},
               {"tdly", u"划拨"_s}, {"gyft", 30.0}, {"zd1", u"在用"_s}, {"zd2", u"00001.办公室"_s}, {"address", u"东路1号"_s},
               {"field1", u"后勤"_s}, {"field3", u"HT-9"_s}, {"abstract", u"围墙内"_s}});
    // Brings the sums to whole figures: 1200.5 + 99.5 = 1300 for the area and 56000 + 4000 = 60000
    // for the amount.
    storeCard(u"earth"_s, u"T0002"_s, u"U1"_s, {{"area", 99.5}, {"total", 4000.0}, {"address", u"西路2号"_s}});
    const QString unitLine = PrintedUnitOf(db(), u"U1"_s).line();
    // Stops the test when the unit line is wrong, since both layouts below are built from it.
    ASSERT_EQ(unitLine, u"单位：第一中学"_s);

    const report::LaidOutDocument cards = laidOut(OtherCardLayout(OtherAsset::Land, unitLine), OtherAsset::Land,
                                                  byNumbers(u"T0001"_s, u"T0001"_s));
    const QString text = cards.toPlainText();
    EXPECT_TRUE(text.contains(u"土地管理卡"_s));
    EXPECT_TRUE(text.contains(u"单位：第一中学"_s));
    for (const char16_t *signature : {u"制表：", u"审核：", u"负责：", u"保管："})
        EXPECT_TRUE(text.contains(QString::fromUtf16(signature)));
    // The amount is printed with separators and two decimals, the area and the shared part as
    // plain numbers: 56000.0 becomes 56,000.00, while 30.0 becomes 30. The contract amount was not
    // stored and leaves its cell blank.
    assets::test::ExpectCells(cards, {{u"分 类 号", u"0101"}, {u"编 号", u"T0001"}, {u"面 积", u"1200.5"},
                                      {u"金  额", u"56,000.00"}, {u"土地名称", u"东校区"}, {u"地    址", u"东路1号"},
                                      {u"土地证号", u"证-7"}, {u"登记日期", u"2023-03-01"}, {u"取得方式", u"划拨"},
                                      {u"共有分摊", u"30"}, {u"使用状况", u"在用"}, {u"使用单位", u"00001.办公室"},
                                      {u"二级部门", u"后勤"}, {u"合同编号", u"HT-9"}, {u"合同金额", u""}, {u"摘    要", u"围墙内"}});

    const report::LaidOutDocument list = laidOut(OtherAcceptanceListLayout(OtherAsset::Land, unitLine), OtherAsset::Land,
                                                 byNumbers(u"T0000"_s, u"T9999"_s));
    const QString listText = list.toPlainText();
    for (const QString &t : {u"固定资产验收清单"_s, u"单位：第一中学"_s, u"资产编号"_s, u"面    积"_s, u"平方米"_s, u"东路1号"_s,
                             u"西路2号"_s, u"打印日期："_s, u"主管人员："_s})
        EXPECT_TRUE(listText.contains(t)) << t.toStdString();
    // the area is the list's quantity
    EXPECT_EQ(assets::test::ValueBeside(list, u"合计数量："_s), u"1300"_s);
    // The sum has neither separators nor decimals, unlike the amount on the card.
    EXPECT_EQ(assets::test::ValueBeside(list, u"合计金额："_s), u"60000"_s);
    EXPECT_FALSE(listText.contains(u"单  价"_s));
}

// Each of the three item tables gets one card, so the wide range A to Z gives one row per kind and
// each sum equals that card's quantity.
TEST_F(OtherCardPrints, TheItemCardsAndListsPrintTheirKindsTitles)
{
    storeCard(u"things"_s, u"Y0001"_s, u"U1"_s,
              {{"classifyno", u"1601"_s}, {"name", u"黄牛"_s}, {"num", 1}, {"units", u"头"_s}, {"total", 3000.0},
               {"voucher", u"记-1"_s}, {"invoice", u"FP-1"_s}, {"account", u"后勤处"_s}, {"field1", u"农场"_s}});
    storeCard(u"clothing"_s, u"B0001"_s, u"U1"_s, {{"num", 20}, {"units", u"套"_s}, {"total", 2000.0}});
    storeCard(u"relic"_s, u"W0001"_s, u"U1"_s, {{"num", 3}, {"units", u"件"_s}, {"total", 900.0}});
    const QString unitLine = PrintedUnitOf(db(), u"U1"_s).line();

    // The bounds compare as text: Y0001 comes after Y and before Z.
    const report::LaidOutDocument thing = laidOut(OtherCardLayout(OtherAsset::Thing, unitLine), OtherAsset::Thing,
                                                  byNumbers(u"Y"_s, u"Z"_s));
    EXPECT_TRUE(thing.toPlainText().contains(u"动植物管理卡"_s));
    assets::test::ExpectCells(thing, {{u"分 类 号", u"1601"}, {u"编 号", u"Y0001"}, {u"数 量", u"1"}, {u"金  额", u"3,000.00"},
                                      {u"凭 证 号", u"记-1"}, {u"发票号", u"FP-1"}, {u"登记时间", u"2023-03-01"},
                                      {u"名    称", u"黄牛"}, {u"报帐部门", u"后勤处"}, {u"二级部门", u"农场"}});

    // The animals have a list title of their own; clothing and relics share the general one and
    // are told apart by number and measuring unit.
    const struct {
        OtherAsset kind;
        const char16_t *card, *list, *number, *units, *sum;
    } kinds[] = {
        {OtherAsset::Thing, u"动植物管理卡", u"动植物验收清单", u"Y0001", u"头", u"1"},
        {OtherAsset::Clothing, u"被服装具管理卡", u"固定资产验收清单", u"B0001", u"套", u"20"},
        {OtherAsset::Relic, u"文物及陈列品管理卡", u"固定资产验收清单", u"W0001", u"件", u"3"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(QString::fromUtf16(k.list).toStdString());
        EXPECT_TRUE(laidOut(OtherCardLayout(k.kind, unitLine), k.kind, byNumbers(u"A"_s, u"Z"_s))
                        .toPlainText().contains(QString::fromUtf16(k.card)));
        const report::LaidOutDocument list = laidOut(OtherAcceptanceListLayout(k.kind, unitLine), k.kind, byNumbers(u"A"_s, u"Z"_s));
        const QString text = list.toPlainText();
        for (const QString &t : {QString::fromUtf16(k.list), u"单位：第一中学"_s, u"财产编号"_s, QString::fromUtf16(k.number),
                                 QString::fromUtf16(k.units), u"打印时间："_s})
            EXPECT_TRUE(text.contains(t)) << t.toStdString();
        EXPECT_EQ(assets::test::ValueBeside(list, u"合计数量："_s), QString::fromUtf16(k.sum));
        // the storage place is left blank: the row ends with the amount
        const QStringList row = list.texts(0);
        const int at = int(row.indexOf(QString::fromUtf16(k.number)));
        // Without a match the index is -1, and the offset below would point at some unrelated
        // cell.
        ASSERT_GE(at, 0);
        // Five cells after the number is the place behind the amount. QStringList::value gives an
        // empty string past the end, so the check holds for a blank cell as well as for a row that
        // stops there.
        EXPECT_EQ(row.value(at + 5), QString());
    }
}

}  // namespace

}  // namespace quorin::other::test
