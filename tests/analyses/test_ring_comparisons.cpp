// The ring comparisons on the small world of the class statistics: the holdings of two years
// side by side worked by hand, the increase/decrease of two years tied to those holdings, a class
// of one year alone, and what is refused before anything is written.

#include <gtest/gtest.h>

#include "../statistics/StatisticsWorld.h"
#include "AnalysesWorldDb.h"
#include "analyses/logic/RingComparisons.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::analyses::test {

namespace {

using statistics::UnitChoice;

// Checks two comparisons of a pair of years for unit U1 against figures worked by hand: what was
// held at each year's end, and what came and went within each year. A test fills a scratch run,
// then reads it back as list rows or as a printed page. The choice of units is kept in a scratch
// run apart from the result, so a new comparison leaves the choice as it was.
class RingComparisons : public AnalysesWorldDb {
protected:
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        statistics::test::SeedStatisticsWorld(db());
        // The returned session has to replace the old one before the units are saved, because the
        // saved choice and scope() both work from it.
        session = assets::test::SeedBarredUnitWorld(db(), session);
        SaveCheckedUnits(db(), session, {QStringLiteral("U1")}, chosen);
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        assets::test::ClearBarredUnitWorld(db());
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    // Counts the whole table, whichever run its rows belong to, so leftovers of another run show
    // too. The name is joined into the SQL as it stands and has to be a plain table name.
    int scratchRows(const char *table) const
    {
        return db().scalar(QStringLiteral("select count(*) from ") + QString::fromLatin1(table)).toInt();
    }

    UnitChoice selected() const { return UnitChoice::selected(chosen); }

    ScratchRun run;
    ScratchRun chosen;   // the window's choice of units
};

// Rounds to six decimals so that floating-point noise cannot fail a text comparison. A null value
// also reads as 0, so the text does not tell it from a real zero.
QString text(const QVariant &v)
{
    return NumberText(RoundTo(v.toDouble(), 6));
}

TEST_F(RingComparisons, TheHoldingsOfTwoYearsSideBySide)
{
    // In the figures expected below, the total row has no class code, so its text begins with a
    // space. Its quantities are 0 although the classes have some; only amounts are totalled:
    // 168700 - 179700 = -11000.
    RunRingHoldings(db(), session, scope(), selected(), QStringLiteral("2019"), QStringLiteral("2020"), run);
    // per class: quantity and amount on 2019-12-31, then on 2020-12-31 (worked by hand for the
    // eleven-class table), and the second amount less the first
    const QStringList expected{
        "01 1000 50000 1000 50000 0",    "02 120 110000 115 97000 -13000", "03 2 3500 4 5350 1850",
        "04 1 800 0 0 -800",             "05 1 2000 0 0 -2000",            "06 1 1500 1 1500 0",
        "07 0 0 0 0 0",                  "08 0 0 0 0 0",                   "09 0 0 0 0 0",
        "10 51 10000 136 12600 2600",    "11 13 1300 16 1650 350",         "其他 1 600 1 600 0",
        " 0 179700 0 168700 -11000"};
    QStringList lines;
    QStringList names;
    for (const QVariantMap &row : RingHoldingsList(run).rows(db())) {
        QStringList cells{row.value(QStringLiteral("classify")).toString()};
        for (const char *f : {"num", "total", "num_1", "total_1", "bd_total"})
            cells << text(row.value(QString::fromLatin1(f)));
        lines << cells.join(QLatin1Char(' '));
        names << row.value(QStringLiteral("name")).toString();
    }
    EXPECT_EQ(lines, expected);
    // Rows 0 to 10 are the eleven classes, 11 is the rest and 12 the total. For a missing row
    // value() gives an empty string, so a short list fails the comparison instead of ending the
    // program.
    EXPECT_EQ(names.value(11), statistics::OtherClassRowName());
    EXPECT_EQ(names.value(12), statistics::HoldingsTotalName());
    // the two year passes are gone with the transaction that paired them
    EXPECT_EQ(scratchRows("gz16tj"), 0);

    // the first year later than the second: the difference turns round
    RunRingHoldings(db(), session, scope(), selected(), QStringLiteral("2020"), QStringLiteral("2019"), run);
    // 179700 - 168700 = 11000: the difference is the second year given less the first, not the
    // later year less the earlier.
    EXPECT_EQ(RingHoldingsList(run).rows(db()).last().value(QStringLiteral("bd_total")).toDouble(), 11000.0);
}

TEST_F(RingComparisons, TheIncreaseAndDecreaseOfTwoYearsMeetTheHoldings)
{
    // The years go in newest first, so the plain fields hold 2020 and those ending in _1 hold
    // 2019.
    RunRingChanges(db(), session, scope(), UnitChoice::listed({QStringLiteral("U1")}), QStringLiteral("2020"),
                   QStringLiteral("2019"), run);
    const QList<QVariantMap> rows = RingChangesList(run).rows(db());
    // Has to end the test on a mismatch, because the loop uses the row number as the index into
    // two arrays of 13 figures.
    ASSERT_EQ(rows.size(), 13);
    // 2020 opens on the holdings of 2019-12-31 and closes on those of 2020-12-31; 2019 closes where
    // 2020 opens
    const double held2019[] = {50000, 110000, 3500, 800, 2000, 1500, 0, 0, 0, 10000, 1300, 600, 179700};
    const double held2020[] = {50000, 97000, 5350, 0, 0, 1500, 0, 0, 0, 12600, 1650, 600, 168700};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(rows.at(i).value(QStringLiteral("starttotal")).toDouble(), held2019[i]);
        EXPECT_DOUBLE_EQ(rows.at(i).value(QStringLiteral("endtotal")).toDouble(), held2020[i]);
        EXPECT_DOUBLE_EQ(rows.at(i).value(QStringLiteral("endtotal_1")).toDouble(), held2019[i]);
        const QVariantMap &r = rows.at(i);
        // Opening plus increase less decrease must give the closing amount, in the total row too:
        // there 179700 becomes 168700, so the decreases exceed the increases by 11000.
        EXPECT_NEAR(r.value(QStringLiteral("starttotal")).toDouble() + r.value(QStringLiteral("addtotal")).toDouble()
                        - r.value(QStringLiteral("subtotal")).toDouble(),
                    r.value(QStringLiteral("endtotal")).toDouble(), 0.005);
    }
    EXPECT_EQ(rows.last().value(QStringLiteral("name")).toString(), statistics::ChangesTotalName());
    EXPECT_EQ(rows.first().value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
    EXPECT_EQ(scratchRows("gz16zj"), 0);
}

TEST_F(RingComparisons, AClassOfOneYearAloneStandsBeforeTheTotal)
{
    // the equipment of no class was registered in 2019: the row "其他" is in the second year only
    db().execute(QStringLiteral("update apparatus set optiondate='2019-01-01' where fixtureno='E7'"));
    // This date lies between the two closing days, so E7's 600 is missing on 2019-12-31 and held
    // on 2020-12-31.
    db().execute(QStringLiteral("update apparatus set optiondate='2020-02-02' where fixtureno='E7'"));
    RunRingHoldings(db(), session, scope(), selected(), QStringLiteral("2019"), QStringLiteral("2020"), run);
    const QList<QVariantMap> rows = RingHoldingsList(run).rows(db());
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows.at(11).value(QStringLiteral("name")).toString(), statistics::OtherClassRowName());
    EXPECT_EQ(text(rows.at(11).value(QStringLiteral("total"))), QStringLiteral("0"));
    EXPECT_EQ(text(rows.at(11).value(QStringLiteral("total_1"))), QStringLiteral("600"));
    // The first year's total loses E7 alone: 179700 - 600 = 179100.
    EXPECT_EQ(text(rows.at(12).value(QStringLiteral("total"))), QStringLiteral("179100"));
}

TEST_F(RingComparisons, WhatIsRefusedBeforeAnythingIsWritten)
{
    // A successful run comes first, so that the refused calls have an id and 13 rows they could
    // spoil.
    RunRingHoldings(db(), session, scope(), selected(), QStringLiteral("2019"), QStringLiteral("2020"), run);
    const QString shown = run.id;
    // A true listed calls the increase/decrease run with an empty list of units, a false one the
    // holdings run. With an empty field the refusal's field is not compared.
    const struct {
        const char *first;
        const char *second;
        bool listed;
        const char16_t *message;
        const char *field;
    } cases[] = {
        {"08", "2020", false, u"环比年份有误：08（应为四位数的年份）", "start_years"},
        {"2019", "20x0", false, u"环比年份有误：20x0（应为四位数的年份）", "end_years"},
        {"2019", "2020", true, u"请先选择单位", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        try {
            if (c.listed)
                RunRingChanges(db(), session, scope(), UnitChoice::listed({}), QString::fromLatin1(c.first),
                               QString::fromLatin1(c.second), run);
            else
                RunRingHoldings(db(), session, scope(), selected(), QString::fromLatin1(c.first),
                                QString::fromLatin1(c.second), run);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), QString::fromUtf16(c.message));
            if (*c.field) {
                EXPECT_EQ(r.field(), QString::fromLatin1(c.field));
            }
        }
        EXPECT_EQ(run.id, shown);
        // A refused call must leave both result tables alone: gzhbjj stays empty and gzhbtj keeps
        // the 13 rows of the first run.
        EXPECT_EQ(scratchRows("gzhbjj"), 0);
        EXPECT_EQ(scratchRows("gzhbtj"), 13);
    }
}

TEST_F(RingComparisons, ThePagesPrintBothYears)
{
    RunRingHoldings(db(), session, scope(), selected(), QStringLiteral("2019"), QStringLiteral("2020"), run);
    QString page = RingHoldingsDocument(db(), run, QStringLiteral("U1"), QStringLiteral("2019"), QStringLiteral("2020"))
                       .toPlainText();
    for (const char16_t *part : {u"固定资产十一类环比统计表", u"单位：第一中学", u"2019年", u"2020年", u"数量(或面积)",
                                 u"同比增加额", u"179,700.00", u"168,700.00", u"-11,000.00", u"打印日期："})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << page.toStdString();

    // TearDown drops only the fixture's run, so the test drops this one itself at the end. The
    // page checks before that are non-fatal, so a wrong page does not keep it from being dropped.
    ScratchRun changes;
    RunRingChanges(db(), session, scope(), UnitChoice::listed({QStringLiteral("U1")}), QStringLiteral("2019"),
                   QStringLiteral("2020"), changes);
    page = RingChangesDocument(db(), changes, QStringLiteral("U1"), QStringLiteral("2019"), QStringLiteral("2020"))
               .toPlainText();
    for (const char16_t *part : {u"固定资产十一类增减环比表", u"2019年", u"2020年", u"期初金额", u"期末金额", u"179,700.00",
                                 u"168,700.00", u"审核："})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << page.toStdString();
    DropScratchRun(db(), changes);
}

}  // namespace

}  // namespace quorin::analyses::test
