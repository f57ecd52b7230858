// The property account's and the land query's paths in the barred-unit table: U1's and BU's plots
// and relics, BU directly below U1 and among the window's chosen units (a choice made
// before the bar), and every list, total and printed unit line of the two forms.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "OtherDb.h"
#include "assets/other/logic/LandQuery.h"
#include "assets/other/logic/OtherAccount.h"

namespace quorin::other::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// The totals of a path as texts, so that BU's amounts would show among them.
assets::test::ListedTexts totalsTexts(const QString &text)
{
    // Wraps the single text as a list of one, so totals and unit lines go through the same check
    // as card rows.
    return {text};
}

// All entries here only read, and each supplies a listing function, which the test body relies on
// when it calls c.list itself. The entries for totals and for the printed unit line return no card
// rows and end in false.
const std::vector<BarredUnitCase> &queryCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"其他资产财产账单位", [](const Database &db, const Session &session, const UnitScope &s) {
             // Names U1 as the unit and passes false for the chosen-units switch. The entries
             // below leave the unit empty and pass true with the stored choice, so both ways of
             // picking units are covered.
             return TextsOf(db, OtherAccountList(session, s, OtherAsset::Relic, {QStringLiteral("U1"), false}));
         }},
        {"其他资产财产账选定单位", [](const Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(db, OtherAccountList(session, s, OtherAsset::Land, {QString(), true, assets::test::BarredWorldChoice()}));
         }},
        {"其他资产财产账合计", [](const Database &db, const Session &session, const UnitScope &s) {
             return totalsTexts(OtherAccountStatusText(OtherAccountTotalsOf(db, session, s, OtherAsset::Relic, {QString(), true, assets::test::BarredWorldChoice()})));
         }, {}, false},
        {"其他资产财产账打印单位", [](const Database &db, const Session &session, const UnitScope &s) {
             return totalsTexts(OtherAccountUnitLine(db, session, s, OtherAsset::Land, {QString(), true, assets::test::BarredWorldChoice()}));
         }, {}, false},
        {"土地综合查询", [](const Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(db, LandSearchList(session, s, assets::test::WithBarredWorldChoice<LandCriteria>()));
         }},
        {"土地综合查询合计", [](const Database &db, const Session &session, const UnitScope &s) {
             return totalsTexts(LandStatusText(LandSearchTotals(db, session, s, assets::test::WithBarredWorldChoice<LandCriteria>())));
         }, {}, false},
        {"土地单位及下级", [](const Database &db, const Session &, const UnitScope &s) {
             // BU lies directly below U1, so asking for U1 with its lower units would reach BU's
             // plot if the scope did not hold it back.
             return TextsOf(db, LandOfUnitList(s, QStringLiteral("U1")));
         }},
        {"土地单位及下级合计", [](const Database &db, const Session &, const UnitScope &s) {
             return totalsTexts(LandStatusText(LandOfUnitTotals(db, s, QStringLiteral("U1"))));
         }, {}, false},
    };
    return cases;
}

}  // namespace

class BarredUnitOfOtherQueries : public OtherDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        OtherDb::SetUp();
        const Database &d = db();
        session = assets::test::SeedBarredUnitWorld(d, session);
        for (const QString &unit : {QStringLiteral("U1"), kBarredUnit}) {
            // BU's figures are far from U1's so that a sum including them stands out: the two
            // plots would give an area of 100 + 7777 = 7877 instead of 100, and the two relics a
            // quantity of 10 + 777 = 787 instead of 10.
            const bool barred = unit == kBarredUnit;
            const QString number = barred ? QStringLiteral("BAR01") : QStringLiteral("A01");
            const QVariantMap named{{"name", barred ? QStringLiteral("禁区") : QStringLiteral("样品")},
                                    {"dwname", barred ? QStringLiteral("禁区中学") : QStringLiteral("第一中学")}};
            QVariantMap land = named;
            land.insert(QStringLiteral("area"), barred ? 7777.0 : 100.0);
            land.insert(QStringLiteral("total"), barred ? 7777.0 : 100.0);
            storeCard(QStringLiteral("earth"), number, unit, land);
            QVariantMap relic = named;
            relic.insert(QStringLiteral("num"), barred ? 777 : 10);
            relic.insert(QStringLiteral("total"), barred ? 7777.0 : 300.0);
            storeCard(QStringLiteral("relic"), number, unit, relic);
        }
        // Needs the session returned by the seeding above, and must run before the test body,
        // whose cases refer to this choice through BarredWorldChoice and WithBarredWorldChoice.
        assets::test::ChooseBarredWorldUnits(d, session);
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfOtherQueries, NoPathListsOrCountsTheBarredUnitsRows)
{
    const BarredUnitCase &c = GetParam();
    // Taken before the deletion below, because it is the result to compare against. A sum does not
    // contain BU's amount as a text of its own, so looking for BU's texts alone would not reveal
    // it.
    assets::test::CheckBarredUnitCase(db(), session, c, {QStringLiteral("earth"), QStringLiteral("relic")});
    // what the path shows (totals and the printed unit too) is what it shows without BU's rows
    const assets::test::ListedTexts shown = c.list(db(), session, session.unitScopeOfVisibleUnits());
    // Removes rows by unit, so U1's cards stay and the second call has the same visible data to
    // work on.
    for (const char *table : {"earth", "relic"})
        db().execute(QStringLiteral("delete from %1 where dwbm=?").arg(QString::fromLatin1(table)), {kBarredUnit});
    // Equal results mean BU's rows had no part in the first one. Were BU's plot counted, the area
    // would fall from 7877 to 100 between the two calls and the comparison would fail.
    EXPECT_EQ(shown, c.list(db(), session, session.unitScopeOfVisibleUnits()));
}

INSTANTIATE_TEST_SUITE_P(Other, BarredUnitOfOtherQueries, ::testing::ValuesIn(queryCases()));

}  // namespace quorin::other::test
