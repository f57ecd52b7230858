// The all-assets views and queries on both engines: every card once in the views, the query
// panel's conditions (typed texts matched literally, bad input refused), the per-unit totals by
// unit code, one unit's assets and the unit library's totals.

#include <gtest/gtest.h>

#include "AllAssetsWorld.h"
#include "AnalysesQueryDb.h"
#include "ReportCards.h"
#include "analyses/logic/AllAssetsQueries.h"
#include "analyses/logic/AllAssetsViews.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"

namespace quorin::analyses::test {

namespace {

using namespace Qt::StringLiterals;

// The fixture seeds the all-assets world and saves a choice of units under U1 in chosen, which the
// cases read through codes() or directly. In that world U2 lies under U1 and U3 under U2, and the
// choice reaches both of these card holders.
class AllAssets : public AnalysesQueryDb {
protected:
    void SetUp() override
    {
        // The base goes first, since the seeding and the selection below work on its database and
        // session.
        AnalysesQueryDb::SetUp();
        SeedAllAssetsWorld(db());
        assets::UnitSelection selection;
        selection.listUnit = u"U1"_s;
        assets::SelectUnits(db(), session, selection, chosen);
    }
    QStringList codes(const AllAssetsConditions &c) const
    {
        // The codes stay in the order the query returns them, so a caller that compares the list
        // unsorted checks the query's order too.
        QStringList out;
        for (const QVariantMap &r : ChosenUnitsAssets(chosen, session.unitScopeOfVisibleUnits(), c).detail.rows(db()))
            out << r.value(u"资产编号"_s).toString();
        return out;
    }
};

TEST_F(AllAssets, TheUnionsListEveryCardOnce)
{
    // no view stays in the database to hold the card tables (PostgreSQL would refuse to drop one)
    EXPECT_FALSE(db().tableExists(u"vrk_allzc"_s));
    EXPECT_FALSE(db().tableExists(u"vrk_allzc2"_s));
    QStringList listed;
    // QString::number keeps six significant digits: 900000 is written in full, but a seeded value
    // of 1000000 would read 1e+06 and the expected text would have to match that.
    for (const QVariantMap &r : db().rows(u"select * from "_s + AllAssetsTable() + u" order by 资产类型, 资产编号"_s))
        listed << QStringList{r.value(u"资产类型"_s).toString(), r.value(u"资产编号"_s).toString(), r.value(u"单位名称"_s).toString(),
                              r.value(u"上级单位代码"_s).toString(), r.value(u"十一分类"_s).toString(),
                              QString::number(r.value(u"原值"_s).toDouble()), r.value(u"现状标志"_s).toString(),
                              r.value(u"现状"_s).toString()}
                      .join(u"|"_s);
    // The engines may collate the Chinese kinds differently, so both lists are sorted again by
    // QString's own order before they are compared.
    listed.sort();
    // Eleven cards, in any state: the lost B1, the disposed A3 and the unaccepted R1 stand beside
    // those in use, so the union itself filters nothing by state.
    QStringList expected{u"图书|B1|第二中学|U1|10|3000|2|盘亏"_s,       u"土地|E1|第三中学|U2|01|80000|0|在用"_s,
                         u"家具|F1|第二中学|U1|11|2000|0|在用"_s,       u"房屋|H1|第三中学|U2|02|900000|0|在用"_s,
                         u"文物及陈列品|R1|第三中学|U2|10|5000|4|未验收"_s, u"牲畜|T1|第二中学|U1|11|150|0|在用"_s,
                         u"被服|C1|第二中学|U1|11|400|0|在用"_s,        u"设备|A1|第二中学|U1|07|5000|0|在用"_s,
                         u"设备|A2|第二中学|U1|07|800|0|在用"_s,        u"设备|A3|第二中学|U1|05|9000|1|已处置"_s,
                         u"设备|A4|第三中学|U2|08|0|0|在用"_s};
    expected.sort();
    EXPECT_EQ(listed, expected);
    // The counts per kind must add up to the same eleven cards: four of equipment and one of each
    // of the other seven kinds. The serial number is numeric, so the query's order can be compared
    // directly.
    QStringList numbered;
    for (const QVariantMap &r : db().rows(u"select 序号, 资产类型, count(*) as n from "_s + AssetsByStateTable() +
                                                u" group by 序号, 资产类型 order by 序号"_s))
        numbered << r.value(u"序号"_s).toString() + r.value(u"资产类型"_s).toString() + r.value(u"n"_s).toString();
    EXPECT_EQ(numbered, (QStringList{u"1设备4"_s, u"2家具1"_s, u"3房屋1"_s, u"4图书1"_s, u"5土地1"_s, u"6牲畜1"_s,
                                     u"7文物及陈列品1"_s, u"8被服1"_s}));
}

TEST_F(AllAssets, ThePanelsConditionsSelectTheAssetsInUse)
{
    struct Case {
        const char *what;
        AllAssetsConditions conditions;
        QStringList expected;
    };
    AllAssetsConditions none;
    AllAssetsConditions categories;
    categories.categoriesOn = true;
    categories.categories = {u"家具"_s, u"土地"_s};
    // A category condition that is on with nothing checked selects no asset, unlike the empty
    // exclusion below, which leaves out nothing.
    AllAssetsConditions noCategory;
    noCategory.categoriesOn = true;
    // Taken as a wildcard, the percent sign would match all eight assets in use; taken literally
    // it finds A2 alone.
    AllAssetsConditions percent;
    percent.namesOn = true;
    percent.names = {u"%"_s};
    // The typed names are ORed: the underscore finds F1 and the quoted name finds A4, which also
    // shows that a quote does not break the statement.
    AllAssetsConditions underscore;
    underscore.namesOn = true;
    underscore.names = {u"_"_s, u"O'Neil"_s};
    // An asset that matches either text is left out, so A1 and A4 drop from the eight and six
    // remain.
    AllAssetsConditions excluded;
    excluded.excludedOn = true;
    excluded.excluded = {u"计算"_s, u"'"_s};
    AllAssetsConditions emptyExclusion;
    emptyExclusion.excludedOn = true;
    // Conditions of different sorts are ANDed: A4 has a listed code but a value of 0, so only A1
    // with 5000 passes both.
    AllAssetsConditions nonZero;
    nonZero.valueOn = true;
    nonZero.valueOperator = u"<>"_s;
    nonZero.value = u"0"_s;
    nonZero.codesOn = true;
    nonZero.codes = {u"0701"_s, u"0801"_s};
    AllAssetsConditions dates;
    dates.datesOn = true;
    dates.start = u"2019-01-01"_s;
    dates.end = u"2019-12-31"_s;
    const QList<Case> cases{
        // in use only, by unit code, registration date and name
        {"none", none, {u"F1"_s, u"C1"_s, u"T1"_s, u"A1"_s, u"A2"_s, u"E1"_s, u"H1"_s, u"A4"_s}},
        {"categories", categories, {u"F1"_s, u"E1"_s}},
        {"no category checked", noCategory, {}},
        {"a percent sign", percent, {u"A2"_s}},
        {"an underscore or a quote", underscore, {u"F1"_s, u"A4"_s}},
        {"excluded", excluded, {u"F1"_s, u"C1"_s, u"T1"_s, u"A2"_s, u"E1"_s, u"H1"_s}},
        {"an empty exclusion", emptyExclusion, {u"F1"_s, u"C1"_s, u"T1"_s, u"A1"_s, u"A2"_s, u"E1"_s, u"H1"_s, u"A4"_s}},
        {"not zero and codes", nonZero, {u"A1"_s}},
        {"dates", dates, {u"C1"_s, u"T1"_s, u"A1"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(c.conditions), c.expected) << c.what;
}

TEST_F(AllAssets, TheAssetsListedAreThoseHeldOnTheBooksIdleOnesIncluded)
{
    // beside the lost book B1 and the relic R1 not yet accepted: idle equipment and relics, and
    // equipment lost and not yet accepted
    for (const auto &[kind, code, state] : {std::tuple{"equipment", "A8", "8"}, std::tuple{"relics", "R8", "8"},
                                            std::tuple{"equipment", "A6", "2"}, std::tuple{"equipment", "A7", "4"}})
        assets::test::InsertReportCard(db(), {.kind = QString::fromLatin1(kind), .code = QString::fromLatin1(code), .unit = u"U2"_s,
                                              .count = 1, .value = 100, .state = QString::fromLatin1(state)});
    // Default conditions give the eight assets in use plus A8 and R8. A6 and A7 stay out because
    // of their states 2 and 4. Only membership matters here, hence the sort.
    QStringList listed = codes({});
    listed.sort();
    EXPECT_EQ(listed, (QStringList{u"A1"_s, u"A2"_s, u"A4"_s, u"A8"_s, u"C1"_s, u"E1"_s, u"F1"_s, u"H1"_s, u"R8"_s, u"T1"_s}));
}

TEST_F(AllAssets, ABadValueOperatorOrDateIsRefused)
{
    // One object is changed step by step. The value becomes a good number before the operator
    // turns bad, so the second refusal is not owed to the value. The refusal comes while the
    // condition is being built, before any query runs.
    AllAssetsConditions c;
    c.valueOn = true;
    c.value = u"1e3x"_s;
    EXPECT_THROW(AllAssetsCondition(c), Refusal);
    c.value = u"100"_s;
    c.valueOperator = u"; delete"_s;
    EXPECT_THROW(AllAssetsCondition(c), Refusal);
    c.valueOn = false;
    c.datesOn = true;
    c.start = u"2019/13/01"_s;
    c.end = u"2019-12-31"_s;
    EXPECT_THROW(AllAssetsCondition(c), Refusal);
}

TEST_F(AllAssets, TheTotalsAreByUnitCodeAndTheUnitListsGiveOneUnit)
{
    // two units of one name stay apart
    db().execute(u"update hzfmb set a1='第二中学' where dwdm='U3'"_s);
    // Grouped by name, the two units would merge into one row of 988350; grouped by code they keep
    // 8350 (2000 + 400 + 150 + 5000 + 800) and 980000 (80000 + 900000 + 0).
    QStringList totals;
    for (const QVariantMap &r : ChosenUnitsAssets(chosen, session.unitScopeOfVisibleUnits(), {}).summary.rows(db()))
        totals << r.value(u"单位代码"_s).toString() + u"|"_s + r.value(u"单位名称"_s).toString() + u"|"_s +
                      QString::number(r.value(u"column1"_s).toDouble()) + u"|"_s + QString::number(r.value(u"column2"_s).toDouble());
    EXPECT_EQ(totals, (QStringList{u"U2|第二中学|33|8350"_s, u"U3|第二中学|1301|980000"_s}));

    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // every state of the one unit
    EXPECT_EQ(UnitAssets(scope, u"U2"_s).rows(db()).size(), 7);
    // Only the direct child U2 is listed, for U3 hangs under U2. Its total of 20350 also counts
    // the disposed A3 (9000) and the lost B1 (3000), unlike the 8350 of the summary above.
    const QList<QVariantMap> children = ChildUnitTotals(scope, u"U1"_s).rows(db());
    // ASSERT stops the test here, because first() must not be called on an empty list.
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.first().value(u"column2"_s).toDouble(), 5000 + 800 + 9000 + 2000 + 3000 + 400 + 150);

    // The library total is read from the unit's own row: the answer is the stored 100, not the
    // 980000 its cards add up to.
    db().execute(u"update hzfmb set alltotal=100 where dwdm='U3'"_s);
    const QList<QVariantMap> unitAlone = UnitLibraryTotals(scope, u"U3"_s).rows(db());
    ASSERT_EQ(unitAlone.size(), 1);
    EXPECT_EQ(unitAlone.first().value(u"alltotal"_s).toDouble(), 100);
    EXPECT_EQ(UnitLibraryTotals(scope, u"U1"_s).rows(db()).size(), 2);
}

}  // namespace

}  // namespace quorin::analyses::test
