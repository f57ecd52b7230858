// The first page's views of the annual report: the subtree lists with a subtotal per unit on three
// levels (the report year only, reporting units only, the view modes, the two status filters, the
// top unit "000", the operator's barred units), the equipment lists of the shown unit alone, the
// unit list, the seal check of the two sheets and their layouts.
#include <gtest/gtest.h>

#include "AnnualViewsWorld.h"
#include "annualworkbench/logic/AnnualViews.h"
#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// The tests share one way in: request() builds a request, a test may then narrow it, and land()
// runs it over the seeded province and brief() turns the rows into short texts. The unit scope is
// taken from the session at each query, so a change of the operator's rights counts from the next
// call on.
class AnnualViews : public annualworkbench::test::AnnualViewsWorld {
protected:
    // Sets the year, level and view mode alone; the two status filters, the unit code and the
    // equipment switch keep the request's defaults, and a test that needs them sets them on the
    // returned copy.
    AnnualViewRequest request(const QString &level, const QString &mode = u"全部"_s) const
    {
        AnnualViewRequest r;
        r.year = u"2015"_s;
        r.levelCode = level;
        r.viewMode = mode;
        return r;
    }
    // The scope is worked out here and not kept in the fixture, so a test may call
    // loadBarredUnits() between two calls and compare the lists before and after.
    QList<QVariantMap> land(const AnnualViewRequest &r) const
    {
        return DetailListQuery(session.unitScopeOfVisibleUnits(), r, *FindDetailList(u"land"_s), QString::fromUtf16(kOwnName))
            .rows(db());
    }
    // "level 20 count area" for a subtotal row, "level 40 code area" for a land row
    static QStringList brief(const QList<QVariantMap> &rows)
    {
        QStringList out;
        for (const QVariantMap &r : rows) {
            // A subtotal carries its number of plots in groundcard, where a land row has its card,
            // so the third text comes from a different column for each kind of row.
            const bool subtotal = r.value(u"psmj"_s).toString() == u"20"_s;
            out << u"%1 %2 %3 %4"_s.arg(r.value(u"xx_1"_s).toString(), r.value(u"psmj"_s).toString(),
                                        r.value(subtotal ? u"groundcard"_s : u"gdcode"_s).toString())
                       .arg(r.value(u"bulidhouse"_s).toDouble());
        }
        return out;
    }
};

TEST_F(AnnualViews, TheLandListSubtotalsEachUnitOverItsSubtreeOfTheReportYear)
{
    struct Case {
        QString level, mode, unitStatus, assetStatus;
        QStringList expected;
    };
    // The order is part of the expectation: a unit's subtotal, its own plots, then the units below
    // it. The sums run over the subtree: 001001 has 100 + 50 of its own and 7 from 001001001,
    // which makes 157, and 001 adds the 30 of 001002 to reach 187 over 4 plots.
    const QStringList education = {u"001 20 4 187"_s,       u"001001 20 3 157"_s, u"001001 40 L1 100"_s, u"001001 40 L2 50"_s,
                                   u"001001001 20 1 7"_s,   u"001001001 40 L3 7"_s, u"001002 20 1 30"_s, u"001002 40 L4 30"_s};
    // Level "000" adds the 1000 of 002 to the 187 and heads the list with 5 plots and 1187. The
    // filters work before the sums: 市内 leaves L1 and L3, so 001 shows 107, and a unit left without
    // plots loses its subtotal row instead of showing a zero. A level without units, as 009, gives
    // an empty list and no subtotal.
    const QList<Case> cases = {
        {u"001"_s, u"全部"_s, u"全部"_s, u"全部"_s, education},
        {u"000"_s, u"全部"_s, u"全部"_s, u"全部"_s,
         QStringList{u"000 20 5 1187"_s} + education + QStringList{u"002 20 1 1000"_s, u"002 40 L5 1000"_s}},
        {u"001001001"_s, u"全部"_s, u"全部"_s, u"全部"_s, {u"001001001 20 1 7"_s, u"001001001 40 L3 7"_s}},
        {u"001"_s, u"汇总"_s, u"全部"_s, u"全部"_s, {u"001 20 4 187"_s, u"001001 20 3 157"_s, u"001001001 20 1 7"_s, u"001002 20 1 30"_s}},
        {u"001"_s, u"明细"_s, u"全部"_s, u"全部"_s,
         {u"001001 40 L1 100"_s, u"001001 40 L2 50"_s, u"001001001 40 L3 7"_s, u"001002 40 L4 30"_s}},
        // in-city status of the unit: the districts; the districts and counties (4)
        {u"001"_s, u"全部"_s, u"1 省会市区"_s, u"全部"_s,
         {u"001 20 2 150"_s, u"001001 20 2 150"_s, u"001001 40 L1 100"_s, u"001001 40 L2 50"_s}},
        {u"001"_s, u"全部"_s, u"4 省会市区及县"_s, u"全部"_s,
         {u"001 20 3 157"_s, u"001001 20 3 157"_s, u"001001 40 L1 100"_s, u"001001 40 L2 50"_s, u"001001001 20 1 7"_s,
          u"001001001 40 L3 7"_s}},
        // in-city status of the asset
        {u"001"_s, u"全部"_s, u"全部"_s, u"1 市内"_s,
         {u"001 20 2 107"_s, u"001001 20 2 107"_s, u"001001 40 L1 100"_s, u"001001001 20 1 7"_s, u"001001001 40 L3 7"_s}},
        {u"001"_s, u"全部"_s, u"全部"_s, u"2 市外"_s,
         {u"001 20 2 80"_s, u"001001 20 1 50"_s, u"001001 40 L2 50"_s, u"001002 20 1 30"_s, u"001002 40 L4 30"_s}},
        {u"009"_s, u"全部"_s, u"全部"_s, u"全部"_s, {}},
    };
    for (const Case &c : cases) {
        AnnualViewRequest r = request(c.level, c.mode);
        r.unitStatus = c.unitStatus;
        r.assetStatus = c.assetStatus;
        EXPECT_EQ(brief(land(r)), c.expected) << c.level.toStdString() << " " << c.mode.toStdString() << " "
                                              << c.unitStatus.toStdString() << " " << c.assetStatus.toStdString();
    }
}

TEST_F(AnnualViews, ARowNamesItsParentUnitItsLevelAndASubtotalNamesItsUnit)
{
    const QList<QVariantMap> rows = land(request(u"001"_s));
    // Stops the test here on a wrong count, since the loop below reads expected by the row's index
    // and holds exactly 8 entries.
    ASSERT_EQ(rows.size(), 8);
    // (parent, level) of each row; the parent's name of the report year, the own unit above the top
    const QList<std::pair<QString, int>> expected = {{u"省财政厅"_s, 3}, {u"教育厅"_s, 6}, {u"教育厅"_s, 6}, {u"教育厅"_s, 6},
                                                     {u"第一中学"_s, 9}, {u"第一中学"_s, 9}, {u"教育厅"_s, 6}, {u"教育厅"_s, 6}};
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].value(u"upname"_s).toString(), expected[i].first) << i;
        EXPECT_EQ(rows[i].value(u"levels"_s).toInt(), expected[i].second) << i;
    }
    // Row 1 is the subtotal of 001001 and row 2 its first plot. A subtotal stands for no single
    // record, so it has a fixed filler text as my_guid, while the plot keeps its own GL1.
    const QVariantMap sub = rows[1];
    EXPECT_EQ(sub.value(u"my_guid"_s).toString(), u"XXXXXXX"_s);
    EXPECT_EQ(sub.value(u"gdname"_s).toString(), u"第一中学"_s);
    EXPECT_EQ(sub.value(u"bzdw"_s).toString(), u"第一中学"_s);
    EXPECT_EQ(sub.value(u"groundadd"_s).toString(), u"小计"_s);
    EXPECT_EQ(sub.value(u"ifcq"_s).toString(), u"*"_s);
    EXPECT_DOUBLE_EQ(sub.value(u"groundcost"_s).toDouble(), 16);
    EXPECT_EQ(rows[2].value(u"my_guid"_s).toString(), u"GL1"_s);
    EXPECT_EQ(rows[2].value(u"psmj"_s).toString(), u"40"_s);
}

TEST_F(AnnualViews, ABarredUnitsRowsStayOutOfTheListsAndTheirSubtotals)
{
    // The new right has no effect until loadBarredUnits() reads the table again into the session;
    // the scope handed to the queries is built from there.
    db().execute(u"insert into userright (code, userright, office) values (?, 'R2', 'F')"_s, {session.CurUserID});
    session.loadBarredUnits(db());
    // R2 is the unit at 001002. Without its plot of 30 the subtotal of 001 falls from 187 to 157
    // and from 4 plots to 3, so the bar has to work inside the sums and not just on the rows
    // shown.
    EXPECT_EQ(brief(land(request(u"001"_s))),
              (QStringList{u"001 20 3 157"_s, u"001001 20 3 157"_s, u"001001 40 L1 100"_s, u"001001 40 L2 50"_s,
                           u"001001001 20 1 7"_s, u"001001001 40 L3 7"_s}));
    const QList<QVariantMap> units = UnitListQuery(session.unitScopeOfVisibleUnits(), request(u"001"_s)).rows(db());
    for (const QVariantMap &u : units)
        EXPECT_NE(u.value(u"dwdm"_s).toString(), u"R2"_s);
}

TEST_F(AnnualViews, TheUnitListCountsTheReportingUnitsOfTheYearAtOrBelowEachUnit)
{
    struct Case {
        QString level;
        QStringList expected;   // "level name count"
    };
    // A unit counts itself only if it reports: 001001 has 2, itself and its branch, while 001 has
    // 3 from the units below it and adds nothing of its own. The top unit adds 002 and comes to 4.
    const QList<Case> cases = {
        {u"001"_s, {u"001 教育厅 3"_s, u"001001 第一中学 2"_s, u"001001001 第一中学分校 1"_s, u"001002 第二中学 1"_s}},
        {u"000"_s,
         {u"000 省直汇总 4"_s, u"001 教育厅 3"_s, u"001001 第一中学 2"_s, u"001001001 第一中学分校 1"_s, u"001002 第二中学 1"_s,
          u"002 卫生厅 1"_s}},
    };
    for (const Case &c : cases) {
        QStringList got;
        for (const QVariantMap &u : UnitListQuery(session.unitScopeOfVisibleUnits(), request(c.level)).rows(db()))
            got << u"%1 %2 %3"_s.arg(u.value(u"xx_1"_s).toString(), u.value(u"a1"_s).toString(), u.value(u"cnum"_s).toString());
        EXPECT_EQ(got, c.expected) << c.level.toStdString();
    }
}

TEST_F(AnnualViews, AnEquipmentListHoldsTheShownUnitsOwnRowsOfItsClass)
{
    struct Item {
        const char *unit, *level, *year, *cls, *number;
        double count, price;
    };
    // E1 and E2 are the rows to be found. Each of the others differs in one respect: E3 in its
    // class, E4 in its unit, which lies below 001001, and E0 in its year. The prices are chosen so
    // that a row let in by mistake changes the subtotal of 250.
    const Item items[] = {{"R1", "001001", "2015", "专用设备", "E1", 1, 200},  {"R1", "001001", "2015", "专用设备", "E2", 2, 50},
                          {"R1", "001001", "2015", "通用设备", "E3", 1, 9},    {"R3", "001001001", "2015", "专用设备", "E4", 1, 7},
                          {"R1", "001001", "2014", "专用设备", "E0", 1, 900}};
    // The class is Chinese text and has to be read as UTF-8; the other texts of an item are plain
    // ASCII, for which fromLatin1 is enough.
    for (const Item &i : items)
        assets::test::InsertRow(db(), u"n_apparatus"_s,
                  {{u"comid"_s, QString::fromLatin1(i.unit)}, {u"xx_1"_s, QString::fromLatin1(i.level)},
                   {u"sbnd"_s, QString::fromLatin1(i.year)}, {u"classifyno"_s, QString::fromUtf8(i.cls)},
                   {u"fixtureno"_s, QString::fromLatin1(i.number)}, {u"num"_s, i.count}, {u"price"_s, i.price},
                   {u"name"_s, u"设备"_s + QString::fromLatin1(i.number)}, {u"specify"_s, u"型号"_s},
                   {u"buydate"_s, u"2015-01-0"_s + QString::fromLatin1(i.number).right(1)}});
    const DetailList &special = *FindDetailList(u"special"_s);
    // Hides the fixture's brief() inside this test, because equipment rows have other columns:
    // here a subtotal has the unit's name in name and 小计 in specify.
    auto brief = [&](const QString &level) {
        QStringList out;
        for (const QVariantMap &r : DetailListQuery(session.unitScopeOfVisibleUnits(), request(level), special, u"省财政厅"_s).rows(db()))
            out << u"%1 %2 %3 %4"_s.arg(r.value(u"psmj"_s).toString(), r.value(u"name"_s).toString(), r.value(u"specify"_s).toString())
                       .arg(r.value(u"price"_s).toDouble());
        return out;
    };
    // The price is summed as it stands and not multiplied by the count: 200 + 50 gives 250,
    // although E2 has a count of 2. E4 stays out, so this list, unlike the land list, does not
    // reach into the units below.
    EXPECT_EQ(brief(u"001001"_s), (QStringList{u"20 第一中学 小计 250"_s, u"40 设备E1 型号 200"_s, u"40 设备E2 型号 50"_s}));
    const QList<QVariantMap> rows =
        DetailListQuery(session.unitScopeOfVisibleUnits(), request(u"001001"_s), special, u"省财政厅"_s).rows(db());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(u"fixtureno"_s).toString(), u"*"_s);
    // The counts are added up as well, 1 of E1 and 2 of E2, so this is a sum of num and not the
    // number of rows.
    EXPECT_DOUBLE_EQ(rows[0].value(u"num"_s).toDouble(), 3);
    // the top unit lists no equipment
    EXPECT_TRUE(brief(u"000"_s).isEmpty());

    // the other classes' lists only with 其他设备
    AnnualViewRequest r = request(u"001001"_s);
    // The tables of the page need the unit's code besides its level code, which was enough for the
    // single lists above.
    r.unitCode = u"R1"_s;
    EXPECT_FALSE(LoadAnnualTables(db(), session.unitScopeOfVisibleUnits(), r).lists.contains(u"general"_s));
    r.otherEquipment = true;
    const AnnualTablesView view = LoadAnnualTables(db(), session.unitScopeOfVisibleUnits(), r);
    ASSERT_TRUE(view.lists.contains(u"general"_s));
    // The view hands out the list as a query that is run here; its two rows are the subtotal and
    // E3, the one row of the other class.
    EXPECT_EQ(view.lists.value(u"general"_s).rows(db()).size(), 2);
}

// A balance-sheet and a fixed-asset row of 第一中学 sealed as the units seal them.
class SealCheck : public annualworkbench::test::AnnualViewsWorld {
protected:
    // The base class goes first, as it provides the database into which the two sealed rows are
    // inserted.
    void SetUp() override
    {
        annualworkbench::test::AnnualViewsWorld::SetUp();
        const SealMarkers markers = SealMarkers::fromSettings();
        // Groups 1, 2 and 4 are filled and group 3 is left out. Group 4 has figures so that a test
        // can change them and show that the seal does not cover them.
        QVariantMap balance{{u"comid"_s, u"R1"_s}, {u"sb_year"_s, u"2015"_s}, {u"dwname"_s, u"第一中学"_s},
                            {u"name_1"_s, u"流动资产"_s}, {u"arow_1"_s, 1},   {u"begins_1"_s, 1200.5}, {u"ends_1"_s, 1300.0},
                            {u"name_2"_s, u"银行存款"_s}, {u"arow_2"_s, 15},  {u"begins_2"_s, 10.0},   {u"ends_2"_s, 20.0},
                            {u"name_4"_s, u"资产总计"_s}, {u"arow_4"_s, 46},  {u"begins_4"_s, 5.0},    {u"ends_4"_s, 6.0}};
        // The seal is worked out before xa_sh enters the map, so it never covers itself. A field
        // added to the row after this line would not have been seen by RowSeal.
        balance.insert(u"xa_sh"_s, RowSeal(SealedTable::BalanceSheet, balance, u"第一中学"_s, markers));
        assets::test::InsertRow(db(), u"n_zcfzb"_s, balance);
        QVariantMap assets{{u"comid"_s, u"R1"_s},     {u"sb_year"_s, u"2015"_s}, {u"dwname"_s, u"第一中学"_s},
                           {u"name_1"_s, u"固定资产"_s}, {u"arow_1"_s, 2},        {u"total_1"_s, 880.25}};
        assets.insert(u"xa_sh"_s, RowSeal(SealedTable::FixedAssets, assets, u"第一中学"_s, markers));
        assets::test::InsertRow(db(), u"n_gdzcb"_s, assets);
    }
    CheckedSheets load() const { return LoadCheckedSheets(db(), session.unitScopeOfVisibleUnits(), u"2015"_s, u"R1"_s); }
};

TEST_F(SealCheck, ASheetRowIsShownOnlyWhileItsSealHolds)
{
    // The untouched rows have to load first; otherwise the refusals below could come from a badly
    // sealed fixture and not from the change under test.
    const CheckedSheets sheets = load();
    ASSERT_EQ(sheets.balance.size(), 1);
    ASSERT_EQ(sheets.assets.size(), 1);
    EXPECT_DOUBLE_EQ(sheets.balance[0].value(u"begins_1"_s).toDouble(), 1200.5);

    struct Case {
        QString table, change;
        bool holds;
        QString message;   // its first line
    };
    const QString first = u"一、请正确操作数据。您的数据库可能被非法操作过！"_s;
    const QString second = u"二、请正确操作数据。您的数据库可能被非法操作过！"_s;
    // A step of 0.01, from 1200.5 to 1200.51, is enough to break the seal, and so is a changed
    // line name. A seal that is empty or null counts as broken too, and the comparison minds upper
    // and lower case. The message's leading number tells the sheets apart, 一 for the balance sheet
    // and 二 for the fixed assets.
    const QList<Case> cases = {
        {u"n_zcfzb"_s, u"begins_4=begins_4+1, ends_4=0"_s, true, {}},   // group 4 is free
        {u"n_zcfzb"_s, u"begins_1=1200.51"_s, false, first},
        {u"n_zcfzb"_s, u"name_2='现金'"_s, false, first},
        {u"n_zcfzb"_s, u"xa_sh=''"_s, false, first},
        {u"n_zcfzb"_s, u"xa_sh=null"_s, false, first},
        {u"n_gdzcb"_s, u"total_1=880.3"_s, false, second},
        {u"n_gdzcb"_s, u"xa_sh=upper(xa_sh)"_s, false, second},
    };
    for (const Case &c : cases) {
        // Ends without a commit at the close of each pass, so every case starts from the rows as
        // SetUp sealed them; otherwise the first broken seal would make the later cases fail for
        // the wrong reason.
        db::Transaction tx(db());
        db().execute(u"update "_s + c.table + u" set "_s + c.change);
        try {
            // The outcome is told by the path taken: if the sheets load, the next line expects a
            // case that holds, and a Refusal goes to the handler, which expects the opposite.
            load();
            EXPECT_TRUE(c.holds) << c.change.toStdString();
        } catch (const Refusal &e) {
            EXPECT_FALSE(c.holds) << c.change.toStdString();
            // value() gives an empty text for a line that is not there, so a message that is too
            // short fails the comparisons instead of ending the test run.
            const QStringList lines = e.message().split(u'\n');
            EXPECT_EQ(lines.value(0), c.message);
            EXPECT_TRUE(lines.value(1).startsWith(u"请联系开发商  联系电话："_s));
            // the fixed-asset refusal names the row's unit
            EXPECT_EQ(lines.size(), c.table == u"n_gdzcb"_s ? 3 : 2);
            if (c.table == u"n_gdzcb"_s) {
                EXPECT_EQ(lines.value(2), u"第一中学"_s);
            }
        }
        // (rolled back)
    }
    // another unit's or year's rows are not the shown unit's sheet
    EXPECT_TRUE(LoadCheckedSheets(db(), session.unitScopeOfVisibleUnits(), u"2014"_s, u"R1"_s).balance.isEmpty());
}

TEST_F(AnnualViews, TheSheetsTakeTheYearsTemplateOrTheOldLayoutTables)
{
    EXPECT_EQ(SheetTemplatePath(u"2011"_s, u"zcfzb"_s), u"lsexcel/grd/2011zcfzb.grd"_s);
    // The year in the file's name need not be the one asked for: 2015 takes the template of 2012,
    // whereas 2011 has its own.
    EXPECT_EQ(SheetTemplatePath(u"2015"_s, u"gdzcb"_s), u"lsexcel/grd/2012gdzcb.grd"_s);
    const report::GridTemplate balance = BalanceSheetLayout(db(), u"2015"_s);
    // Column 0 counts too, so the last column is 16: four groups of four columns, each with name,
    // line number, opening and closing figure. Group 2, for instance, takes columns 5 to 8, with
    // labels in 5 and 6 and figures in 7 and 8.
    EXPECT_EQ(balance.columns, 17);
    EXPECT_EQ(balance.rows, 51);
    for (int c : {1, 2, 5, 6, 9, 10, 13, 14})
        EXPECT_TRUE(balance.isLabelCell(c, 10)) << c;
    for (int c : {3, 4, 7, 8, 11, 12})
        EXPECT_EQ(balance.background(c, 10), report::kValueCellColour) << c;
    // group 4 holds figures only in the three totals' lines
    EXPECT_TRUE(balance.isLabelCell(15, 10));
    EXPECT_FALSE(balance.isLabelCell(15, 48));
    EXPECT_EQ(balance.text(13, 48), u"资产总计"_s);
    // row 1 heads each column (the query list titles a picked cell by it)
    EXPECT_EQ(balance.text(3, 1), u"年初数"_s);
    EXPECT_EQ(balance.text(16, 1), u"期末数"_s);
    const report::GridTemplate assets = FixedAssetLayout(db(), u"2013"_s);
    EXPECT_EQ(assets.columns, 10);
    EXPECT_EQ(assets.background(3, 4), report::kValueCellColour);
    EXPECT_TRUE(assets.isLabelCell(4, 4));

    // The rows go in with the ids 2, 3 and 1, so the checks below can tell placement by id from
    // placement by order of insertion: the title with id 1 has to appear in grid row 1.
    db().execute(u"insert into by_fzb (id, c_1, c_2, c_3) values (2, '项目', '行次', '年初数')"_s);
    db().execute(u"insert into by_fzb (id, c_1, c_2) values (3, '流动资产', '1')"_s);
    db().execute(u"insert into by_fzb (id, c_1) values (1, '资产负债表')"_s);
    const report::GridTemplate old = BalanceSheetLayout(db(), u"2009"_s);
    EXPECT_EQ(old.text(1, 1), u"资产负债表"_s);
    EXPECT_EQ(old.text(3, 2), u"年初数"_s);
    EXPECT_EQ(old.text(1, 3), u"流动资产"_s);
    // Row 0 and column 0 are the grid's own headings, letters across and numbers down. Number 7
    // exists although the table holds three rows, so the grid does not end with the stored lines.
    EXPECT_EQ(old.text(1, 0), u"A"_s);
    EXPECT_EQ(old.text(0, 7), u"7"_s);
    EXPECT_TRUE(old.isLabelCell(1, 3));
    EXPECT_TRUE(old.isLabelCell(6, 3));
    // Column 4 holds figures further down, but row 2 is a heading line and stays a label over its
    // whole width; columns 3 and 8 of row 3 are figure cells.
    EXPECT_TRUE(old.isLabelCell(4, 2));
    EXPECT_FALSE(old.isLabelCell(3, 3));
    EXPECT_FALSE(old.isLabelCell(8, 3));
}

TEST_F(AnnualViews, TheStatusFiltersAreBoundConditions)
{
    EXPECT_TRUE(UnitStatusFilter(u"全部"_s).isEmpty());
    // Choice 4 covers two kinds of unit, so it becomes a fixed list of 1 and 2, where the other
    // choices compare with their own first character.
    EXPECT_EQ(UnitStatusFilter(u"4 省会市区及县"_s).text, u" and left(xx_9,1) in ('1','2')"_s);
    // Only the first character of the choice is used, here the quote itself. It travels as a
    // parameter, so the pattern '% never becomes part of the statement's text and cannot end a
    // literal there.
    const SqlCondition quoted = UnitStatusFilter(u"'1"_s, u"u.xx_9"_s);
    EXPECT_EQ(quoted.text, u" and u.xx_9 like ?"_s);
    EXPECT_EQ(quoted.params, QVariantList{u"'%"_s});
    EXPECT_TRUE(AssetStatusFilter(u"全部"_s, u"b."_s).isEmpty());
    // The second argument is a table prefix with its dot, put before the column, while
    // UnitStatusFilter takes the whole column name.
    const SqlCondition asset = AssetStatusFilter(u"2 市外"_s, u"b."_s);
    EXPECT_EQ(asset.text, u" and b.is_zrzc like ?"_s);
    EXPECT_EQ(asset.params, QVariantList{u"2%"_s});
}

// Every list runs on the engine over the small province, in every view mode.
TEST_F(AnnualViews, EveryListRunsInEveryViewMode)
{
    for (const QString &mode : {u"全部"_s, u"汇总"_s, u"明细"_s})
        for (const DetailList &l : DetailLists()) {
            // Both filters are switched on so that their conditions are parsed by the engine in
            // each list and mode; a column that a list's tables lack would throw here. The rows
            // themselves are not compared.
            AnnualViewRequest r = request(u"001"_s, mode);
            r.assetStatus = u"1"_s;
            r.unitStatus = u"1"_s;
            EXPECT_NO_THROW(DetailListQuery(session.unitScopeOfVisibleUnits(), r, l, u"省财政厅"_s).rows(db()))
                << l.key.toStdString() << " " << mode.toStdString();
        }
}

}  // namespace

