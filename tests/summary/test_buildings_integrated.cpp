// The buildings' definition on the integrated frame: its own conditions (the department's first
// five characters, the certificate anywhere in its column, the number whole, the outdoor
// structures left out by classification) as a table of cases over one seeded database, the
// status text, a clicked unit's buildings held on the books, and the delete of a card within the
// visible units.

#include <gtest/gtest.h>

#include "IntegratedDb.h"
#include "ReportCards.h"
#include "core/data/Refusal.h"
#include "summary/logic/BuildingsIntegrated.h"

namespace quorin::summary::test {

using namespace Qt::StringLiterals;

namespace {

// Holds the five seeded buildings, two of U1, two of U2 and one of BU, and reads back the codes a
// set of criteria finds. The expected values in the tests are worked out from these rows.
class BuildingsIntegrated : public IntegratedDb {
protected:
    void SetUp() override
    {
        IntegratedDb::SetUp();
        // Captures nothing, so card() is reached as a static of the base. The Chinese texts come
        // as char16_t and the rest as Latin-1, and each card has the same date.
        const auto building = [](const char *unit, const char *code, const char16_t *name, const char *classifyno,
                                 double area, double total, const char16_t *office, const char *card, const char *state) {
            IntegratedDb::card(u"house"_s, QString::fromLatin1(unit),
                               {{"code", QString::fromLatin1(code)}, {"name", QString::fromUtf16(name)},
                                {"classifyno", QString::fromLatin1(classifyno)}, {"buildarea", area}, {"total", total},
                                {"office", QString::fromUtf16(office)}, {"housecard", QString::fromLatin1(card)},
                                {"optiondate", u"2020-01-01"_s}, {"state", QString::fromLatin1(state)}});
        };
        // H1's number is also the start of H10's, which lets the test tell a whole match from a
        // prefix.
        building("U1", "H1", u"教学楼", "025100", 1200.5, 3000000, u"00001办公室", "FC-001", "0");
        building("U1", "H2", u"旧宿舍", "028100", 300, 200000, u"00002财务处", "FC-002", "1");
        // An outdoor structure with no certificate and an area of 0: it adds a record and an
        // amount to the totals but nothing to the area.
        building("U2", "S1", u"围墙", "033100", 0, 50000, u"00001办公室", "", "0");
        building("U2", "H10", u"实验楼", "024203", 800, 1500000, u"00003教务处", "FC-010", "0");
        // BU's building shares its office and class number with H1, so a condition on either would
        // list it if the unit scope failed to hold it back.
        building("BU", "BAR1", u"禁区楼", "025100", 99, 99, u"00001办公室", "FC-BAR", "0");
    }
    // Keeps the order of the query, and the tests compare whole lists, so a changed sort order
    // fails them as much as a missing card does.
    QStringList codes(const IntegratedCriteria &c) const
    {
        QStringList found;
        for (const QVariantMap &row : IntegratedList(db(), session, session.unitScopeOfVisibleUnits(), BuildingsIntegratedDesign(), c).rows(db()))
            found << row.value(u"code"_s).toString();
        return found;
    }
};

}  // namespace

TEST_F(BuildingsIntegrated, ItsConditionsFilterTheChosenUnitsBuildingsOfEveryState)
{
    // texts is keyed by the name of the input field, such as office or Housecard. filter is a
    // ready SQL condition that goes into the criteria apart from the typed texts.
    struct Case {
        const char *name;
        QHash<QString, QString> texts;
        SqlCondition filter;
        QStringList expected;
    };
    // How the typed values pick their rows: "00001其他" is cut to 00001 and so meets "00001办公室";
    // "-01" is inside FC-010 but not FC-001 or FC-002; "0251" begins H1's 025100. The national
    // filter drops S1 (033100), the education filter the three cards whose class begins with 02.
    const QList<Case> cases = {
        {"none: every state, the barred unit left out", {}, {}, {u"H1"_s, u"H2"_s, u"H10"_s, u"S1"_s}},
        {"the department's first five characters", {{u"office"_s, u"00001其他"_s}}, {}, {u"H1"_s, u"S1"_s}},
        {"the certificate anywhere", {{u"Housecard"_s, u"-01"_s}}, {}, {u"H10"_s}},
        {"the number whole", {{u"code"_s, u"H1"_s}}, {}, {u"H1"_s}},
        {"the class begins", {{u"classifyno"_s, u"0251"_s}}, {}, {u"H1"_s}},
        {"outdoor structures left out (national)", {}, OutdoorStructuresLeftOut(BuildingClassification::National),
         {u"H1"_s, u"H2"_s, u"H10"_s}},
        {"outdoor structures left out (education)", {}, OutdoorStructuresLeftOut(BuildingClassification::Education),
         {u"S1"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The criteria start afresh for each case, so no text or filter is carried over from the
        // one before.
        IntegratedCriteria criteria = chosenCriteria();
        criteria.texts = c.texts;
        criteria.classFilter = c.filter;
        EXPECT_EQ(codes(criteria), c.expected);
    }
    // the totals and the status text of the buildings
    const IntegratedTotals totals =
        IntegratedTotalsOf(db(), session, session.unitScopeOfVisibleUnits(), BuildingsIntegratedDesign(), chosenCriteria());
    // Area 1200.5 + 300 + 0 + 800 = 2300.50, amount 3000000 + 200000 + 50000 + 1500000 =
    // 4750000.00. H2 counts although its state is 1, and BU's 99 is in neither sum.
    EXPECT_EQ(BuildingsStatusText(totals), u"  合计记录数: 4  合计建筑面积: 2300.50  合计金额: 4750000.00"_s);
    // a clicked unit: its buildings in use
    QStringList inUse;
    // UnitCards takes the unit directly and no criteria, so the condition passed last is what
    // drops H2, whose state is 1, and leaves H1.
    for (const QVariantMap &row :
         UnitCards(session.unitScopeOfVisibleUnits(), BuildingsIntegratedDesign(), u"U1"_s, BuildingsInUse()).rows(db()))
        inUse << row.value(u"code"_s).toString();
    EXPECT_EQ(inUse, QStringList{u"H1"_s});
}

TEST_F(BuildingsIntegrated, AClickedUnitListsItsBuildingsHeldOnTheBooksIdleOnesIncluded)
{
    // beside H1 in use and H2 disposed: an idle building, one lost at a stocktaking, one not yet accepted
    for (const auto &[code, state] : {std::pair{"H8", "8"}, std::pair{"H3", "2"}, std::pair{"H4", "4"}})
        assets::test::InsertReportCard(db(), {.kind = u"buildings"_s, .code = QString::fromLatin1(code), .count = 100,
                                              .value = 1000, .date = u"2020-01-01"_s, .state = QString::fromLatin1(state)});
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    QStringList held;
    for (const QVariantMap &row : UnitCards(scope, BuildingsIntegratedDesign(), u"U1"_s, BuildingsInUse()).rows(db()))
        held << row.value(u"code"_s).toString();
    // Of U1's five buildings the states 0 and 8 remain; 1, 2 and 4 are left out.
    EXPECT_EQ(held, (QStringList{u"H1"_s, u"H8"_s}));
    // The totals follow the same condition as the list: area 1200.5 + 100 = 1300.50, amount
    // 3000000 + 1000 = 3001000.00.
    EXPECT_EQ(BuildingsStatusText(UnitCardTotals(db(), scope, BuildingsIntegratedDesign(), u"U1"_s, BuildingsInUse())),
              u"  合计记录数: 2  合计建筑面积: 1300.50  合计金额: 3001000.00"_s);
}

TEST_F(BuildingsIntegrated, ACardIsDeletedOnlyWithinTheVisibleUnits)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // The card is read within the scope first; the question and the delete both work from the card
    // this returns.
    const SummaryBuildingCard card = SummaryBuildingCardOf(db(), scope, u"U2"_s, u"S1"_s);
    EXPECT_EQ(DeleteBuildingQuestion(card), u"要删除该记录（S1 围墙）吗？"_s);
    DeleteSummaryBuildingCard(db(), scope, card);
    EXPECT_EQ(count(u"house"_s, u"code='S1'"_s), 0);
    // Looking up a card that is gone throws a Refusal instead of returning an empty card, so a
    // caller needs no check for one. The barred unit's card, which does exist, gets the same
    // answer in the next line.
    EXPECT_THROW(SummaryBuildingCardOf(db(), scope, u"U2"_s, u"S1"_s), Refusal);
    EXPECT_THROW(SummaryBuildingCardOf(db(), scope, u"BU"_s, u"BAR1"_s), Refusal);
    EXPECT_EQ(count(u"house"_s, u"code='BAR1'"_s), 1);
}

}  // namespace quorin::summary::test
