// The six-class increase/decrease table on the small world of StatisticsWorld.h, its equipment
// given six-class codes (E1, E2, E6 and the accessories "02"; E10, E11 "03"; E3, E4 "04"; E7 none)
// and F1 a unit price of 100: the golden table of U1 worked by hand from the eleven-class one,
// the furniture threshold, the stamp of the unit computed, and the identities between periods and
// between a unit and its subunits.

#include <gtest/gtest.h>

#include <functional>

#include "StatisticsWorld.h"
#include "TransferDb.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/SixClassTables.h"

namespace quorin::statistics::test {

namespace {

const QStringList kFigures{QStringLiteral("startnum"), QStringLiteral("starttotal"), QStringLiteral("addnum"),
                           QStringLiteral("addtotal"), QStringLiteral("subnum"),   QStringLiteral("subtotal"),
                           QStringLiteral("endnum"),   QStringLiteral("endtotal")};

QString figure(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("null") : NumberText(RoundTo(v.toDouble(), 6));
}

class SixClassTables : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        for (const auto &[cards, code] : {std::pair{"'E1','E2','E6','E20','E30','E90','EBAR'", "02"},
                                          std::pair{"'E10','E11','E5'", "03"}, std::pair{"'E3','E4'", "04"}})
            db().execute(QStringLiteral("update apparatus set class6='%1' where fixtureno in (%2)")
                             .arg(QString::fromLatin1(code), QString::fromLatin1(cards)));
        db().execute(QStringLiteral("update accessory set class6='02'"));
        db().execute(QStringLiteral("update fitment set dj=100"));
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        assets::test::ClearBarredUnitWorld(db());
    }

    // Every row's eight figures, "null" for NULL.
    QList<QStringList> table(const QStringList &units, const char *start, const char *end)
    {
        RunSixClassChanges(db(), session, session.unitScopeOfVisibleUnits(), UnitChoice::listed(units),
                           QString::fromLatin1(start), QString::fromLatin1(end), run);
        QList<QStringList> rows;
        for (const QVariantMap &row : ChangesList(run).rows(db())) {
            QStringList cells;
            for (const QString &f : kFigures)
                cells << figure(row.value(f));
            rows << cells;
        }
        return rows;
    }
    static QList<QStringList> expected(const QList<QList<double>> &rows)
    {
        QList<QStringList> out;
        for (const QList<double> &r : rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i)
                cells << (r.at(i) < -0.5e9 ? QStringLiteral("null") : figure(r.at(i)));
            out << cells;
        }
        return out;
    }

    ScratchRun run;
};

constexpr double N = -1e10;   // NULL

TEST_F(SixClassTables, IncreaseAndDecreaseOfAPeriodByTheRules)
{
    EXPECT_EQ(table({QStringLiteral("U1")}, "2020-01-01", "2020-12-31"),
              expected({
                  {120, 110000, 15, 2000, 20, 15000, 115, 97000},   // buildings: area +10 alone added, X1 taken off
                  {2, 3500, 2, 1850, 0, 0, 4, 5350},                // "02": E2 and E6 at their figures up to E, E1's +200
                  {12, 4500, 0, 50, 3, 2200, 9, 2350},              // furniture and "03": E10 disposed on the start
                  {2, 9800, 0, 0, 1, 800, 1, 9000},                 // the relic and "04": E4 under base
                  {50, 1000, 110, 3300, 25, 700, 135, 3600},        // books with their changes
                  {0, 50300, 0, 8500, 0, 8000, 0, 50800},           // land, clothing, animals: no quantities
                  {1, 600, 0, 0, 0, 0, 1, 600},                     // "其他": E7 of no class
                  {N, 179700, N, 15700, N, 26700, N, 168700},
              }));
    const QList<QVariantMap> rows = ChangesList(run).rows(db());
    EXPECT_EQ(rows.at(6).value(QStringLiteral("name")).toString(), OtherClassRowName());
    EXPECT_EQ(rows.last().value(QStringLiteral("name")).toString(), ChangesTotalName());
    EXPECT_EQ(rows.last().value(QStringLiteral("classify")).toString(), QString());
    // the unit computed names the rows, with the end date
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
        EXPECT_EQ(row.value(QStringLiteral("dwname")).toString(), QStringLiteral("第一中学"));
        EXPECT_EQ(row.value(QStringLiteral("updwdm")).toString(), QStringLiteral("P0"));
        EXPECT_EQ(row.value(QStringLiteral("nd")).toString(), QStringLiteral("2020-12-31"));
    }

    // furniture counts from the unit price base1 on
    db().execute(QStringLiteral("update base set base1=200"));
    EXPECT_EQ(table({QStringLiteral("U1")}, "2020-01-01", "2020-12-31").at(2),
              expected({{2, 3500, 0, 0, 1, 2000, 1, 1500}}).first());
}

TEST_F(SixClassTables, TheStampIsTheUnitComputedOrTheOwnUnitForSeveral)
{
    const auto stampOf = [this](const QStringList &units) {
        table(units, "2020-01-01", "2020-12-31");
        const QVariantMap row = ChangesList(run).rows(db()).first();
        return QStringList{row.value(QStringLiteral("dwbm")).toString(), row.value(QStringLiteral("dwname")).toString(),
                           row.value(QStringLiteral("updwdm")).toString()};
    };
    EXPECT_EQ(stampOf({QStringLiteral("U2")}), (QStringList{QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("U1")}));
    EXPECT_EQ(stampOf({QStringLiteral("U2"), QStringLiteral("U3")}),
              (QStringList{QStringLiteral("U1"), QStringLiteral("第一中学"), QStringLiteral("P0")}));
    // a barred unit is no unit computed: its figures are zeros under the own unit
    EXPECT_EQ(stampOf({assets::test::kBarredUnit}).first(), QStringLiteral("U1"));
    EXPECT_EQ(table({assets::test::kBarredUnit}, "2020-01-01", "2020-12-31").at(1).at(1), QStringLiteral("0"));
}

TEST_F(SixClassTables, PeriodsFollowOnAndAUnitIsTheSumOfItsParts)
{
    const auto column = [](const QList<QStringList> &rows, int first, int second) {
        QStringList out;
        for (const QStringList &r : rows.mid(0, rows.size() - 1))
            out << r.at(first) + QLatin1Char('/') + r.at(second);
        return out;
    };
    const QStringList units{QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3")};
    EXPECT_EQ(column(table(units, "2019-01-01", "2020-06-30"), 6, 7), column(table(units, "2020-07-01", "2021-12-31"), 0, 1));

    const QList<QStringList> whole = table(units, "2020-01-01", "2020-12-31");
    QList<QList<double>> sums(whole.size() - 1, QList<double>(kFigures.size()));
    for (const QString &unit : units) {
        const QList<QStringList> alone = table({unit}, "2020-01-01", "2020-12-31");
        // the six classes by place ("其他" only for U1, which holds E7)
        for (int r = 0; r < 6; ++r)
            for (int f = 0; f < kFigures.size(); ++f)
                sums[r][f] += alone.at(r).at(f).toDouble();
        if (alone.size() == whole.size())
            for (int f = 0; f < kFigures.size(); ++f)
                sums[6][f] += alone.at(6).at(f).toDouble();
    }
    EXPECT_EQ(whole.mid(0, whole.size() - 1), expected(sums));
}

TEST_F(SixClassTables, ClassesOfPiecesCountWholeNumbersOnBothEngines)
{
    // a count of two and a half in class "02" counts 2 (to the nearest, halves to even), and the
    // end follows from the whole counts; PostgreSQL's integer column stores the card's 3 already
    assets::test::InsertRow(db(), QStringLiteral("apparatus"),
                            {{"fixtureno", "E12"}, {"dwbm", "U1"}, {"class11", "03"}, {"class6", "02"}, {"num", 2.5},
                             {"price", 1000}, {"sign", "0"}, {"optiondate", "2020-05-05"}});
    const bool storedWhole = db().engine() == db::Engine::PostgreSQL;
    EXPECT_EQ(table({QStringLiteral("U1")}, "2020-01-01", "2020-12-31").at(1),
              expected({{2, 3500, storedWhole ? 5.0 : 4.0, 2850, 0, 0, storedWhole ? 7.0 : 6.0, 6350}}).first());
    // the areas of class 1 keep their hundredths
    assets::test::InsertRow(db(), QStringLiteral("house"),
                            {{"code", "H9"}, {"dwbm", "U1"}, {"buildarea", 2.5}, {"total", 100}, {"state", "0"},
                             {"optiondate", "2020-05-05"}});
    EXPECT_EQ(table({QStringLiteral("U1")}, "2020-01-01", "2020-12-31").at(0).at(2), QStringLiteral("17.5"));
}

// Classes 2 to 4 count each part whole before the parts are added: the cards held at the start,
// those disposed of since, the cards added, the disposals of the period, of each kind (furniture,
// relics, equipment) apart. Each case's cards belong to a unit of their own, U6, counted alone in
// 2020; a part of one card of 1.5 pieces counts 2 on every engine (PostgreSQL's whole-number
// count columns store it as 2), two such parts 4, where their sum of 3 counted whole is 3.
TEST_F(SixClassTables, EachCountPartOfTheClassesOfPiecesIsWholeBeforeTheyAdd)
{
    const auto equipment = [this](const char *no, const char *class6, double count, const char *state, const char *date) {
        assets::test::InsertReportCard(db(), {.kind = QStringLiteral("equipment"), .code = QString::fromLatin1(no),
                                              .unit = QStringLiteral("U6"), .count = count, .value = 1000,
                                              .date = QString::fromLatin1(date), .state = QString::fromLatin1(state),
                                              .extra = {{"class6", class6}}});
    };
    const auto disposal = [this](const char *no, const char *class6, double count) {
        assets::test::InsertRow(db(), QStringLiteral("fixlose"),
                                {{"fixtureno", no}, {"dwbm", "U6"}, {"class6", class6}, {"num", count}, {"price", 1000},
                                 {"optiondate", "2020-07-01"}});
    };
    const struct {
        const char *name;
        std::function<void()> cards;
        int row;                          // the class's row, from 0
        QList<double> counts;             // opening, added, taken off, end
        QList<double> wholeColumns = {};  // where the count columns keep whole pieces, if else
    } cases[] = {
        // held 1 and 1.5 count 2.5, whole 2; the 0.5 disposed of in the period counts 0 in the
        // opening and in the disposals; together they would be 3
        {"class 02: 1 + 1.5 held and 0.5 disposed of since the start",
         [&] {
             equipment("P1", "02", 1, "0", "2019-03-01");
             equipment("P2", "02", 1.5, "0", "2019-03-01");
             equipment("P3", "02", 0.5, "1", "2019-03-01");
             disposal("P3", "02", 0.5);
         },
         1, {2, 0, 0, 2},
         // stored 1, 2 and 1
         {4, 0, 1, 3}},
        {"class 03: 1.5 pieces of furniture and 1.5 of equipment added",
         [&] {
             assets::test::InsertReportCard(db(), {.kind = QStringLiteral("furniture"), .code = QStringLiteral("P4"),
                                                   .unit = QStringLiteral("U6"), .count = 1.5, .value = 300,
                                                   .date = QStringLiteral("2020-04-01")});
             equipment("P5", "03", 1.5, "0", "2020-04-01");
         },
         2, {0, 4, 0, 4}},
        {"class 04: a relic of 1.5 pieces and equipment of 1.5 disposed of in the period",
         [&] {
             assets::test::InsertReportCard(db(), {.kind = QStringLiteral("relics"), .code = QStringLiteral("P6"),
                                                   .unit = QStringLiteral("U6"), .count = 1.5, .value = 900,
                                                   .date = QStringLiteral("2019-03-01"), .state = QStringLiteral("1")});
             assets::test::InsertRow(db(), QStringLiteral("qtlose"),
                                     {{"classify", "04"}, {"code", "P6"}, {"dwbm", "U6"}, {"num", 1.5}, {"total", 900},
                                      {"optiondate", "2020-07-01"}});
             equipment("P7", "04", 1.5, "1", "2019-03-01");
             disposal("P7", "04", 1.5);
         },
         3, {4, 0, 4, 0}},
    };
    const bool wholeColumns = db().engine() == db::Engine::PostgreSQL;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *table : {"apparatus", "fixlose", "fitment", "relic", "qtlose"})
            db().execute(QStringLiteral("delete from %1 where dwbm='U6'").arg(QString::fromLatin1(table)));
        c.cards();
        const QStringList row = table({QStringLiteral("U6")}, "2020-01-01", "2020-12-31").at(c.row);
        const QList<double> &want = wholeColumns && !c.wholeColumns.isEmpty() ? c.wholeColumns : c.counts;
        EXPECT_EQ((QStringList{row.at(0), row.at(2), row.at(4), row.at(6)}),
                  (QStringList{figure(want.at(0)), figure(want.at(1)), figure(want.at(2)), figure(want.at(3))}));
    }
}

}  // namespace

}  // namespace quorin::statistics::test
