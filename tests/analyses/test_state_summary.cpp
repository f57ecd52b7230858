// The eleven-class detail lists and the summary by state on both engines, over the all-assets
// world (AllAssetsWorld.h) chosen from the own unit down.

#include <gtest/gtest.h>

#include "AllAssetsWorld.h"
#include "AnalysesQueryDb.h"
#include "ReportCards.h"
#include "analyses/logic/StateSummary.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/AssetKinds.h"
#include "core/data/Session.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;

// Every test starts with the unit choice already made: SetUp fills chosen by way of SelectUnits,
// and the lists and the summary are handed that run together with the operator's scope of visible
// units.
class StateSummary : public AnalysesQueryDb {
protected:
    void SetUp() override
    {
        AnalysesQueryDb::SetUp();
        SeedAllAssetsWorld(db());
        // All three vehicles share class11 '05', one piece and sign '0', and differ in classifyno
        // and price, so a difference in where they are listed comes from classifyno.
        const QString vehicle = u"insert into apparatus (dwbm,fixtureno,name,classifyno,class11,num,price,sign) values (?,?,?,?,'05',1,?,'0')"_s;
        db().execute(vehicle, {"U2", "V1", "轿车", "53101000", 200000});
        db().execute(vehicle, {"U2", "V2", "叉车", "05990000", 30000});   // no vehicle code: on no list
        db().execute(vehicle, {"U2", "V3", "客车", "04130100", 300000});
        assets::UnitSelection selection;
        selection.listUnit = u"U1"_s;
        // Has to follow the seeding. Starting at U1, the choice covers U1, U2 and U3, the units
        // whose cards the summary test adds up.
        assets::SelectUnits(db(), session, selection, chosen);
    }
};

TEST_F(StateSummary, EachClassListsItsAssetsInUse)
{
    QStringList listed;
    for (const ElevenClassTab &tab : ElevenClassTabs()) {
        QStringList codes;
        // The column holding the asset's code depends on the tab: 资产编号 where the tab names no
        // table, fixtureno for apparatus, code for the other tables.
        for (const QVariantMap &r : ElevenClassList(chosen, session.unitScopeOfVisibleUnits(), tab).rows(db()))
            codes << (tab.table.isEmpty() ? r.value(u"资产编号"_s) : r.value(tab.table == u"apparatus"_s ? u"fixtureno"_s : u"code"_s))
                         .toString();
        // A class without assets still adds its caption and colon, so the comparison also fixes
        // the order of the tabs, the empty ones and the order of codes within a tab.
        listed << tab.caption.trimmed() + u":"_s + codes.join(u","_s);
    }
    EXPECT_EQ(listed, (QStringList{u"土地类:E1"_s, u"房屋及构筑物:H1"_s, u"通用设备:"_s, u"专用设备:"_s, u"交通运输设备:V1,V3"_s,
                                   u"电气设备:"_s, u"电子产品通迅设备:A1,A2"_s, u"仪器仪表及量具类:A4"_s, u"文艺体育设备:"_s,
                                   u"图书文物及陈列品:"_s, u"家具及其他:C1,F1,T1"_s}));
}

TEST_F(StateSummary, TheClassListsHoldTheCardsOnTheBooksIdleOnesIncluded)
{
    // of each kind in U2 an idle card (…8), one lost at a stocktaking (…2), one not yet accepted (…4)
    const struct {
        const char *kind;
        const char *prefix;
        // Extra columns that steer equipment to its class: W needs the vehicle code besides
        // class11 '05' to reach 交通运输设备, while G gets to 电子产品通迅设备 with class11 '07'.
        QVariantMap extra;
    } kinds[] = {
        {"land", "L", {}},
        {"buildings", "H", {}},
        {"equipment", "W", {{u"class11"_s, u"05"_s}, {u"classifyno"_s, u"53101000"_s}}},
        {"equipment", "G", {{u"class11"_s, u"07"_s}}},
        {"furniture", "F", {}},
    };
    // Prefix and state form the code, "L" and "8" giving L8, so the fifteen new cards show their
    // state in the lists compared below.
    for (const auto &k : kinds)
        for (const char *state : {"8", "2", "4"})
            assets::test::InsertReportCard(db(), {.kind = QString::fromLatin1(k.kind),
                                                  .code = QString::fromLatin1(k.prefix) + QString::fromLatin1(state),
                                                  .unit = u"U2"_s, .count = 1, .value = 100, .state = QString::fromLatin1(state),
                                                  .extra = k.extra});
    QStringList listed;
    for (const ElevenClassTab &tab : ElevenClassTabs()) {
        QStringList codes;
        for (const QVariantMap &r : ElevenClassList(chosen, session.unitScopeOfVisibleUnits(), tab).rows(db()))
            codes << (tab.table.isEmpty() ? r.value(u"资产编号"_s) : r.value(tab.table == u"apparatus"_s ? u"fixtureno"_s : u"code"_s))
                         .toString();
        listed << tab.caption.trimmed() + u":"_s + codes.join(u","_s);
    }
    // Against the test above only L8, H8, W8, G8 and F8 are new; a code ending in 2 or 4 here
    // would mean a lost or unaccepted card had slipped in.
    EXPECT_EQ(listed, (QStringList{u"土地类:E1,L8"_s, u"房屋及构筑物:H1,H8"_s, u"通用设备:"_s, u"专用设备:"_s, u"交通运输设备:V1,V3,W8"_s,
                                   u"电气设备:"_s, u"电子产品通迅设备:A1,A2,G8"_s, u"仪器仪表及量具类:A4"_s, u"文艺体育设备:"_s,
                                   u"图书文物及陈列品:"_s, u"家具及其他:C1,F1,F8,T1"_s}));
}

TEST_F(StateSummary, TheSummaryAddsTheValuesOfEachStateAndCategory)
{
    // figures an earlier version left in the state rows are not read
    db().execute(u"update class_hzfx set sb_total=99 where xh=3"_s);
    // idle cards: a row of their own
    assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"I8"_s, .unit = u"U2"_s, .count = 1, .value = 700,
                                          .state = u"8"_s, .extra = {{u"class11"_s, u"07"_s}}});
    // Placed in U3 while I8 is in U2, so the idle row has to gather over units: 700 under sb_total
    // and 300 under jj_total.
    assets::test::InsertReportCard(db(), {.kind = u"furniture"_s, .code = u"J8"_s, .unit = u"U3"_s, .count = 1, .value = 300,
                                          .state = u"8"_s});
    ScratchRun run;
    RunStateSummary(db(), session, chosen, session.unitScopeOfVisibleUnits(), run);
    // Flattens each state row to "xh|classname|" and eight amounts in the order of the field list.
    // QString::number keeps six significant digits, so 900000 prints in full but an amount of
    // 1000000 would read 1e+06.
    const auto rowsOf = [this](const ScratchRun &summary) {
        QStringList rows;
        for (const QVariantMap &r : StateSummaryList(summary).rows(db())) {
            QStringList cells{r.value(u"xh"_s).toString(), r.value(u"classname"_s).toString()};
            for (const char *f : {"sb_total", "jj_total", "fw_total", "ts_total", "td_total", "sx_total", "ww_total", "bf_total"})
                cells << QString::number(r.value(QString::fromLatin1(f)).toDouble());
            rows << cells.join(u"|"_s);
        }
        return rows;
    };
    // The in-use 535800 includes 530000 for V1, V2 and V3: the forklift missing from the class
    // lists still counts here. Row 3 stays at zero despite the 99 written to class_hzfx.
    const QStringList all{u"0|在用|535800|2000|900000|0|80000|150|0|400"_s, u"1|已处置|9000|0|0|0|0|0|0|0"_s,
                          u"2|盘亏|0|0|0|3000|0|0|0|0"_s, u"3|盘盈|0|0|0|0|0|0|0|0"_s, u"4|未验收|0|0|0|0|0|0|5000|0"_s,
                          u"8|闲置|700|300|0|0|0|0|0|0"_s};
    EXPECT_EQ(rowsOf(run), all);
    // the rows account for every card of the units chosen: their sum is the value of all of them
    double rows = 0;
    // The eight columns of all six rows come to 1536350: 1518350 in use, 9000, 3000, 0, 5000 and
    // 1000 idle.
    for (const QVariantMap &r : StateSummaryList(run).rows(db()))
        for (const char *f : {"sb_total", "jj_total", "fw_total", "ts_total", "td_total", "sx_total", "ww_total", "bf_total"})
            rows += r.value(QString::fromLatin1(f)).toDouble();
    double cards = 0;
    for (const char *kind : {"equipment", "furniture", "buildings", "books", "land", "things", "relics", "clothing"}) {
        // Table, value and unit column differ by kind, so the query is built from the kind's own
        // description.
        const AssetKind &k = KindOf(QString::fromLatin1(kind));
        cards += db().scalar(u"select sum(%1) from %2 where %3 in ('U1','U2','U3')"_s.arg(k.value, k.table, k.unitColumn)).toDouble();
    }
    EXPECT_EQ(rows, cards);
    // A run that was never summarised has no rows, not six rows of zeros.
    EXPECT_TRUE(rowsOf(ScratchRun{}).isEmpty());
    // U3 alone in another window of the same operator: its own assets only, and the first
    // window's figures stay as they were
    assets::UnitSelection selection;
    selection.listUnit = u"U3"_s;
    // One run holds the unit choice and the other the figures, as chosen and run do for the first
    // window.
    ScratchRun otherChoice, other;
    assets::SelectUnits(db(), session, selection, otherChoice);
    RunStateSummary(db(), session, otherChoice, session.unitScopeOfVisibleUnits(), other);
    // The first row is state 0, in use: U3 holds the 900000 of buildings but none of the
    // equipment.
    EXPECT_EQ(StateSummaryList(other).rows(db()).first().value(u"fw_total"_s).toDouble(), 900000);
    EXPECT_EQ(StateSummaryList(other).rows(db()).first().value(u"sb_total"_s).toDouble(), 0);
    EXPECT_EQ(rowsOf(run), all);
    // a window's next run replaces its own
    RunStateSummary(db(), session, otherChoice, session.unitScopeOfVisibleUnits(), run);
    EXPECT_EQ(rowsOf(run), rowsOf(other));
    // Two runs of six state rows each; had the repeated run added to its rows instead of replacing
    // them, there would be 18.
    EXPECT_EQ(db().scalar(u"select count(*) from class_hzfx_tj"_s).toInt(), 12);
}

TEST_F(StateSummary, TheChildLinesOfAUnitAreCodeAndName)
{
    // Only the direct child is returned: U3 belongs to the choice made from U1 but is not among
    // its lines.
    EXPECT_EQ(ChildUnitLines(db(), session.unitScopeOfVisibleUnits(), u"U1"_s), QStringList{u"U2.第二中学"_s});
    EXPECT_TRUE(ChildUnitLines(db(), session.unitScopeOfVisibleUnits(), u"U3"_s).isEmpty());
}

}  // namespace

}  // namespace quorin::analyses::test
