// The lists of the operating-asset window on the three-level tree of the statistics views (summary
// unit 主管局 001 over 第一中学 001001, which has 第一分校 001001001 below it, and 第二中学 001002;
// 第三中学 002 beside them; every unit listed in 2015 and 2014): a land lease turned to own use
// shows in the 2014 lease list, the land list and the turned list; an idle asset only in the idle
// list; only the report year's rows of reporting units count, and the view modes and the unit
// scope hold.
#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "SealedBalanceSheet.h"
#include "StatisticsRows.h"
#include "annualworkbench/logic/OperatingAssets.h"
#include "annualworkbench/logic/StatisticsViews.h"
#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/Refusal.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

using namespace quorin::annualworkbench::test;

class OperatingAssets : public AnnualWorkbenchDb {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        SeedStatisticsUnits(db());
        for (const char *t : {"n_thousemxb_zy", "n_zcfzb", "n_gdzcb"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        // R1: a land lease turned to own use and an office lease; the land lease again in 2014
        asset(u"R1"_s, u"001001"_s, u"2015"_s, u"出租出借"_s, u"土地"_s, u"L1"_s, u"转自用"_s, u""_s, 100);
        asset(u"R1"_s, u"001001"_s, u"2015"_s, u"出租出借"_s, u"办公用房"_s, u"O1"_s, u"出租"_s, u""_s, 50);
        asset(u"R1"_s, u"001001"_s, u"2014"_s, u"出租出借"_s, u"土地"_s, u"L1"_s, u"转自用"_s, u""_s, 999);
        // R3: an idle building; R4: ancillary equipment, its value let out kept as text
        asset(u"R3"_s, u"001001001"_s, u"2015"_s, u"闲置资产"_s, u"办公用房"_s, u"I1"_s, u"闲置"_s, u""_s, 7);
        asset(u"R4"_s, u"002"_s, u"2015"_s, u"附属设备"_s, u""_s, u"F1"_s, u"出租"_s, u"12.5"_s, 3);
        asset(u"R4"_s, u"002"_s, u"2015"_s, u"附属设备"_s, u""_s, u"F2"_s, u"出租"_s, u"未知"_s, 4);
        // the summary unit's stored sums never count
        asset(u"S1"_s, u"001"_s, u"2015"_s, u"出租出借"_s, u"土地"_s, u"S"_s, u"转自用"_s, u""_s, 150);
        // an own-use commercial building of R1 to be handed over, and one of 2014
        ownUse(u"R1"_s, u"001001"_s, u"2015"_s, u"H1"_s, 80);
        ownUse(u"R1"_s, u"001001"_s, u"2014"_s, u"H9"_s, 800);
    }
    void TearDown() override
    {
        db().execute(u"delete from userright where userright='R3'"_s);
        AnnualWorkbenchDb::TearDown();
    }

    static void asset(const QString &unit, const QString &level, const QString &year, const QString &kind,
                      const QString &cls, const QString &code, const QString &state, const QString &start, double total)
    {
        assets::test::InsertRow(db(), u"zccz_new"_s,
                                {{u"comid"_s, unit}, {u"bzdw"_s, unit}, {u"xx_1"_s, level}, {u"sbnd"_s, year},
                                 {u"bbtypes"_s, kind}, {u"classify"_s, cls}, {u"code"_s, code}, {u"name"_s, code},
                                 {u"state"_s, state}, {u"start"_s, start}, {u"total"_s, total}, {u"price"_s, 1},
                                 {u"tgtype"_s, u"划转移交"_s}, {u"my_guid"_s, u"G"_s + code + year}});
    }
    static void ownUse(const QString &unit, const QString &level, const QString &year, const QString &code, double area)
    {
        assets::test::InsertRow(db(), u"n_thousemxb_zy"_s,
                                {{u"comid"_s, unit}, {u"bzdw"_s, unit}, {u"xx_1"_s, level}, {u"sbnd"_s, year},
                                 {u"hscode"_s, code}, {u"hsname"_s, u"门面"_s + code}, {u"area_zy"_s, area},
                                 {u"buildarea"_s, area}, {u"housecost"_s, area * 10}, {u"tgtype"_s, u"划转移交"_s},
                                 {u"my_guid"_s, u"G"_s + code}});
    }

    // The list's rows as "psmj xx_1 code-or-unit count figure upname"; the figure is `total`, or the
    // value let out of ancillary equipment, or the book value of an own-use building.
    QStringList listed(const QString &key, const QString &level, const QString &mode = u"全部"_s) const
    {
        const OperatingAssetList *list = FindOperatingAssetList(key);
        if (!list)
            return {u"no list "_s + key};
        OperatingAssetRequest request;
        request.year = u"2015"_s;
        request.levelCode = level;
        request.ownName = OwnDepartmentName(db());
        request.viewMode = mode;
        const bool own = key == u"ownUse"_s;
        const QString ident = own ? u"hscode"_s : u"code"_s;
        const QString unit = own ? u"hsname"_s : u"name"_s;
        const QString count = own ? u"pzno"_s : u"hth"_s;
        const QString figure = own ? u"housecost"_s : key == u"ancillary"_s ? u"start"_s : u"total"_s;
        QStringList out;
        for (const QVariantMap &r : OperatingAssetListQuery(session.unitScopeOfVisibleUnits(), request, *list).rows(db())) {
            const bool subtotal = r.value(u"psmj"_s).toString() == u"20"_s;
            out << u"%1 %2 %3 %4 %5 %6"_s.arg(r.value(u"psmj"_s).toString(), r.value(u"xx_1"_s).toString(),
                                               r.value(subtotal ? unit : ident).toString(),
                                               subtotal ? r.value(count).toString() : u"-"_s,
                                               QString::number(r.value(figure).toDouble()), r.value(u"upname"_s).toString());
        }
        return out;
    }
};

TEST_F(OperatingAssets, ListsShowTheYearsRowsOfReportingUnitsInEveryListTheyBelongTo)
{
    struct Case {
        QString key;
        QString level;
        QString mode;
        QStringList rows;
    };
    const QList<Case> cases = {
        {u"leases2014"_s, u"001"_s, u"全部"_s,
         {u"20 001 主管局 2 150 省财政厅"_s, u"20 001001 第一中学 2 150 主管局"_s, u"40 001001 L1 - 100 主管局"_s,
          u"40 001001 O1 - 50 主管局"_s}},
        {u"leasesLand"_s, u"001"_s, u"全部"_s,
         {u"20 001 主管局 1 100 省财政厅"_s, u"20 001001 第一中学 1 100 主管局"_s, u"40 001001 L1 - 100 主管局"_s}},
        {u"leasesOffice"_s, u"001001"_s, u"明细"_s, {u"40 001001 O1 - 50 主管局"_s}},
        {u"leasesCommercial"_s, u"001"_s, u"全部"_s, {}},
        {u"turned"_s, u"001"_s, u"汇总"_s, {u"20 001 主管局 1 100 省财政厅"_s, u"20 001001 第一中学 1 100 主管局"_s}},
        {u"idle"_s, u"001"_s, u"全部"_s,
         {u"20 001 主管局 1 7 省财政厅"_s, u"20 001001 第一中学 1 7 主管局"_s, u"20 001001001 第一分校 1 7 第一中学"_s,
          u"40 001001001 I1 - 7 第一中学"_s}},
        // the value let out kept as text is summed as a number, a text that is none as 0
        {u"ancillary"_s, u"000"_s, u"全部"_s,
         {u"20 000 省直 2 12.5 省财政厅"_s, u"20 002 第三中学 2 12.5 省财政厅"_s, u"40 002 F1 - 12.5 省财政厅"_s,
          u"40 002 F2 - 0 省财政厅"_s}},
        {u"ownUse"_s, u"001"_s, u"全部"_s,
         {u"20 001 主管局 1 800 省财政厅"_s, u"20 001001 第一中学 1 800 主管局"_s, u"40 001001 H1 - 800 主管局"_s}},
    };
    for (const Case &c : cases) {
        QStringList rows = listed(c.key, c.level, c.mode);
        QStringList expected = c.rows;
        // within one level code the subtotal's "*" and the codes sort as the engine sorts them
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected) << c.key.toStdString() << " " << c.level.toStdString() << " " << c.mode.toStdString();
    }
}

// The value let out typed with thousands commas counts as its number in the row and the subtotals;
// a row without one shows an empty cell.
TEST_F(OperatingAssets, AncillaryValueWithThousandsCommasCountsAndAnEmptyOneStaysEmpty)
{
    asset(u"R4"_s, u"002"_s, u"2015"_s, u"附属设备"_s, u""_s, u"F3"_s, u"出租"_s, u"1,234.50"_s, 5);
    db().execute(u"update zccz_new set start=null where code='F2'"_s);
    QStringList rows = listed(u"ancillary"_s, u"000"_s);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QStringList{u"20 000 省直 3 1247 省财政厅"_s, u"20 002 第三中学 3 1247 省财政厅"_s,
                                 u"40 002 F1 - 12.5 省财政厅"_s, u"40 002 F2 - 0 省财政厅"_s, u"40 002 F3 - 1234.5 省财政厅"_s}));
    OperatingAssetRequest request;
    request.year = u"2015"_s;
    request.levelCode = u"002"_s;
    request.ownName = OwnDepartmentName(db());
    request.viewMode = u"明细"_s;
    const QList<QVariantMap> details =
        OperatingAssetListQuery(session.unitScopeOfVisibleUnits(), request, *FindOperatingAssetList(u"ancillary"_s)).rows(db());
    const auto f2 = std::find_if(details.begin(), details.end(), [](const QVariantMap &r) { return r.value(u"code"_s) == u"F2"_s; });
    ASSERT_NE(f2, details.end());
    EXPECT_TRUE(f2->value(u"start"_s).isNull());
}

TEST_F(OperatingAssets, ReviewListsShowEveryKindOfCandidateOfTheirWayWithItsKindAndClass)
{
    const auto review = [&](const QString &key, const QString &level) {
        OperatingAssetRequest request;
        request.year = u"2015"_s;
        request.levelCode = level;
        request.ownName = OwnDepartmentName(db());
        QStringList out;
        for (const QVariantMap &r :
             OperatingAssetListQuery(session.unitScopeOfVisibleUnits(), request, *FindOperatingAssetList(key)).rows(db()))
            out << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(r.value(u"psmj"_s).toString(), r.value(u"xx_1"_s).toString(),
                                                  r.value(u"classifys"_s).toString(), r.value(u"code"_s).toString(),
                                                  r.value(u"name"_s).toString(), r.value(u"zrbm"_s).toString(),
                                                  QString::number(r.value(u"zhtprice"_s).toDouble()) + u" "_s +
                                                      r.value(u"state"_s).toString());
        std::sort(out.begin(), out.end());
        return out;
    };
    // the own-use building's floor area shows as the building area let out, its state 自用
    QStringList expected{u"20 001 * * 小计 主管局 80 *"_s,
                         u"20 001001 * * 小计 第一中学 80 *"_s,
                         u"40 001001 1、出租-土地 L1 L1  0 转自用"_s,
                         u"40 001001 1、出租-办公用房 O1 O1  0 出租"_s,
                         u"40 001001 4、自用-商业用房 H1 门面H1  80 自用"_s,
                         u"20 001001001 * * 小计 第一分校 0 *"_s,
                         u"40 001001001 3、闲置-办公用房 I1 I1  0 闲置"_s};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(review(u"review3"_s, u"001"_s), expected);
    // ancillary equipment as its own kind; no candidate of the other ways
    EXPECT_EQ(review(u"review3"_s, u"002"_s),
              (QStringList{u"20 002 * * 小计 第三中学 0 *"_s, u"40 002 2、附属设备 F1 F1  0 出租"_s,
                           u"40 002 2、附属设备 F2 F2  0 出租"_s}));
    EXPECT_EQ(review(u"review1"_s, u"000"_s), QStringList{});
}

TEST_F(OperatingAssets, TheTopUnitsSubtotalCoversEveryReportingUnitAndComesFirst)
{
    const QStringList rows = listed(u"leases2014"_s, u"000"_s);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first(), u"20 000 省直 2 150 省财政厅"_s);
    EXPECT_EQ(listed(u"leases2014"_s, u"000"_s, u"汇总"_s),
              (QStringList{u"20 000 省直 2 150 省财政厅"_s, u"20 001 主管局 2 150 省财政厅"_s,
                           u"20 001001 第一中学 2 150 主管局"_s}));
}

TEST_F(OperatingAssets, ListsLeaveOutTheRowsOfABarredUnit)
{
    db().execute(u"insert into userright (code, userright, office) values (?, 'R3', 'F')"_s, {session.CurUserID});
    EXPECT_EQ(listed(u"idle"_s, u"001"_s), QStringList{});
}

TEST_F(OperatingAssets, EveryListRunsInEveryViewModeWithItsHeadingsAndSubtotalTexts)
{
    OperatingAssetRequest request;
    request.year = u"2015"_s;
    request.levelCode = u"001"_s;
    request.ownName = OwnDepartmentName(db());
    QStringList keys;
    for (const QString &mode : {u"全部"_s, u"汇总"_s, u"明细"_s}) {
        request.viewMode = mode;
        for (const auto &[key, query] : OperatingAssetListQueries(session.unitScopeOfVisibleUnits(), request)) {
            EXPECT_NO_THROW(query.rows(db())) << key.toStdString() << " " << mode.toStdString();
            if (mode == u"全部"_s)
                keys << key;
        }
    }
    EXPECT_EQ(keys.size(), 21);
    // a subtotal row names the unit and says 小计 where the list shows it
    request.viewMode = u"全部"_s;
    const QVariantMap land = OperatingAssetListQuery(session.unitScopeOfVisibleUnits(), request,
                                                     *FindOperatingAssetList(u"leasesLand"_s))
                                 .rows(db())
                                 .first();
    EXPECT_EQ(land.value(u"zrbm"_s).toString(), u"小计："_s);
    EXPECT_EQ(land.value(u"bzdw"_s).toString(), u"主管局"_s);
    EXPECT_EQ(land.value(u"my_guid"_s).toString(), u"XXXXXXX"_s);
}

TEST_F(OperatingAssets, SummarySheetShowsItsAmountsByRowAndKeepsTheLayoutsTextWhereItSaysSo)
{
    for (int p : {3, 11})
        assets::test::InsertRow(db(), u"n_czb_gzbb"_s,
                                {{u"biaoshi"_s, u"经营资产汇总表"_s}, {u"dwbm"_s, u"S1"_s}, {u"times"_s, u"2015"_s},
                                 {u"pxl"_s, p}, {u"a1"_s, u"标签"_s}, {u"a2"_s, u"%1.2"_s.arg(p)},
                                 {u"a3"_s, u"%1.3"_s.arg(p)}, {u"a4"_s, u"%1.4"_s.arg(p)}, {u"a5"_s, u"%1.5"_s.arg(p)}});
    const report::GridTemplate bare = report::LoadGridTemplate(u"lsexcel\\grd\\经营性资产情况汇总表.grd"_s);
    const report::GridTemplate sheet =
        LoadOperatingAssetSummary(db(), session.unitScopeOfVisibleUnits(), u"S1"_s, u"2015"_s);
    EXPECT_EQ(sheet.text(2, 3), u"3.2"_s);
    EXPECT_EQ(sheet.text(3, 3), u"3.3"_s);
    EXPECT_EQ(sheet.text(5, 3), u"3.5"_s);
    EXPECT_EQ(sheet.text(4, 3), bare.text(4, 3));     // a4 is never shown
    EXPECT_EQ(sheet.text(1, 3), bare.text(1, 3));     // nor the label a1
    ASSERT_EQ(bare.text(2, 11), u"- -"_s);
    EXPECT_EQ(sheet.text(2, 11), bare.text(2, 11));   // row 11 keeps the layout's text in column 2
    EXPECT_EQ(sheet.text(3, 11), u"11.3"_s);
    // another year, or a unit without the set, shows the layout as it is
    EXPECT_EQ(LoadOperatingAssetSummary(db(), session.unitScopeOfVisibleUnits(), u"S1"_s, u"2014"_s).texts, bare.texts);
}

TEST_F(OperatingAssets, ALoadRefusesOnASealMismatchBeforeAnyListAndOtherwiseBuildsEveryList)
{
    StoreSealedBalanceSheet(db(), u"R1"_s, u"2015"_s);
    OperatingAssetLoadRequest request;
    request.year = u"2015"_s;
    request.unitCode = u"R1"_s;
    request.summaryUnit = u"R1"_s;
    request.levelCode = u"001001"_s;
    QStringList steps;
    const OperatingAssetView view = LoadOperatingAssetTables(db(), session.unitScopeOfVisibleUnits(), request,
                                                             [&](const QString &line) { steps << line; });
    EXPECT_EQ(view.sheets.balance.size(), 40);
    EXPECT_EQ(view.lists.size(), 21);
    EXPECT_EQ(view.lists.first().first, u"land"_s);
    EXPECT_TRUE(steps.contains(u"正在统计出租出借情况表(闲置资产)，请稍后...."_s));
    EXPECT_EQ(view.units.rows(db()).size(), 2);   // 第一中学 and 第一分校

    db().execute(u"update n_zcfzb set ends_1=ends_1+1 where arow_1=5"_s);
    steps.clear();
    EXPECT_THROW(LoadOperatingAssetTables(db(), session.unitScopeOfVisibleUnits(), request,
                                          [&](const QString &line) { steps << line; }),
                 Refusal);
    EXPECT_FALSE(steps.contains(u"正在统计单位基本情况表，请稍后...."_s));
}

}  // namespace
