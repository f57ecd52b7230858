// The holding rules over consecutive periods at once (Rules::movementsEach) against the terms of
// each period on their own, on the small world of StatisticsWorld.h with a building disposed of
// long ago whose number a building in use carries again (so its disposal and the changes of that
// number belong to two cards), units outside the count (the barred unit, U9 when not chosen) and,
// for the terms, rows of odd days (a change stamped with a time of day, a card of no registration
// day) that the identity between holdings and movements does not cover.

#include <gtest/gtest.h>

#include "StatisticsWorld.h"
#include "TransferDb.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/HoldingRules.h"
#include "statistics/logic/SixClassTables.h"

namespace quorin::statistics::test {

namespace {

using namespace Qt::StringLiterals;

QString text(const Figures &f)
{
    return NumberText(RoundTo(f.quantity, 6)) + u" / "_s + NumberText(RoundTo(f.amount, 6));
}

QStringList texts(const QList<Figures> &figures)
{
    QStringList out;
    for (int i = 0; i < figures.size(); ++i)
        out << u"@%1 %2"_s.arg(i).arg(text(figures.at(i)));
    return out;
}

class HoldingPeriods : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        using assets::test::InsertReportCard;
        using assets::test::InsertRow;
        // H1's number before it: a building disposed of in 2012, its disposal row and H1's changes
        // tied to both cards
        InsertReportCard(db(), {.kind = u"buildings"_s, .code = u"H1"_s, .count = 60, .value = 40000,
                                .date = u"2008-01-01"_s, .state = u"1"_s});
        InsertRow(db(), u"houselose"_s, {{"code", "H1"}, {"dwbm", "U1"}, {"buildarea", 60}, {"total", 40000},
                                         {"optiondate", "2012-05-05"}});
        db().execute(u"update apparatus set class6='02' where class11='03'"_s);
        db().execute(u"update apparatus set class6='04' where class11='04'"_s);
        db().execute(u"update accessory set class6='02'"_s);
        db().execute(u"update fitment set dj=100"_s);
        // intangible assets as their disposal leaves them: its code in sign, the value lowered by
        // the amount of its row
        const auto intangible = [this](const char *code, double value, const char *registered, const char *sign) {
            InsertReportCard(db(), {.kind = u"intangibles"_s, .code = QString::fromLatin1(code), .value = value,
                                    .date = QString::fromLatin1(registered), .state = QString::fromLatin1(sign)});
        };
        intangible("I1", 1000, "2019-05-01", "0");
        intangible("I2", 1800, "2020-02-10", "2");
        InsertRow(db(), u"wxbs"_s, {{"code", "I2"}, {"dwbm", "U1"}, {"total", 1200}, {"optiondate", "2020-08-20"}, {"sign", "2"}});
        intangible("I3", 0, "2018-03-03", "4");
        InsertRow(db(), u"wxbs"_s, {{"code", "I3"}, {"dwbm", "U1"}, {"total", 500}, {"optiondate", "2021-01-15"}, {"sign", "4"}});
        SaveCheckedUnits(db(), session, {u"U1"_s, u"U2"_s, u"BU"_s}, chosen);
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }

    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    UnitChoice selected() const { return UnitChoice::selected(chosen); }
    ScratchRun chosen;   // the window's choice of units

    // Rows whose days the terms of no period take whole: a change stamped with a time of day (past
    // the end of June, before July), equipment of no registration day that was disposed of.
    void addOddDays()
    {
        using assets::test::InsertRow;
        InsertRow(db(), u"bdk"_s, {{"type", "设备"}, {"classify", "调整"}, {"code", "E2"}, {"dwbm", "U1"},
                                   {"sj", "2020-06-30 10:00:00"}, {"total", 70}, {"sign", "0"}});
        InsertRow(db(), u"apparatus"_s, {{"fixtureno", "E40"}, {"dwbm", "U1"}, {"class11", "03"}, {"class6", "02"},
                                         {"num", 1}, {"price", 900}, {"sign", "1"}});
        InsertRow(db(), u"fixlose"_s, {{"fixtureno", "E40"}, {"dwbm", "U1"}, {"num", 1}, {"price", 900},
                                       {"optiondate", "2020-09-09"}});
    }
};

// The rows of the eleven classes with "other", the six classes with theirs, and rows of one source
// each with the parameters a table may give (cards counted, every price, a national code, a
// condition on the card), so that a kind's entries differ in more than their class.
QList<QList<SourceOf>> elevenClassRows()
{
    QList<QList<SourceOf>> rows;
    for (int c = 1; c <= 11; ++c)
        rows << ElevenClassSources(c);
    return rows << ElevenClassOtherSources();
}

QList<QList<SourceOf>> sixClassRows()
{
    QList<QList<SourceOf>> rows;
    for (int c = 1; c <= 6; ++c)
        rows << SixClassSources(c);
    return rows << SixClassOtherSources();
}

QList<QList<SourceOf>> parameterRows()
{
    ClassFilter counted{u"class11"_s, {u"03"_s}};
    counted.countsCards = true;
    ClassFilter everyPrice{u"class11"_s, {u"03"_s, u"04"_s}};
    everyPrice.withoutThreshold = true;
    ClassFilter prefixed;
    prefixed.codePrefix = u"3"_s;
    ClassFilter large;
    large.condition = u"{a}.buildarea>=?"_s;
    large.conditionParams = {50};
    ClassFilter countedBuildings;
    countedBuildings.countsCards = true;
    return {{{u"intangibles"_s, countedBuildings}},
            {{u"intangibles"_s, {}}},
            {{u"equipment"_s, counted}, {u"accessories"_s, counted}},
            {{u"equipment"_s, everyPrice}},
            {{u"equipment"_s, prefixed}},
            {{u"buildings"_s, large}, {u"expansions"_s, {}}},
            {{u"buildings"_s, countedBuildings}},
            {{u"books"_s, {}}, {u"relics"_s, {}}, {u"land"_s, {}}, {u"clothing"_s, {}}, {u"things"_s, {}}}};
}

QStringList monthsOf(int year, int first, int last)
{
    QStringList starts;
    for (int m = first; m <= last; ++m)
        starts << QDate(year, m, 1).toString(Qt::ISODate);
    return starts;
}

TEST_F(HoldingPeriods, EveryPeriodMovesAsItsOwnTermsOfThatPeriod)
{
    addOddDays();
    struct Case {
        const char *name;
        QList<QList<SourceOf>> rows;
        UnitChoice units;
        bool furnitureThreshold;
        QStringList starts;
        QString end;
    };
    const QList<Case> cases{
        {"eleven classes by month", elevenClassRows(), selected(), false, monthsOf(2020, 1, 12), u"2020-12-31"_s},
        {"six classes by quarter over two years", sixClassRows(), UnitChoice::everyWithUnstamped(), true,
         {u"2020-01-01"_s, u"2020-04-01"_s, u"2020-07-01"_s, u"2020-10-01"_s, u"2021-01-01"_s, u"2021-04-01"_s,
          u"2021-07-01"_s, u"2021-10-01"_s},
         u"2021-12-31"_s},
        {"one year of every unit", elevenClassRows(), UnitChoice::every(), false, {u"2020-01-01"_s}, u"2020-12-31"_s},
        {"the parameters of a table, by half years", parameterRows(), UnitChoice::listed({u"U1"_s, u"U9"_s}), true,
         {u"2020-01-01"_s, u"2020-07-01"_s}, u"2021-03-15"_s},
        {"one day", sixClassRows(), selected(), true, {u"2020-06-30"_s}, u"2020-06-30"_s},
        {"a last period that ends before it starts", elevenClassRows(), selected(), false,
         {u"2020-01-01"_s, u"2020-07-01"_s}, u"2020-06-01"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Rules rules(db(), session, scope(), c.units);
        rules.setFurnitureThreshold(c.furnitureThreshold);
        const Movements m = rules.movementsEach(c.rows, c.starts, c.end);
        ASSERT_EQ(m.additions.size(), c.starts.size());
        EXPECT_EQ(texts(m.opening), texts(rules.heldAtStartEach(c.rows, c.starts.first())));
        for (int p = 0; p < c.starts.size(); ++p) {
            SCOPED_TRACE(c.starts.at(p).toStdString());
            const QString end = p + 1 < c.starts.size() ? DayBefore(c.starts.at(p + 1)) : c.end;
            EXPECT_EQ(texts(m.additions.at(p)), texts(rules.additionsEach(c.rows, c.starts.at(p), end)));
            EXPECT_EQ(texts(m.reductions.at(p)), texts(rules.reductionsEach(c.rows, c.starts.at(p), end)));
        }
    }
}

// Every period's closing, from the opening and the movements, is the holding at its last day.
TEST_F(HoldingPeriods, EachClosingIsTheHoldingAtThePeriodsEnd)
{
    const QStringList quarters{u"2020-01-01"_s, u"2020-04-01"_s, u"2020-07-01"_s, u"2020-10-01"_s, u"2021-01-01"_s};
    for (const auto &[rows, starts, end] : {std::tuple{elevenClassRows(), monthsOf(2020, 1, 12), u"2020-12-31"_s},
                                            std::tuple{sixClassRows(), quarters, u"2021-03-31"_s},
                                            std::tuple{parameterRows(), quarters, u"2021-02-10"_s}}) {
        Rules rules(db(), session, scope(), selected());
        const Movements m = rules.movementsEach(rows, starts, end);
        for (int p = 0; p < starts.size(); ++p) {
            SCOPED_TRACE(starts.at(p).toStdString());
            EXPECT_EQ(texts(m.closing(p)), texts(rules.heldAtEach(rows, p + 1 < starts.size() ? DayBefore(starts.at(p + 1)) : end)));
        }
    }
}

// Every unit apart in one reading holds what a choice of that unit alone holds: rows split by a
// class column (eleven and six classes), rows whose disposals and changes carry several distinct
// card tests (the parameters of a table), on dates around the world's disposals and changes. A
// unit outside the count (barred, or holding nothing) is missing.
TEST_F(HoldingPeriods, EachUnitApartHoldsWhatThatUnitAloneHolds)
{
    addOddDays();
    const QStringList units{u"U1"_s, u"U2"_s, u"U3"_s, u"U9"_s, u"BU"_s};
    const QList<std::pair<const char *, QList<QList<SourceOf>>>> tables{
        {"eleven classes", elevenClassRows()}, {"six classes", sixClassRows()}, {"the parameters of a table", parameterRows()}};
    for (const auto &table : tables) {
        SCOPED_TRACE(table.first);
        for (bool threshold : {false, true})
            for (const char *date : {"2019-12-31", "2020-06-30", "2020-12-31", "2021-03-15"}) {
                SCOPED_TRACE(date);
                Rules together(db(), session, scope(), UnitChoice::listed(units));
                together.setFurnitureThreshold(threshold);
                const QHash<QString, QList<Figures>> byUnit = together.heldAtEachByUnit(table.second, QString::fromLatin1(date));
                EXPECT_FALSE(byUnit.contains(u"BU"_s));
                for (const QString &unit : units) {
                    SCOPED_TRACE(unit.toStdString());
                    Rules alone(db(), session, scope(), UnitChoice::listed({unit}));
                    alone.setFurnitureThreshold(threshold);
                    const QList<Figures> expected = alone.heldAtEach(table.second, QString::fromLatin1(date));
                    EXPECT_EQ(texts(byUnit.value(unit, QList<Figures>(table.second.size()))), texts(expected));
                }
            }
    }
}

// An intangible asset is held from its registration until its disposal at the value it had then:
// the value left on it and the amount its disposal took off. I2 (3000, registered 2020-02-10,
// 1200 taken off on 2020-08-20), I1 (1000) and I3 (500, all taken off on 2021-01-15).
TEST_F(HoldingPeriods, AnIntangibleAssetIsHeldAtItsValueUntilItsDisposal)
{
    ClassFilter cards;
    cards.countsCards = true;
    const QList<QList<SourceOf>> rows{{{u"intangibles"_s, cards}}};
    Rules rules(db(), session, scope(), UnitChoice::listed({u"U1"_s}));
    const struct {
        const char *day;
        const char *held;
    } days[] = {{"2020-02-09", "2 / 1500"}, {"2020-02-10", "3 / 4500"}, {"2020-08-19", "3 / 4500"},
                {"2020-08-20", "2 / 1500"}, {"2021-01-14", "2 / 1500"}, {"2021-01-15", "1 / 1000"}};
    for (const auto &d : days)
        EXPECT_EQ(text(rules.heldAt(rows.first(), QString::fromLatin1(d.day))), QString::fromLatin1(d.held)) << d.day;
    EXPECT_EQ(texts(rules.additionsEach(rows, u"2020-01-01"_s, u"2020-12-31"_s)), QStringList{u"@0 1 / 3000"_s});
    EXPECT_EQ(texts(rules.reductionsEach(rows, u"2020-01-01"_s, u"2020-12-31"_s)), QStringList{u"@0 1 / 3000"_s});
    EXPECT_EQ(texts(rules.reductionsEach(rows, u"2021-01-01"_s, u"2021-12-31"_s)), QStringList{u"@0 1 / 500"_s});
}

TEST_F(HoldingPeriods, StartsOutOfOrderAreRefused)
{
    const Rules rules(db(), session, scope(), selected());
    EXPECT_THROW(rules.movementsEach(elevenClassRows(), {u"2020-02-01"_s, u"2020-01-01"_s}, u"2020-12-31"_s),
                 std::invalid_argument);
    EXPECT_THROW(rules.movementsEach(elevenClassRows(), {}, u"2020-12-31"_s), std::invalid_argument);
}

}  // namespace

}  // namespace quorin::statistics::test
