// The land integrated query: the in-use plots of the chosen units meeting the typed criteria, or of
// a clicked unit with the units directly below it, with their count, area and amount.

#include <gtest/gtest.h>

#include "OtherDb.h"
#include "assets/common/logic/UnitSelection.h"
#include "assets/other/logic/LandQuery.h"
#include "core/data/Refusal.h"

namespace quorin::other::test {

using namespace Qt::StringLiterals;

namespace {

class LandQueryDb : public OtherDb {
protected:
    void SetUp() override
    {
        OtherDb::SetUp();
        db().execute(u"delete from lsh"_s);
        seedUnitLibrary();
        // U3 two levels below U1
        db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh) values ('U3','U3','U2','第三小学','1U2U3','2','2')"_s);
        storeCard(u"earth"_s, u"P1"_s, u"U1"_s,
                  {{"name", u"东校区"_s}, {"area", 100.0}, {"total", 1000.0}, {"earthcard", u"国用(2023)001"_s},
                   {"address", u"东路1号"_s}, {"optiondate", u"2023-01-10"_s}});
        // no area recorded
        storeCard(u"earth"_s, u"P2"_s, u"U1"_s, {{"name", u"O'Hara园"_s}, {"total", 500.0}, {"optiondate", u"2023-06-01"_s}});
        storeCard(u"earth"_s, u"P3"_s, u"U1"_s, {{"state", u"8"_s}, {"area", 10.0}});
        storeCard(u"earth"_s, u"P4"_s, u"U1"_s, {{"state", u"1"_s}, {"area", 10.0}});
        storeCard(u"earth"_s, u"P5"_s, u"U2"_s, {{"area", 50.0}, {"total", 200.0}, {"optiondate", u"2024-02-01"_s}});
        storeCard(u"earth"_s, u"P6"_s, u"U3"_s, {{"dwname", u"第三小学"_s}, {"area", 5.0}, {"total", 1.0}, {"optiondate", u"2024-03-01"_s}});
        assets::UnitSelection selection;
        selection.listUnit = u"U1"_s;
        assets::SelectUnits(db(), session, selection, chosen);
    }

    ScratchRun chosen;   // the window's choice of units
    LandCriteria withChoice(LandCriteria criteria) const
    {
        criteria.chosen = chosen;
        return criteria;
    }
    QStringList search(const LandCriteria &criteria)
    {
        const ListQuery list = LandSearchList(session, session.unitScopeOfVisibleUnits(), withChoice(criteria));
        QStringList codes;
        for (const QVariantMap &row : db().rows(list.sql, list.params))
            codes << row.value(u"code"_s).toString();
        return codes;
    }
};

LandCriteria landCriteria(std::initializer_list<std::pair<const char *, QString>> typed)
{
    LandCriteria c;
    for (const auto &[field, text] : typed) {
        const QByteArray f(field);
        if (f == "name")
            c.name = text;
        else if (f == "card")
            c.card = text;
        else if (f == "address")
            c.address = text;
        else if (f == "operator")
            c.areaOperator = text;
        else if (f == "area")
            c.area = text;
        else if (f == "from")
            c.fromDate = text;
        else if (f == "to")
            c.toDate = text;
    }
    return c;
}

}  // namespace

// Every criterion alone, by unit name (第一中学, 第三小学, 第二中学 in the engines' order) and number; only in-use plots (state '0') are listed.
TEST_F(LandQueryDb, EachCriterionNarrowsTheChosenUnitsPlots)
{
    const struct {
        const char *what;
        LandCriteria criteria;
        QStringList codes;
    } cases[] = {
        // nothing typed lists the plot of no area too
        {"nothing typed", landCriteria({}), {u"P1"_s, u"P2"_s, u"P6"_s, u"P5"_s}},
        {"area >= 0", landCriteria({{"area", u"0"_s}}), {u"P1"_s, u"P6"_s, u"P5"_s}},
        {"area > 60", landCriteria({{"operator", u">"_s}, {"area", u"60"_s}}), {u"P1"_s}},
        {"name with a quote", landCriteria({{"name", u"O'Hara"_s}}), {u"P2"_s}},
        {"certificate", landCriteria({{"card", u"(2023)"_s}}), {u"P1"_s}},
        {"address", landCriteria({{"address", u"东路"_s}}), {u"P1"_s}},
        // a range with one bound is open on the other side
        {"from only", landCriteria({{"from", u"2023-05-01"_s}}), {u"P2"_s, u"P6"_s, u"P5"_s}},
        {"to only", landCriteria({{"to", u"2023-06-01"_s}}), {u"P1"_s, u"P2"_s}},
        {"both bounds", landCriteria({{"from", u"2023-06-01"_s}, {"to", u"2024-02-01"_s}}), {u"P2"_s, u"P5"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(search(c.criteria), c.codes);
    }
}

TEST_F(LandQueryDb, TotalsCoverTheListedPlots)
{
    const LandTotals totals = LandSearchTotals(db(), session, session.unitScopeOfVisibleUnits(), withChoice(landCriteria({})));
    EXPECT_EQ(LandStatusText(totals), u"  合计记录数: 4  合计占地面积: 155.00  合计金额: 1701.00"_s);
}

TEST_F(LandQueryDb, ACriterionThatIsNoNumberOrNoDateIsRefused)
{
    for (const LandCriteria &bad : {landCriteria({{"area", u"1O0"_s}}), landCriteria({{"operator", u"like"_s}, {"area", u"1"_s}})}) {
        try {
            search(bad);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"查询表达式错误，请重试!"_s);
        }
    }
    EXPECT_THROW(search(landCriteria({{"from", u"2023-02-30"_s}})), Refusal);
}

// A clicked unit: its plots and those of the units directly below it, not further down.
TEST_F(LandQueryDb, AClickedUnitListsItsPlotsAndThoseOfTheUnitsDirectlyBelow)
{
    const ListQuery list = LandOfUnitList(session.unitScopeOfVisibleUnits(), u"U1"_s);
    QStringList codes;
    for (const QVariantMap &row : db().rows(list.sql, list.params))
        codes << row.value(u"code"_s).toString();
    EXPECT_EQ(codes, (QStringList{u"P1"_s, u"P2"_s, u"P5"_s}));
    EXPECT_EQ(LandStatusText(LandOfUnitTotals(db(), session.unitScopeOfVisibleUnits(), u"U1"_s)),
              u"  合计记录数: 3  合计占地面积: 150.00  合计金额: 1700.00"_s);
}

}  // namespace quorin::other::test
