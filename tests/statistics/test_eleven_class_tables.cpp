// The eleven-class holdings and increase/decrease tables on the small world of StatisticsWorld.h:
// golden tables worked by hand (cards in use, disposed, not accepted, in stocktaking, under the
// threshold, registered or disposed on the edges of the dates, changes inside and after the
// period), the units counted (a unit with its subunits, the operator's selection against a code
// list, a barred unit), and the identities that tie the two tables together.

#include <gtest/gtest.h>

#include "StatisticsWorld.h"
#include "TransferDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::statistics::test {

namespace {

// Quantity and amount of a row.
struct Pair {
    double quantity;
    double amount;
};

QString text(double v)
{
    return NumberText(RoundTo(v, 6));
}

class ElevenClassTables : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        assets::test::ClearBarredUnitWorld(db());
    }

    // The window's choice of units.
    void select(const QStringList &units) { SaveCheckedUnits(db(), session, units, chosen); }
    UnitChoice selected() const { return UnitChoice::selected(chosen); }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }

    // The holdings run as "name quantity amount" lines.
    QStringList holdings(const UnitChoice &units, const char *date)
    {
        RunElevenClassTable(db(), session, scope(), units, QString::fromLatin1(date), run);
        QStringList lines;
        for (const QVariantMap &row : HoldingsList(run).rows(db()))
            lines << row.value(QStringLiteral("name")).toString() + QLatin1Char(' ') + text(row.value(QStringLiteral("price")).toDouble())
                    + QLatin1Char(' ') + text(row.value(QStringLiteral("total")).toDouble());
        return lines;
    }
    QList<QVariantMap> changes(const UnitChoice &units, const char *start, const char *end)
    {
        RunElevenClassChanges(db(), session, scope(), units, QString::fromLatin1(start), QString::fromLatin1(end), run);
        return ChangesList(run).rows(db());
    }

    ScratchRun run;
    ScratchRun chosen;
};

QStringList holdingLines(const QList<Pair> &rows, const QString &totalName, double total)
{
    QStringList lines;
    for (int i = 0; i < rows.size(); ++i)
        lines << QStringLiteral("%1 %2 %3").arg(QStringLiteral("@%1").arg(i), text(rows.at(i).quantity), text(rows.at(i).amount));
    lines << totalName + QStringLiteral(" 0 ") + text(total);
    return lines;
}

// The names of the class rows come from classify11; the tests compare the figures by position.
QStringList positional(QStringList lines)
{
    for (int i = 0; i + 1 < lines.size(); ++i)
        lines[i] = QStringLiteral("@%1").arg(i) + lines.at(i).mid(lines.at(i).indexOf(QLatin1Char(' ')));
    return lines;
}

TEST_F(ElevenClassTables, HoldingsAtADateOfOneUnitByTheRules)
{
    select({QStringLiteral("U1")});
    const struct {
        const char *date;
        QList<Pair> rows;   // 01 to 11, then 其他
        double total;
    } cases[] = {
        // E11 registered on the day counts; E10 disposed the day after counts through its disposal
        {"2019-12-31",
         {{1000, 50000}, {120, 110000}, {2, 3500}, {1, 800}, {1, 2000}, {1, 1500}, {0, 0}, {0, 0}, {0, 0}, {51, 10000},
          {13, 1300}, {1, 600}},
         179700},
        // X1 disposed on the day is gone; F1's change after the day comes off once, whatever the
        // disposal rows after it; L2 disposed after the day counts through its disposal row
        {"2020-06-30",
         {{1200, 58000}, {115, 102000}, {3, 4350}, {1, 800}, {0, 0}, {1, 1500}, {0, 0}, {0, 0}, {0, 0}, {156, 13200},
          {11, 1100}, {1, 600}},
         181550},
        // E6 registered on the day and disposed after it counts through its disposal row
        {"2020-12-31",
         {{1000, 50000}, {115, 97000}, {4, 5350}, {0, 0}, {0, 0}, {1, 1500}, {0, 0}, {0, 0}, {0, 0}, {136, 12600},
          {16, 1650}, {1, 600}},
         168700},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(positional(holdings(selected(), c.date)), holdingLines(c.rows, HoldingsTotalName(), c.total));
    }
    // stamped with the own unit and the date; the rows' names are the classes'
    const QList<QVariantMap> rows = HoldingsList(run).rows(db());
    EXPECT_EQ(rows.first().value(QStringLiteral("classify")).toString(), QStringLiteral("01"));
    EXPECT_EQ(rows.at(11).value(QStringLiteral("name")).toString(), OtherClassRowName());
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
        EXPECT_EQ(row.value(QStringLiteral("updwdm")).toString(), QStringLiteral("P0"));
        EXPECT_EQ(row.value(QStringLiteral("nd")).toString(), QStringLiteral("2020-12-31"));
    }
}

TEST_F(ElevenClassTables, IncreaseAndDecreaseOfAPeriodByTheRules)
{
    select({QStringLiteral("U1")});
    const QList<QVariantMap> rows = changes(selected(), "2020-01-01", "2020-12-31");
    // start, added, taken off, end: quantity and amount each
    const QList<QList<double>> expected{
        {1000, 50000, 200, 8000, 200, 8000, 1000, 50000},   // L2 added and disposed in the period
        {120, 110000, 15, 2000, 20, 15000, 115, 97000},     // area +10 alone is an addition, X1 a reduction
        {2, 3500, 2, 1850, 0, 0, 4, 5350},                  // E2 and E6 at their figures up to E, E1's +200
        {1, 800, 0, 0, 1, 800, 0, 0},
        {1, 2000, 0, 0, 1, 2000, 0, 0},                     // E10 disposed on the start
        {1, 1500, 0, 0, 0, 0, 1, 1500},                     // E11 registered the day before
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0},
        {51, 10000, 110, 3300, 25, 700, 136, 12600},        // B1 with its change; B0's change taken off
        {13, 1300, 5, 550, 2, 200, 16, 1650},
        {1, 600, 0, 0, 0, 0, 1, 600},
        {0, 179700, 0, 15700, 0, 26700, 0, 168700},
    };
    const QStringList fields{QStringLiteral("startnum"), QStringLiteral("starttotal"), QStringLiteral("addnum"),
                             QStringLiteral("addtotal"), QStringLiteral("subnum"),   QStringLiteral("subtotal"),
                             QStringLiteral("endnum"),   QStringLiteral("endtotal")};
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        QStringList got, want;
        for (int f = 0; f < fields.size(); ++f) {
            got << text(rows.at(i).value(fields.at(f)).toDouble());
            want << text(expected.at(i).at(f));
        }
        EXPECT_EQ(got, want);
    }
    EXPECT_EQ(rows.last().value(QStringLiteral("name")).toString(), ChangesTotalName());
    EXPECT_EQ(rows.last().value(QStringLiteral("nd")).toString(), QStringLiteral("2020-12-31"));
}

// The options of a day's holdings, each beside the rules' own figures of its class row: a change
// dated on the day itself comes off (area and value) of a card held at the day's end alone,
// equipment disposed of after the day counts under the threshold with its changes while equipment
// in use under it stays out, furniture under base1 stays out.
TEST_F(ElevenClassTables, TheOptionsOfADaysHoldings)
{
    select({QStringLiteral("U1")});
    // E3 (disposed 2020-07-01) changed on 06-30 and on 07-01; E10 changed on the day it was
    // disposed of (2020-01-01)
    for (const auto &[code, day, amount] : {std::tuple{"E3", "2020-06-30", 10.0}, std::tuple{"E3", "2020-07-01", 40.0},
                                            std::tuple{"E10", "2020-01-01", 100.0}})
        assets::test::InsertRow(db(), QStringLiteral("bdk"),
                                {{"type", "设备"}, {"classify", "调整"}, {"code", code}, {"dwbm", "U1"}, {"sj", day},
                                 {"olddate", "2018-01-01"}, {"total", amount}, {"sign", "1"}});
    HoldingOptions changesOfTheDay, disposedAtAnyPrice, furnitureThreshold, bothOfTheDay;
    changesOfTheDay.changesOfTheDayOut = true;
    disposedAtAnyPrice.disposedAtAnyPrice = true;
    furnitureThreshold.furnitureThreshold = true;
    bothOfTheDay.changesOfTheDayOut = true;
    bothOfTheDay.disposedAtAnyPrice = true;
    const struct {
        const char *date;
        double base, base1;
        HoldingOptions options;
        int row;        // 1 buildings, 3 class 04, 4 class 05, 10 class 11
        Pair byRules;   // the options off
        Pair byOption;
    } cases[] = {
        // H1's change of +10 m² alone on the day; X1 (disposed 06-30) and X2 held
        {"2020-05-05", 500, 0, changesOfTheDay, 1, {135, 112000}, {125, 112000}},
        // H1's change of -5000 on the day; X1 gone
        {"2020-09-09", 500, 0, changesOfTheDay, 1, {115, 97000}, {115, 102000}},
        // E3 (800, disposed the day after) under a threshold of 1000, less its change after the day;
        // E4 (100, in use) out either way
        {"2020-06-30", 1000, 0, disposedAtAnyPrice, 3, {0, 0}, {1, 760}},
        // with its change of the day too: E3 is held at the day's end
        {"2020-06-30", 1000, 0, bothOfTheDay, 3, {0, 0}, {1, 750}},
        // E10 disposed of on the day: neither it nor its change of the day counts
        {"2020-01-01", 500, 0, changesOfTheDay, 4, {0, 0}, {0, 0}},
        // F1 (unit price 100) under base1 150 with its disposal after the day: T1 alone is left
        {"2020-06-30", 500, 150, furnitureThreshold, 10, {11, 1100}, {3, 300}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        db().execute(QStringLiteral("update base set base=?, base1=?"), {c.base, c.base1});
        for (const bool on : {false, true}) {
            RunElevenClassTable(db(), session, scope(), selected(), QString::fromLatin1(c.date), run,
                                on ? c.options : HoldingOptions{});
            const QVariantMap row = HoldingsList(run).rows(db()).at(c.row);
            const Pair expected = on ? c.byOption : c.byRules;
            EXPECT_EQ(text(row.value(QStringLiteral("price")).toDouble()) + QLatin1Char(' ')
                          + text(row.value(QStringLiteral("total")).toDouble()),
                      text(expected.quantity) + QLatin1Char(' ') + text(expected.amount))
                << (on ? "with the option" : "by the rules");
        }
    }
}

TEST_F(ElevenClassTables, AReversedPeriodKeepsItsOpening)
{
    select({QStringLiteral("U1")});
    for (const QVariantMap &row : changes(selected(), "2020-12-31", "2020-01-01")) {
        SCOPED_TRACE(row.value(QStringLiteral("name")).toString().toStdString());
        EXPECT_EQ(row.value(QStringLiteral("addtotal")).toDouble(), 0);
        EXPECT_EQ(row.value(QStringLiteral("subtotal")).toDouble(), 0);
        EXPECT_EQ(row.value(QStringLiteral("endtotal")).toDouble(), row.value(QStringLiteral("starttotal")).toDouble());
    }
}

TEST_F(ElevenClassTables, TheUnitsCounted)
{
    const auto classThreeAndTotal = [this](const UnitChoice &units) {
        const QStringList lines = holdings(units, "2020-12-31");
        return QStringList{lines.at(2).section(QLatin1Char(' '), -1), lines.last().section(QLatin1Char(' '), -1)};
    };
    // a click on U1: U1 with U2 and U3 below it; BU is barred, U9 elsewhere
    FillSelectedUnits(db(), session, QStringLiteral("U1"), chosen);
    EXPECT_EQ(classThreeAndTotal(selected()), (QStringList{QStringLiteral("11350"), QStringLiteral("174700")}));
    const struct {
        const char *name;
        QStringList selected;   // the window's choice
        bool otherWindow;       // U1 chosen in another window of the operator
        UnitChoice choice;
        QStringList expected;
    } cases[] = {
        {"a barred unit in the selection", {"U1", "BU"}, false, selected(), {"5350", "168700"}},
        {"a unit of its own", {"U9"}, false, selected(), {"7000", "7000"}},
        {"no selection", {}, false, selected(), {"0", "0"}},
        {"another window's choice", {}, true, selected(), {"0", "0"}},
        {"a code list, not the selection", {"U1"}, false, UnitChoice::listed({"U2", "U3"}), {"6000", "6000"}},
        {"a barred unit in a code list", {}, false, UnitChoice::listed({"BU"}), {"0", "0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selected);
        ScratchRun otherWindow;
        if (c.otherWindow)
            SaveCheckedUnits(db(), session, {QStringLiteral("U1")}, otherWindow);
        EXPECT_EQ(classThreeAndTotal(c.choice.kind == UnitChoice::Kind::Selected ? selected() : c.choice), c.expected);
        DropScratchRun(db(), otherWindow);
    }
}

// The buildings row takes an expansion in use registered by the day, and one disposed of in place
// after it (its day of disposal in buildyear), in the units counted alone: the one disposed of on
// or before the day, one registered after it, one in stocktaking and those of another unit count
// nowhere. H1 holds 110 m² 95000 (as of 2020-12-31, its changes all made), X2 5 m² 2000.
TEST_F(ElevenClassTables, TheBuildingsRowTakesExpansionsInUseAndDisposedAfterTheDay)
{
    const auto expansion = [this](const char *unit, double area, double total, const char *state, const char *date,
                                  const char *disposed) {
        assets::test::InsertReportCard(db(), {.kind = QStringLiteral("expansions"), .code = QStringLiteral("H1"),
                                              .unit = QString::fromLatin1(unit), .count = area, .value = total,
                                              .date = QString::fromLatin1(date), .state = QString::fromLatin1(state),
                                              .extra = {{"buildyear", QString::fromLatin1(disposed)}}});
    };
    expansion("U1", 7, 700, "1", "2018-01-01", "2021-03-03");     // disposed after the day: counts
    expansion("U1", 3, 300, "1", "2021-01-01", "2021-06-06");     // registered after the day
    expansion("U1", 4, 400, "2", "2018-01-01", "");               // in stocktaking
    expansion("U9", 60, 6000, "1", "2018-01-01", "2021-03-03");   // another unit, disposed after the day
    expansion("U9", 80, 8000, "0", "2018-01-01", "");             // another unit, in use
    const auto buildings = [this](const QStringList &units) {
        select(units);
        return holdings(selected(), "2020-12-31").at(1).section(QLatin1Char(' '), 1);
    };
    EXPECT_EQ(buildings({QStringLiteral("U1")}), QStringLiteral("122 97700"));
    EXPECT_EQ(buildings({QStringLiteral("U9")}), QStringLiteral("140 14000"));
    EXPECT_EQ(buildings({QStringLiteral("U1"), QStringLiteral("U9")}), QStringLiteral("262 111700"));
}

TEST_F(ElevenClassTables, TheTablesAgreeWithEachOther)
{
    FillSelectedUnits(db(), session, QStringLiteral("U1"), chosen);
    const auto figures = [](const QList<QVariantMap> &rows, const char *q, const char *m) {
        QStringList out;
        for (const QVariantMap &row : rows)
            out << text(row.value(QString::fromLatin1(q)).toDouble()) + QLatin1Char('/') + text(row.value(QString::fromLatin1(m)).toDouble());
        return out;
    };
    // the end of a period is the holding at its end
    QStringList held;
    RunElevenClassTable(db(), session, scope(), selected(), QStringLiteral("2020-12-31"), run);
    QList<QVariantMap> heldRows = HoldingsList(run).rows(db());
    heldRows.removeLast();   // the total row carries no quantity
    held = figures(heldRows, "price", "total");
    QList<QVariantMap> period = changes(selected(), "2020-01-01", "2020-12-31");
    period.removeLast();
    EXPECT_EQ(figures(period, "endnum", "endtotal"), held);

    // the end of one period is the start of the next
    const QStringList firstEnd = figures(changes(selected(), "2019-01-01", "2020-06-30"), "endnum", "endtotal");
    const QStringList nextStart = figures(changes(selected(), "2020-07-01", "2021-12-31"), "startnum", "starttotal");
    EXPECT_EQ(firstEnd.mid(0, firstEnd.size() - 1), nextStart.mid(0, nextStart.size() - 1));

    // a unit with its subunits is the sum of each computed alone
    const QList<QVariantMap> whole = changes(selected(), "2020-01-01", "2020-12-31");
    // rows by name: "其他" is written only for a unit that holds something of no class
    QHash<QString, QList<double>> sums;
    const QStringList amounts{QStringLiteral("starttotal"), QStringLiteral("addtotal"), QStringLiteral("subtotal"),
                              QStringLiteral("endtotal")};
    for (const char *unit : {"U1", "U2", "U3"})
        for (const QVariantMap &row : changes(UnitChoice::listed({QString::fromLatin1(unit)}), "2020-01-01", "2020-12-31")) {
            QList<double> &sum = sums[row.value(QStringLiteral("name")).toString()];
            sum.resize(amounts.size());
            for (int f = 0; f < amounts.size(); ++f)
                sum[f] += row.value(amounts.at(f)).toDouble();
        }
    ASSERT_EQ(sums.size(), whole.size());
    for (const QVariantMap &row : whole)
        for (int f = 0; f < amounts.size(); ++f)
            EXPECT_EQ(text(row.value(amounts.at(f)).toDouble()), text(sums.value(row.value(QStringLiteral("name")).toString()).value(f)))
                << row.value(QStringLiteral("name")).toString().toStdString() << ' ' << f;
}

// Accessories of every status registered within the period (none is ever disposed of by a row; the
// ones held are those in use and idle),
// and areas whose sums are no exact binary fractions: the end of the period as stored is the
// holding at its end as stored, class by class and figure by figure, in the table and in the
// quick-report batch, and every quantity is stored to the hundredth.
TEST_F(ElevenClassTables, TheEndOfAPeriodIsTheHoldingAtItsEndAsStored)
{
    using assets::test::InsertRow;
    for (const char *sign : {"0", "1", "2", "3", "4", "8"})
        InsertRow(db(), QStringLiteral("accessory"), {{"fixtureno", "E2"}, {"dwbm", "U1"}, {"class11", "03"}, {"price", 1000},
                                                      {"sign", sign}, {"optiondate", "2020-09-01"}});
    for (const auto &[code, area] : {std::pair{"L7", 110.1}, std::pair{"L8", 0.3}, std::pair{"L9", 2581.9}})
        InsertRow(db(), QStringLiteral("earth"), {{"code", code}, {"dwbm", "U1"}, {"area", area}, {"total", 100},
                                                  {"state", "0"}, {"optiondate", "2020-03-03"}});
    InsertRow(db(), QStringLiteral("house"), {{"code", "H7"}, {"dwbm", "U1"}, {"buildarea", 1000.1}, {"total", 100},
                                              {"state", "0"}, {"optiondate", "2020-04-04"}});
    InsertRow(db(), QStringLiteral("house"), {{"code", "H8"}, {"dwbm", "U1"}, {"buildarea", 0.7}, {"total", 100},
                                              {"state", "0"}, {"optiondate", "2020-04-05"}});
    const auto stored = [](const QVariant &v) { return QString::number(v.toDouble(), 'g', 17); };
    RunElevenClassTable(db(), session, scope(), UnitChoice::listed({QStringLiteral("U1")}), QStringLiteral("2020-12-31"), run);
    QStringList held;
    for (const QVariantMap &row : HoldingsList(run).rows(db()))
        held << row.value(QStringLiteral("name")).toString() + QLatin1Char(' ') + stored(row.value(QStringLiteral("price"))) + QLatin1Char(' ')
                    + stored(row.value(QStringLiteral("total")));
    held.removeLast();   // the total row carries no quantity
    ASSERT_EQ(held.size(), 12);
    // class 03: 5350 and the accessories held (in use, idle)
    EXPECT_EQ(held.at(2).section(QLatin1Char(' '), 2), QStringLiteral("7350"));

    const auto ends = [&stored](const QList<QVariantMap> &rows) {
        QStringList out;
        for (const QVariantMap &row : rows.mid(0, rows.size() - 1)) {
            out << row.value(QStringLiteral("name")).toString() + QLatin1Char(' ') + stored(row.value(QStringLiteral("endnum")))
                    + QLatin1Char(' ') + stored(row.value(QStringLiteral("endtotal")));
            for (const char *q : {"startnum", "addnum", "subnum", "endnum"}) {
                const double v = row.value(QString::fromLatin1(q)).toDouble();
                EXPECT_EQ(v, RoundTo(v, 2)) << q << ' ' << stored(v).toStdString();
            }
        }
        return out;
    };
    EXPECT_EQ(ends(changes(UnitChoice::listed({QStringLiteral("U1")}), "2020-01-01", "2020-12-31")), held);

    db().execute(QStringLiteral("delete from gz11zj"));
    db().execute(QStringLiteral("insert into hzfmb_nb (dwdm, a1, nd, tblx, xx_1) values ('U1', '第一中学', '2020', '填报单位', '1')"));
    FillQuickReportElevenClass(db(), session, scope(), QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), {});
    EXPECT_EQ(ends(db().rows(QStringLiteral("select * from gz11zj where dwbm='U1' order by xh"))), held);
}

TEST_F(ElevenClassTables, TheQuickReportTableHoldsOneSetPerReportingUnitAndYear)
{
    db().execute(QStringLiteral("delete from gz11zj"));
    const QString unit = QStringLiteral("insert into hzfmb_nb (dwdm, a1, nd, tblx, xx_1) values (?, ?, ?, ?, ?)");
    db().execute(unit, {"U1", "第一中学", "2020", "填报单位", "1"});
    db().execute(unit, {"U2", "第二中学", "2020", "填报单位", "1A"});
    db().execute(unit, {"U3", "第三小学", "2020", "汇总单位", "1AA"});
    db().execute(unit, {"BU", "禁区中学", "2020", "填报单位", "1Z"});
    db().execute(unit, {"U9", "外单位", "2009", "填报单位", "9"});
    // another year's rows stay
    db().execute(QStringLiteral("insert into gz11zj (dwbm, nd, name, endtotal) values ('U1', '2019', '合  计', 1)"));
    QStringList steps;
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(FillQuickReportElevenClass(db(), session, scope(), QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"),
                                             [&steps](int percent, const QString &name) {
                                                 steps << QString::number(percent) + name;
                                             }),
                  2);
    EXPECT_EQ(steps.mid(0, 2), (QStringList{QStringLiteral("50第一中学"), QStringLiteral("100第二中学")}));
    // U1 alone: its eleven classes, 其他 and the total; U2: the classes and the total
    const auto rowsOf = [this](const char *dwbm, const char *nd) {
        return db().rows(QStringLiteral("select name, endtotal from gz11zj where dwbm=? and nd=? order by xh"),
                         {QString::fromLatin1(dwbm), QString::fromLatin1(nd)});
    };
    const QList<QVariantMap> own = rowsOf("U1", "2020");
    ASSERT_EQ(own.size(), 13);
    EXPECT_EQ(own.last().value(QStringLiteral("endtotal")).toDouble(), 168700.0);
    const QList<QVariantMap> second = rowsOf("U2", "2020");
    ASSERT_EQ(second.size(), 12);
    EXPECT_EQ(second.last().value(QStringLiteral("endtotal")).toDouble(), 2000.0);
    EXPECT_EQ(rowsOf("U1", "2019").size(), 1);
    EXPECT_EQ(count(QStringLiteral("gz11zj"), QStringLiteral("dwbm in ('U3','BU','U9')")), 0);
}

// Every unit's total in one reading is the total of the table of that unit alone, on the dates
// around the world's disposals and changes; the barred unit counts nothing, and a unit without
// cards 0.
TEST_F(ElevenClassTables, TheTotalsOfEveryUnitAtOnceAreEachUnitsOwnTable)
{
    db().execute(QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1) values ('U7','U7','U1','空单位','1B')"));
    const QStringList units{QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3"), QStringLiteral("U9"),
                            QStringLiteral("BU"), QStringLiteral("U7")};
    for (const char *date : {"2019-12-31", "2020-01-01", "2020-06-30", "2020-12-31", "2021-12-31"}) {
        SCOPED_TRACE(date);
        const QHash<QString, double> totals = ElevenClassTotalsByUnit(db(), session, scope(), units, QString::fromLatin1(date));
        for (const QString &unit : units) {
            SCOPED_TRACE(unit.toStdString());
            const double alone =
                RunElevenClassTable(db(), session, scope(), UnitChoice::listed({unit}), QString::fromLatin1(date), run);
            EXPECT_EQ(totals.value(unit, -1), alone);
        }
    }
    const QHash<QString, double> atEnd = ElevenClassTotalsByUnit(db(), session, scope(), units, QStringLiteral("2020-12-31"));
    EXPECT_EQ(atEnd.value(QStringLiteral("U1")), 168700.0);
    EXPECT_EQ(atEnd.value(QStringLiteral("BU")), 0.0);
    EXPECT_EQ(atEnd.value(QStringLiteral("U7")), 0.0);
}

// The totals take their class rows from classify11 as the table does: a class the table lacks
// (buildings, equipment 04) counts in neither, and equipment of a class outside 03 to 10 in "其他".
TEST_F(ElevenClassTables, TheTotalsOfEveryUnitTakeTheClassesOfTheClassTable)
{
    const QList<QVariantMap> lacking = db().rows(QStringLiteral("select code, name from classify11 where code in ('02', '04')"));
    ASSERT_EQ(lacking.size(), 2);
    db().execute(QStringLiteral("delete from classify11 where code in ('02', '04')"));
    const QStringList units{QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U9")};
    for (const char *date : {"2020-06-30", "2021-12-31"}) {
        SCOPED_TRACE(date);
        const QHash<QString, double> totals = ElevenClassTotalsByUnit(db(), session, scope(), units, QString::fromLatin1(date));
        for (const QString &unit : units) {
            SCOPED_TRACE(unit.toStdString());
            EXPECT_EQ(totals.value(unit, -1),
                      RunElevenClassTable(db(), session, scope(), UnitChoice::listed({unit}), QString::fromLatin1(date), run));
        }
    }
    // U1 without its building H1 (95000 at the end of 2020) and expansion X2 (2000); its class-04
    // equipment holds nothing then
    EXPECT_EQ(ElevenClassTotalsByUnit(db(), session, scope(), units, QStringLiteral("2020-12-31")).value(QStringLiteral("U1")),
              168700.0 - 95000 - 2000);
    // the class table is the program's shared one
    for (const QVariantMap &row : lacking)
        db().execute(QStringLiteral("insert into classify11 (code, name) values (?, ?)"),
                     {row.value(QStringLiteral("code")), row.value(QStringLiteral("name"))});
}

TEST_F(ElevenClassTables, ADateThatIsNoDateIsRefused)
{
    EXPECT_THROW(RunElevenClassTable(db(), session, scope(), selected(), QStringLiteral("2020-02-30"), run),
                 Refusal);
    EXPECT_TRUE(run.isEmpty());
}

}  // namespace

}  // namespace quorin::statistics::test
