// The sixteen-class and new-standard six-class tables on the small world of the class statistics
// (StatisticsWorld.h), its equipment given national class codes: golden tables of U1 worked by
// hand, the identities between the holdings and the period tables, the units counted.

#include <gtest/gtest.h>

#include "../statistics/StatisticsWorld.h"
#include "AnalysesDb.h"
#include "analyses/logic/SixteenClassTables.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::analyses::test {

namespace {

using statistics::UnitChoice;

QString sixteenText(double v)
{
    return NumberText(RoundTo(v, 6));
}

const QStringList kFigures{QStringLiteral("startnum"), QStringLiteral("starttotal"), QStringLiteral("addnum"),
                           QStringLiteral("addtotal"), QStringLiteral("subnum"),   QStringLiteral("subtotal"),
                           QStringLiteral("endnum"),   QStringLiteral("endtotal")};

class SixteenClassTables : public AnalysesDb {
protected:
    void SetUp() override
    {
        AnalysesDb::SetUp();
        statistics::test::SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        // instruments (03), electronics (05), mechanical (04), tools (12); E7 and the other units' none
        for (const auto &[cards, code] : {std::pair{"'E1','E4'", "03010101"}, std::pair{"'E2','E6'", "05010101"},
                                          std::pair{"'E3','E10'", "04010101"}, std::pair{"'E11'", "12010101"}})
            db().execute(QStringLiteral("update apparatus set classifyno=? where fixtureno in (%1)").arg(QString::fromLatin1(cards)),
                         {QString::fromLatin1(code)});
        db().execute(QStringLiteral("update accessory set classifyno='03010101'"));
        db().execute(QStringLiteral("update fitment set dj=100"));
        select({QStringLiteral("U1")});
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        assets::test::ClearBarredUnitWorld(db());
    }
    // The window's choice of units.
    void select(const QStringList &units) { SaveCheckedUnits(db(), session, units, chosen); }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    UnitChoice selected() const { return UnitChoice::selected(chosen); }
    ScratchRun chosen;

    // "classify quantity amount" per row of the holdings.
    QStringList holdings(const char *date)
    {
        total = RunSixteenClassTable(db(), session, scope(), selected(), QString::fromLatin1(date), run);
        QStringList lines;
        for (const QVariantMap &row : statistics::HoldingsList(run).rows(db()))
            lines << row.value(QStringLiteral("classify")).toString() + QLatin1Char(' ')
                    + sixteenText(row.value(QStringLiteral("price")).toDouble()) + QLatin1Char(' ')
                    + sixteenText(row.value(QStringLiteral("total")).toDouble());
        return lines;
    }
    QList<QStringList> changes(const std::function<void(ScratchRun &)> &generate)
    {
        generate(run);
        QList<QStringList> rows;
        for (const QVariantMap &row : statistics::ChangesList(run).rows(db())) {
            QStringList cells;
            for (const QString &f : kFigures)
                cells << (row.value(f).isNull() ? QStringLiteral("null") : sixteenText(row.value(f).toDouble()));
            rows << cells;
        }
        return rows;
    }
    QList<QStringList> sixteen(const char *start, const char *end)
    {
        return changes([&](ScratchRun &r) {
            RunSixteenClassChanges(db(), session, scope(), selected(), QString::fromLatin1(start),
                                   QString::fromLatin1(end), r);
        });
    }
    QList<QStringList> newSix(const QStringList &units, bool every, const char *start, const char *end)
    {
        return changes([&](ScratchRun &r) {
            RunNewSixClassChanges(db(), session, scope(), UnitChoice::listed(units), every, QString::fromLatin1(start),
                                  QString::fromLatin1(end), r);
        });
    }
    static QStringList sixteenCells(const QList<double> &row)
    {
        QStringList out;
        for (double v : row)
            out << (v < -0.5e9 ? QStringLiteral("null") : sixteenText(v));
        return out;
    }

    ScratchRun run;
    double total = 0;
};

constexpr double kNull16 = -1e10;   // NULL

TEST_F(SixteenClassTables, HoldingsOfTheSixteenClasses)
{
    EXPECT_EQ(holdings("2020-12-31"),
              (QStringList{
                  QStringLiteral("01 115 97000"),   // H1 with its +10 m², X2; X1 gone
                  QStringLiteral("02 1000 50000"),  // L2 disposed in the year
                  QStringLiteral("03 2 3700"),      // E1 with its accessory; E4 under the threshold
                  QStringLiteral("04 0 0"),         // E3 and E10 disposed before the date
                  QStringLiteral("05 2 1650"),      // E2 less its later change, E6 disposed after the date
                  QStringLiteral("06 0 0"),          QStringLiteral("07 0 0"), QStringLiteral("08 0 0"),
                  QStringLiteral("09 0 0"),          QStringLiteral("10 0 0"),
                  QStringLiteral("11 135 3600"),    // B0 and B1 as they are
                  QStringLiteral("12 1 1500"),
                  QStringLiteral("13 8 850"),       // F1 with the piece disposed after the date
                  QStringLiteral("14 0 0"),          QStringLiteral("15 5 500"), QStringLiteral("16 3 300"),
                  QStringLiteral("其他 2 9600"),    // 其他, its own key: the equipment of no sixteen class, the relic
                  QStringLiteral(" 0 168700"),      // the total
              }));
    EXPECT_EQ(sixteenText(total), QStringLiteral("168700"));
    // the totals count every card the eleven-class table counts
    ScratchRun eleven;
    EXPECT_EQ(sixteenText(statistics::RunElevenClassTable(db(), session, scope(), selected(), QStringLiteral("2020-12-31"), eleven)),
              sixteenText(total));
    DropScratchRun(db(), eleven);
    // stamped with the own unit and the date, as the eleven-class rows
    const QList<QVariantMap> rows = statistics::HoldingsList(run).rows(db());
    EXPECT_EQ(rows.at(12).value(QStringLiteral("name")).toString(), QStringLiteral("家具"));
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
        EXPECT_EQ(row.value(QStringLiteral("updwdm")).toString(), QStringLiteral("P0"));
        EXPECT_EQ(row.value(QStringLiteral("nd")).toString(), QStringLiteral("2020-12-31"));
    }
    EXPECT_EQ(rows.at(16).value(QStringLiteral("name")).toString(), statistics::OtherClassRowName());
    // no unit chosen: zeros
    select({});
    holdings("2020-12-31");
    EXPECT_EQ(total, 0.0);
}

TEST_F(SixteenClassTables, TheSixteenClassPeriodAgreesWithTheHoldings)
{
    const QList<QStringList> rows = sixteen("2020-01-01", "2020-12-31");
    ASSERT_EQ(rows.size(), 18);   // the sixteen classes, "其他", the total
    EXPECT_EQ(rows.at(0), sixteenCells({120, 110000, 15, 2000, 20, 15000, 115, 97000}));
    EXPECT_EQ(rows.at(2), sixteenCells({2, 3500, 0, 200, 0, 0, 2, 3700}));   // E1's +200 raised it
    EXPECT_EQ(rows.at(4), sixteenCells({0, 0, 2, 1650, 0, 0, 2, 1650}));     // E2 and E6 registered in the year
    // the total ends at the holdings' total, "其他" included
    EXPECT_EQ(rows.last().at(7), QStringLiteral("168700"));
    EXPECT_EQ(sixteenText(rows.last().at(1).toDouble() + rows.last().at(3).toDouble() - rows.last().at(5).toDouble()),
              rows.last().at(7));

    // the end of a period is the holding at its end, and the start of the next period
    QStringList ends;
    for (const QStringList &r : rows.mid(0, 17))
        ends << QStringLiteral("%1 %2").arg(r.at(6), r.at(7));
    QStringList held;
    for (const QString &line : holdings("2020-12-31").mid(0, 17))
        held << line.section(QLatin1Char(' '), 1);
    EXPECT_EQ(ends, held);
    QStringList firstEnd, nextStart;
    for (const QStringList &r : sixteen("2019-01-01", "2020-06-30").mid(0, 17))
        firstEnd << r.at(6) + QLatin1Char('/') + r.at(7);
    for (const QStringList &r : sixteen("2020-07-01", "2021-12-31").mid(0, 17))
        nextStart << r.at(0) + QLatin1Char('/') + r.at(1);
    EXPECT_EQ(firstEnd, nextStart);
}

TEST_F(SixteenClassTables, TheNewStandardSixClasses)
{
    db().execute(QStringLiteral("update apparatus set classifyno='2010101' where fixtureno in ('E1','E90')"));
    db().execute(QStringLiteral("update accessory set classifyno='2010101'"));
    db().execute(QStringLiteral("update apparatus set classifyno='3020202' where fixtureno='E2'"));
    // furniture counts whatever its unit price
    db().execute(QStringLiteral("update base set base1=200"));
    const QList<QList<double>> expected{
        {1120, 160000, 215, 10000, 220, 23000, 1115, 147000},   // land with buildings and structures
        {2, 3500, 0, 200, 0, 0, 2, 3700},                        // "2": E1 and its accessory
        {0, 0, 1, 950, 0, 0, 1, 950},                            // "3": E2
        {1, 9000, 0, 0, 0, 0, 1, 9000},                          // the relic alone
        {50, 1000, 110, 3300, 25, 700, 135, 3600},               // books
        {13, 1300, 5, 550, 2, 200, 16, 1650},                    // furniture, clothing, animals and plants
        {kNull16, 174800, kNull16, 15000, kNull16, 23900, kNull16, 165900},
    };
    QList<QStringList> want;
    for (const QList<double> &r : expected)
        want << sixteenCells(r);
    EXPECT_EQ(newSix({QStringLiteral("U1")}, false, "2020-01-01", "2020-12-31"), want);
    const QList<QVariantMap> rows = statistics::ChangesList(run).rows(db());
    QStringList names;
    for (const QVariantMap &row : rows)
        names << row.value(QStringLiteral("name")).toString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("土地、房屋及构筑物"), QStringLiteral("通用设备"), QStringLiteral("专用设备"),
                                  QStringLiteral("文物和陈列品"), QStringLiteral("图书、档案"),
                                  QStringLiteral("家具、用具、装具及动植物"), statistics::ChangesTotalName()}));
    EXPECT_EQ(rows.first().value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));

    // every unit the operator may see: U9's E90 joins class "2", the barred unit stays out
    db().execute(QStringLiteral("update apparatus set classifyno='2010101' where fixtureno='EBAR'"));
    EXPECT_EQ(newSix({QStringLiteral("U2")}, true, "2020-01-01", "2020-12-31").at(1), sixteenCells({3, 10500, 0, 200, 0, 0, 3, 10700}));
    // a unit must be chosen, also for every unit
    EXPECT_THROW(newSix({}, true, "2020-01-01", "2020-12-31"), Refusal);
}

// Classes 2 to 5 count whole pieces and volumes: each part of the opening, added and taken-off
// counts is rounded to the nearest whole number, halves to the even neighbour, before the parts are
// added and the end is worked out from them; classes 1 and 6 are not. A change of half a volume of
// B0 in the period (a change record's quantity is a decimal on every engine) joins B0's change of
// −5 volumes among the changes after the opening day: the books' opening is the 45 volumes held
// now less those changes' −4.5, which count −4, so 49 (not 49.5 whole, 50); their additions are the
// 100 volumes added and the increases of 10.5, which count 10: 110. Land of 2.5 m² added keeps its
// half in class 1.
TEST_F(SixteenClassTables, TheNewStandardClassesOfPiecesCountWholeOnesHalvesToTheEvenOne)
{
    assets::test::InsertRow(db(), QStringLiteral("bdk"),
                            {{"type", "图书"}, {"classify", "调整"}, {"code", "B0"}, {"dwbm", "U1"}, {"sj", "2020-07-07"},
                             {"olddate", "2019-01-01"}, {"total", 0}, {"buildarea", 0}, {"intotal", 0.5}, {"sign", "0"}});
    assets::test::InsertReportCard(db(), {.kind = QStringLiteral("land"), .code = QStringLiteral("L9"), .count = 2.5,
                                          .value = 100, .date = QStringLiteral("2020-05-05")});
    const QList<QStringList> rows = newSix({QStringLiteral("U1")}, false, "2020-01-01", "2020-12-31");
    EXPECT_EQ(rows.at(0), sixteenCells({1120, 160000, 217.5, 10100, 220, 23000, 1117.5, 147100}));
    EXPECT_EQ(rows.at(4), sixteenCells({49, 1000, 110, 3300, 25, 700, 134, 3600}));
}

// BU's card EBAR is in no figure (the golden tables above leave it out) and no table names it.
TEST_F(SixteenClassTables, TheBarredUnitCountsNowhere)
{
    db().execute(QStringLiteral("update apparatus set classifyno='03010101' where fixtureno='EBAR'"));
    select({QStringLiteral("U1"), assets::test::kBarredUnit});
    const assets::test::BarredUnitCase holdings{
        QStringLiteral("RunSixteenClassTable"),
        [this](const db::Database &d, const Session &s, const UnitScope &sc) {
            ScratchRun own;
            RunSixteenClassTable(d, s, sc, selected(), QStringLiteral("2020-12-31"), own);
            const QStringList texts = assets::test::TextsOf(d, statistics::HoldingsList(own))
                + assets::test::TextsOf(SixteenClassTableDocument(d, own, s.CurUnitCode));
            DropScratchRun(d, own);
            return texts;
        },
        {}};
    const assets::test::BarredUnitCase newSixClasses{
        QStringLiteral("RunNewSixClassChanges"),
        [](const db::Database &d, const Session &s, const UnitScope &sc) {
            ScratchRun own;
            RunNewSixClassChanges(d, s, sc, UnitChoice::listed({assets::test::kBarredUnit}), true, QStringLiteral("2020-01-01"),
                                  QStringLiteral("2020-12-31"), own);
            const QStringList texts = assets::test::TextsOf(d, statistics::ChangesList(own));
            DropScratchRun(d, own);
            return texts;
        },
        {}};
    for (const auto &c : {holdings, newSixClasses})
        assets::test::CheckBarredUnitCase(db(), session, c, {QStringLiteral("apparatus")});
    EXPECT_EQ(sixteenText(RunSixteenClassTable(db(), session, scope(), selected(), QStringLiteral("2020-12-31"), run)),
              QStringLiteral("168700"));
}

}  // namespace

}  // namespace quorin::analyses::test
