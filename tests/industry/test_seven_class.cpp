// The seven-class increase/decrease table: each class's rule on small sets of cards around the
// bounds of 2020, the shape of the table (its order, the two summary rows, codes without a class,
// the units counted, the refusals) and two workstations running it at once.

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "IndustryDb.h"
#include "Refusals.h"
#include "core/data/AssetKinds.h"
#include "core/data/ScratchRuns.h"
#include "industry/logic/SevenClassTable.h"

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;

const QString kStart = u"2020-01-01"_s;
const QString kEnd = u"2020-12-31"_s;

// opening, added, disposed and closing, each quantity then amount
using Row = std::array<double, 8>;

class SevenClassTable : public IndustryDb {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        addUnit(u"U2"_s, u"U1"_s, u"第二中学"_s);
        setBase(500, 100);
        setClassList(u"tj_classify6"_s, {{u"01"_s, u"房屋及构筑物"_s}, {u"02"_s, u"专用设备-仪器"_s}, {u"03"_s, u"专用设备-其它"_s},
                                         {u"04"_s, u"一般设备"_s},     {u"05"_s, u"图书"_s},           {u"06"_s, u"文物及陈列品"_s},
                                         {u"07"_s, u"交通运输设备"_s}, {u"08"_s, u"其他"_s}});
        chooseUnits(session, {u"U1"_s});
    }

    // Cards, as their registers store them; an internal class of null leaves the column empty.
    static void card(const QString &kind, const QString &code, double count, double value, const QString &date,
                     const QString &state = u"0"_s, const QVariant &internalClass = {}, const QString &unit = u"U1"_s)
    {
        QVariantMap extra;
        if (!internalClass.isNull())
            extra.insert(KindOf(kind).internalClassColumn, internalClass);
        assets::test::InsertReportCard(db(), {.kind = kind, .code = code, .unit = unit, .count = count, .value = value,
                                              .date = date, .state = state, .extra = extra});
    }
    // A card whose present figures differ from those it was registered with.
    static void cardRegistered(const QString &kind, const QString &code, double count, double value, double registeredCount,
                               double registeredValue, const QString &date, const QVariant &internalClass = {})
    {
        QVariantMap extra;
        if (!internalClass.isNull())
            extra.insert(KindOf(kind).internalClassColumn, internalClass);
        assets::test::InsertReportCard(db(), {.kind = kind, .code = code, .count = count, .value = value, .date = date,
                                              .registeredCount = registeredCount, .registeredValue = registeredValue,
                                              .extra = extra});
    }
    // A disposal row of the card, of its own unit.
    static void dispose(const QString &kind, const QString &code, double count, double value, const QString &date)
    {
        const AssetDisposals &d = KindOf(kind).disposals;
        QVariantMap row{{d.codeColumn, code}, {u"dwbm"_s, u"U1"_s}, {d.value, value}, {u"optiondate"_s, date}};
        if (!d.count.isEmpty())
            row.insert(d.count, count);
        if (!d.kindColumn.isEmpty())
            row.insert(d.kindColumn, d.kindValue);
        assets::test::InsertRow(db(), d.table, row);
    }
    // A value change (area change for buildings) of the card registered on `registered`.
    static void change(const QString &kind, const QString &code, const QString &date, const QString &registered,
                       double total, double area = 0, const QString &unit = u"U1"_s)
    {
        assets::test::InsertRow(db(), u"bdk"_s,
                                {{u"type"_s, KindOf(kind).changeKind}, {u"classify"_s, u"调整"_s}, {u"code"_s, code},
                                 {u"dwbm"_s, unit}, {u"sj"_s, date}, {u"olddate"_s, registered}, {u"total"_s, total},
                                 {u"buildarea"_s, area}, {u"sign"_s, u"0"_s}});
    }
    static void clearCards()
    {
        QStringList tables{u"bdk"_s};
        for (const AssetKind &kind : AssetKinds::instance().all())
            tables << kind.table << kind.disposals.table;
        tables.removeAll(QString());
        tables.removeDuplicates();
        for (const QString &table : tables)
            db().execute(u"delete from "_s + table);
    }

    QList<QVariantMap> run(SevenClassRequest request = {kStart, kEnd, true})
    {
        request.chosen = chosenOf(session);
        RunSevenClassChanges(db(), session, session.unitScopeOfVisibleUnits(), request, m_run);
        return SevenClassList(m_run).rows(db());
    }
    static Row figures(const QVariantMap &row)
    {
        Row r{};
        const QStringList fields = SevenClassFields().mid(2);
        for (int i = 0; i < 8; ++i)
            r[i] = row.value(fields.at(i)).toDouble();
        return r;
    }
    static QStringList column(const QList<QVariantMap> &rows, const QString &field)
    {
        QStringList values;
        for (const QVariantMap &row : rows)
            values << row.value(field).toString();
        return values;
    }
    static QString text(const Row &r)
    {
        QStringList t;
        for (double v : r)
            t << QString::number(v, 'f', 2);
        return t.join(u' ');
    }

    ScratchRun m_run;
};

TEST_F(SevenClassTable, EachClassCountsItsCardsByItsRule)
{
    const QString instruments = u"B.专用设备-仪器"_s, otherDedicated = u"B.专用设备-其它"_s, general = u"C.一般设备"_s,
                  transport = u"F.交通运输设备"_s;
    struct Case {
        const char *what;
        std::function<void()> cards;
        QMap<QString, Row> expected;   // the class rows that move; every other class row is zeros
    };
    const QList<Case> cases = {
        {"registered on the start and end dates: added; before: opening; after, or not accepted: nowhere",
         [&] {
             card(u"equipment"_s, u"A1"_s, 2, 1000, kStart, u"0"_s, instruments);
             card(u"equipment"_s, u"A2"_s, 1, 600, kEnd, u"0"_s, instruments);
             card(u"equipment"_s, u"A3"_s, 1, 700, u"2021-01-01"_s, u"0"_s, instruments);
             card(u"equipment"_s, u"A4"_s, 1, 900, u"2019-06-01"_s, u"4"_s, instruments);
             card(u"equipment"_s, u"A5"_s, 1, 800, u"2019-12-31"_s, u"0"_s, instruments);
         },
         {{u"02"_s, {1, 800, 3, 1600, 0, 0, 4, 2400}}}},
        {"disposed on the start date: opening and disposed; after the end: opening and closing",
         [&] {
             card(u"equipment"_s, u"B1"_s, 1, 800, u"2019-05-01"_s, u"1"_s, otherDedicated);
             dispose(u"equipment"_s, u"B1"_s, 1, 800, kStart);
             card(u"equipment"_s, u"B2"_s, 1, 700, u"2019-02-02"_s, u"1"_s, otherDedicated);
             dispose(u"equipment"_s, u"B2"_s, 1, 700, u"2021-01-15"_s);
             card(u"equipment"_s, u"B3"_s, 1, 650, u"2019-02-02"_s, u"1"_s, otherDedicated);
             dispose(u"equipment"_s, u"B3"_s, 1, 650, u"2019-12-31"_s);
         },
         {{u"03"_s, {2, 1500, 0, 0, 1, 800, 1, 700}}}},
        {"a card registered in the period enters at its registration figures with its changes up to the end, once",
         [&] {
             card(u"equipment"_s, u"C1"_s, 1, 2400, u"2020-06-01"_s, u"0"_s, transport);
             change(u"equipment"_s, u"C1"_s, u"2020-08-01"_s, u"2020-06-01"_s, 100);
             change(u"equipment"_s, u"C1"_s, u"2021-02-01"_s, u"2020-06-01"_s, 300);
             card(u"equipment"_s, u"C2"_s, 1, 850, u"2019-01-01"_s, u"0"_s, transport);
             change(u"equipment"_s, u"C2"_s, u"2020-03-01"_s, u"2019-01-01"_s, -200);
             change(u"equipment"_s, u"C2"_s, u"2021-03-01"_s, u"2019-01-01"_s, 50);
         },
         {{u"07"_s, {1, 1000, 1, 2100, 0, 200, 2, 2900}}}},
        {"equipment from base on (an accessory by its own price), furniture from base1 on; in-use equipment "
         "below base is never written off",
         [&] {
             card(u"equipment"_s, u"D1"_s, 1, 500, u"2019-01-01"_s, u"0"_s, instruments);
             card(u"accessories"_s, u"D1"_s, 0, 600, u"2019-06-01"_s, u"0"_s, instruments);
             card(u"equipment"_s, u"D2"_s, 1, 499.99, u"2019-01-01"_s, u"0"_s, instruments);
             card(u"equipment"_s, u"D3"_s, 1, 300, u"2019-01-01"_s, u"0"_s, general);
             card(u"furniture"_s, u"D4"_s, 10, 1000, u"2019-01-01"_s, u"0"_s, general);
             card(u"furniture"_s, u"D5"_s, 10, 999, u"2019-01-01"_s, u"0"_s, general);
         },
         {{u"02"_s, {1, 1100, 0, 0, 0, 0, 1, 1100}}, {u"04"_s, {10, 1000, 0, 0, 0, 0, 10, 1000}}}},
        {"a furniture value change counts in its card's class only",
         [&] {
             cardRegistered(u"furniture"_s, u"F1"_s, 1, 250, 1, 200, u"2019-03-03"_s, general);
             change(u"furniture"_s, u"F1"_s, u"2020-07-07"_s, u"2019-03-03"_s, 50);
         },
         {{u"04"_s, {1, 200, 0, 50, 0, 0, 1, 250}}}},
        {"equipment and furniture of no internal class or of another one are class 08's",
         [&] {
             card(u"equipment"_s, u"G1"_s, 1, 600, u"2019-01-01"_s);
             card(u"equipment"_s, u"G2"_s, 1, 700, u"2019-01-01"_s, u"0"_s, u"Z.其他设备"_s);
             card(u"furniture"_s, u"G3"_s, 2, 300, u"2019-01-01"_s);
             // furniture of an equipment class other than 一般设备 is in no class of its own
             card(u"furniture"_s, u"G4"_s, 1, 200, u"2019-01-01"_s, u"0"_s, u"B.专用设备-仪器"_s);
         },
         {{u"08"_s, {5, 1800, 0, 0, 0, 0, 5, 1800}}}},
        {"land by its area, added land included; clothing and animals and plants in 08",
         [&] {
             card(u"land"_s, u"L1"_s, 1000, 50000, u"2010-01-01"_s);
             card(u"land"_s, u"L2"_s, 200.5, 8000, u"2020-02-02"_s);
             card(u"land"_s, u"L3"_s, 10, 100, u"2019-01-01"_s, u"1"_s);
             dispose(u"land"_s, u"L3"_s, 10, 100, u"2020-05-05"_s);
             card(u"clothing"_s, u"K1"_s, 5, 500, u"2020-08-08"_s);
             card(u"things"_s, u"T1"_s, 3, 300, u"2019-01-01"_s);
         },
         {{u"08"_s, {1013, 50400, 205.5, 8500, 10, 100, 1208.5, 58800}}}},
        {"buildings by area: the expansions of a building disposed in the period among the disposals",
         [&] {
             card(u"buildings"_s, u"H1"_s, 100, 90000, u"2015-01-01"_s, u"1"_s);
             dispose(u"buildings"_s, u"H1"_s, 100, 90000, u"2020-06-30"_s);
             assets::test::InsertReportCard(db(), {.kind = u"expansions"_s, .code = u"H1"_s, .count = 20, .value = 10000,
                                                   .date = u"2016-01-01"_s, .state = u"1"_s,
                                                   .extra = {{KindOf(u"expansions"_s).disposedOn, u"2020-06-30"_s}}});
             card(u"buildings"_s, u"H2"_s, 55.5, 30000, u"2020-03-03"_s);
         },
         {{u"01"_s, {120, 100000, 55.5, 30000, 120, 100000, 55.5, 30000}}}},
        {"raised in the period, then disposed of in it: opening as it stood, the change added, the disposal taken off",
         [&] {
             assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"X1"_s, .count = 1, .value = 1200,
                                                   .date = u"2019-01-01"_s, .state = u"1"_s, .registeredCount = 1,
                                                   .registeredValue = 1000,
                                                   .extra = {{KindOf(u"equipment"_s).internalClassColumn, instruments}}});
             change(u"equipment"_s, u"X1"_s, u"2020-03-01"_s, u"2019-01-01"_s, 200);
             dispose(u"equipment"_s, u"X1"_s, 1, 1200, u"2020-08-01"_s);
             cardRegistered(u"equipment"_s, u"X2"_s, 1, 900, 1, 1000, u"2019-01-01"_s, otherDedicated);
             change(u"equipment"_s, u"X2"_s, kStart, u"2019-01-01"_s, -100);
         },
         {{u"02"_s, {1, 1000, 0, 200, 1, 1200, 0, 0}}, {u"03"_s, {1, 1000, 0, 0, 0, 100, 1, 900}}}},
        {"a batch disposed of in two rows after a change: the change comes off the opening once",
         [&] {
             assets::test::InsertReportCard(db(), {.kind = u"furniture"_s, .code = u"X3"_s, .count = 0, .value = 0,
                                                   .date = u"2019-01-01"_s, .state = u"1"_s, .registeredCount = 10,
                                                   .registeredValue = 2000,
                                                   .extra = {{KindOf(u"furniture"_s).internalClassColumn, general}}});
             change(u"furniture"_s, u"X3"_s, u"2020-02-01"_s, u"2019-01-01"_s, 100);
             dispose(u"furniture"_s, u"X3"_s, 4, 840, u"2020-03-01"_s);
             dispose(u"furniture"_s, u"X3"_s, 6, 1260, u"2020-04-01"_s);
         },
         {{u"04"_s, {10, 2000, 0, 100, 10, 2100, 0, 0}}}},
        {"equipment of 04 and 08 below base, disposed of or in use, counts nowhere",
         [&] {
             card(u"equipment"_s, u"X4"_s, 1, 300, u"2019-01-01"_s, u"1"_s);
             dispose(u"equipment"_s, u"X4"_s, 1, 300, u"2020-05-05"_s);
             card(u"equipment"_s, u"X5"_s, 1, 300, u"2020-05-05"_s, u"0"_s, general);
         },
         {}},
        {"books and relics",
         [&] {
             card(u"books"_s, u"B0"_s, 50, 1000, u"2019-01-01"_s);
             cardRegistered(u"books"_s, u"B1"_s, 80, 2400, 100, 3000, u"2020-03-01"_s);
             dispose(u"books"_s, u"B1"_s, 20, 600, u"2020-10-10"_s);
             card(u"relics"_s, u"R1"_s, 1, 9000, u"2019-01-01"_s);
         },
         {{u"05"_s, {50, 1000, 100, 3000, 20, 600, 130, 3400}}, {u"06"_s, {1, 9000, 0, 0, 0, 0, 1, 9000}}}},
        {"a value change of books counts like any other",
         [&] {
             cardRegistered(u"books"_s, u"B5"_s, 50, 1100, 50, 1000, u"2019-01-01"_s);
             change(u"books"_s, u"B5"_s, u"2020-04-04"_s, u"2019-01-01"_s, 100);
         },
         {{u"05"_s, {50, 1000, 0, 100, 0, 0, 50, 1100}}}},
        {"a disposed card takes the changes of its own unit and kind only, not those of its number elsewhere",
         [&] {
             card(u"equipment"_s, u"Y1"_s, 1, 1000, u"2019-01-01"_s, u"1"_s, instruments);
             dispose(u"equipment"_s, u"Y1"_s, 1, 1000, u"2020-06-06"_s);
             change(u"equipment"_s, u"Y1"_s, u"2020-03-03"_s, u"2019-01-01"_s, 300, 0, u"U2"_s);
             change(u"furniture"_s, u"Y1"_s, u"2020-03-03"_s, u"2019-01-01"_s, 500);
         },
         {{u"02"_s, {1, 1000, 0, 0, 1, 1000, 0, 0}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearCards();
        c.cards();
        for (const QVariantMap &row : run()) {
            const QString classify = row.value(u"classify"_s).toString();
            if (classify.isEmpty())
                continue;   // the summary rows: below
            EXPECT_EQ(text(figures(row)), text(c.expected.value(classify, Row{}))) << classify.toStdString();
        }
    }
}

// One fixture of every kind around the bounds of 2020, its rows worked out by hand from the class
// rules: cards registered or disposed on the start and end dates, changes inside and after the
// period, prices on both sides of base (500) and base1 (100), a null class, a relic and a clothing
// card sharing a number, a unit not chosen.
TEST_F(SevenClassTable, AFixtureOfEveryKindGivesTheTableWorkedOutByHand)
{
    const QString instruments = u"B.专用设备-仪器"_s, otherDedicated = u"B.专用设备-其它"_s, general = u"C.一般设备"_s,
                  transport = u"F.交通运输设备"_s;
    // 01: in use before (its area and value raised in the period), registered on the start date, an expansion
    cardRegistered(u"buildings"_s, u"H10"_s, 220, 105000, 200, 100000, u"2019-04-04"_s);
    change(u"buildings"_s, u"H10"_s, u"2020-05-01"_s, u"2019-04-04"_s, 5000, 20);
    card(u"buildings"_s, u"H11"_s, 80, 40000, kStart);
    assets::test::InsertReportCard(db(), {.kind = u"expansions"_s, .code = u"H10"_s, .count = 10, .value = 2000,
                                          .date = u"2020-03-03"_s});
    // 02: disposed on the start date; below base and disposed; registered on the start date; an
    // accessory below base; another unit's; raised after the end
    card(u"equipment"_s, u"E1"_s, 1, 800, u"2019-06-01"_s, u"1"_s, instruments);
    dispose(u"equipment"_s, u"E1"_s, 1, 800, kStart);
    card(u"equipment"_s, u"E2"_s, 1, 450, u"2019-01-01"_s, u"1"_s, instruments);
    dispose(u"equipment"_s, u"E2"_s, 1, 450, u"2020-05-01"_s);
    card(u"equipment"_s, u"E3"_s, 1, 1000, kStart, u"0"_s, instruments);
    card(u"accessories"_s, u"E3"_s, 0, 300, u"2019-01-01"_s, u"0"_s, instruments);
    card(u"equipment"_s, u"E5"_s, 1, 900, u"2019-01-01"_s, u"0"_s, instruments, u"U2"_s);
    cardRegistered(u"equipment"_s, u"E6"_s, 1, 2500, 1, 2000, u"2019-03-01"_s, instruments);
    change(u"equipment"_s, u"E6"_s, u"2021-02-01"_s, u"2019-03-01"_s, 500);
    // 03: registered in the period and raised after the end; lowered in the period
    cardRegistered(u"equipment"_s, u"F1"_s, 2, 1500, 2, 1200, u"2020-03-01"_s, otherDedicated);
    change(u"equipment"_s, u"F1"_s, u"2021-01-10"_s, u"2020-03-01"_s, 300);
    cardRegistered(u"equipment"_s, u"F2"_s, 1, 500, 1, 700, u"2019-01-01"_s, otherDedicated);
    change(u"equipment"_s, u"F2"_s, u"2020-06-01"_s, u"2019-01-01"_s, -200);
    // 04: furniture disposed on the start date, below base1, registered on the end date, raised in
    // the period it was registered in; equipment and an accessory between base1 and base
    card(u"furniture"_s, u"G1"_s, 10, 1500, u"2019-01-01"_s, u"1"_s, general);
    dispose(u"furniture"_s, u"G1"_s, 10, 1500, kStart);
    card(u"furniture"_s, u"G2"_s, 5, 400, u"2019-01-01"_s, u"0"_s, general);
    card(u"furniture"_s, u"G3"_s, 2, 300, kEnd, u"0"_s, general);
    cardRegistered(u"furniture"_s, u"G4"_s, 4, 900, 4, 800, u"2020-04-01"_s, general);
    change(u"furniture"_s, u"G4"_s, u"2020-09-01"_s, u"2020-04-01"_s, 100);
    card(u"equipment"_s, u"G5"_s, 1, 300, u"2019-01-01"_s, u"0"_s, general);
    card(u"accessories"_s, u"G5"_s, 0, 200, u"2019-01-01"_s, u"0"_s, general);
    // 05: part of a batch disposed on the start date; registered in the period, part disposed
    cardRegistered(u"books"_s, u"B1"_s, 90, 1800, 100, 2000, u"2019-05-05"_s);
    dispose(u"books"_s, u"B1"_s, 10, 200, kStart);
    cardRegistered(u"books"_s, u"B2"_s, 50, 500, 60, 600, u"2020-02-02"_s);
    dispose(u"books"_s, u"B2"_s, 10, 100, u"2020-11-11"_s);
    // 06: disposed on the end date; the clothing of the same number is 08's
    card(u"relics"_s, u"R1"_s, 1, 5000, u"2019-01-01"_s, u"1"_s);
    dispose(u"relics"_s, u"R1"_s, 1, 5000, kEnd);
    card(u"clothing"_s, u"R1"_s, 3, 30, u"2019-01-01"_s);
    // 07: below base, raised in the period: nowhere; under stocktaking or not accepted: nowhere
    cardRegistered(u"equipment"_s, u"T1"_s, 1, 400, 1, 300, u"2019-01-01"_s, transport);
    change(u"equipment"_s, u"T1"_s, u"2020-05-05"_s, u"2019-01-01"_s, 100);
    card(u"equipment"_s, u"T2"_s, 1, 9000, u"2020-02-02"_s, u"2"_s, transport);
    card(u"equipment"_s, u"T3"_s, 1, 9000, u"2020-02-02"_s, u"4"_s, transport);
    // 08: equipment of no class, furniture of no class registered in the period, land registered on
    // the start date and land disposed, animals and plants on the end date and after it
    card(u"equipment"_s, u"H1"_s, 1, 600, u"2019-01-01"_s);
    card(u"furniture"_s, u"H2"_s, 3, 450, u"2020-06-06"_s);
    card(u"land"_s, u"L1"_s, 100.5, 10000, kStart);
    card(u"land"_s, u"L2"_s, 50, 5000, u"2018-01-01"_s, u"1"_s);
    dispose(u"land"_s, u"L2"_s, 50, 5000, u"2020-07-07"_s);
    card(u"things"_s, u"W1"_s, 2, 20, kEnd);
    card(u"things"_s, u"W2"_s, 2, 20, u"2021-01-01"_s);

    const QList<Row> expected = {
        {200, 100000, 110, 47000, 0, 0, 310, 147000},    // 一 房屋及构筑物
        {3, 3500, 3, 2200, 1, 1000, 5, 4700},            // 二 专用设备
        {2, 2800, 1, 1000, 1, 800, 2, 3000},             // ① 仪器
        {1, 700, 2, 1200, 0, 200, 3, 1700},              // ② 其它
        {10, 1500, 6, 1200, 10, 1500, 6, 1200},          // 三 一般设备
        {100, 2000, 60, 600, 20, 300, 140, 2300},        // 四 图书
        {1, 5000, 0, 0, 1, 5000, 0, 0},                  // 五 文物及陈列品
        {0, 0, 0, 0, 0, 0, 0, 0},                        // 六 交通运输设备
        {54, 5630, 105.5, 10470, 50, 5000, 109.5, 11100},  // 七 其他
        {368, 117630, 284.5, 61470, 82, 12800, 570.5, 166300},  // 合  计
    };
    const QList<QVariantMap> rows = run();
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(text(figures(rows.at(i))), text(expected.at(i))) << rows.at(i).value(u"name"_s).toString().toStdString();
}

// A card registered in the period and then lowered or disposed of in it is added at its
// registration figures, and its decreases are disposals: books of 50 volumes lowered by 5 and
// disposed of by 10 are added 50 / 2500 and taken off 15 / 750; a raise of a card registered in
// the period is an addition. Every class still opens, moves and closes consistently.
TEST_F(SevenClassTable, ACardRegisteredAndDecreasedInThePeriodIsAddedWholeAndItsDecreasesAreDisposals)
{
    // 01: 100 m2 for 10000 registered in the period, lowered by 10 m2 and 1000 in it
    card(u"buildings"_s, u"H1"_s, 90, 9000, u"2020-02-01"_s);
    change(u"buildings"_s, u"H1"_s, u"2020-05-01"_s, u"2020-02-01"_s, -1000, -10);
    // 02: one registered at 1000 and lowered by 200, one registered at 1000 and raised by 100
    card(u"equipment"_s, u"E1"_s, 1, 800, u"2020-03-01"_s, u"0"_s, u"B.专用设备-仪器"_s);
    change(u"equipment"_s, u"E1"_s, u"2020-07-01"_s, u"2020-03-01"_s, -200);
    card(u"equipment"_s, u"E2"_s, 1, 1100, u"2020-03-01"_s, u"0"_s, u"B.专用设备-仪器"_s);
    change(u"equipment"_s, u"E2"_s, u"2020-04-01"_s, u"2020-03-01"_s, 100);
    // 05: books of 50 volumes for 2500, lowered by 5 volumes and 250, 10 volumes disposed of
    cardRegistered(u"books"_s, u"B1"_s, 35, 1750, 50, 2500, u"2020-03-01"_s);
    assets::test::InsertRow(db(), u"bdk"_s,
                            {{u"type"_s, KindOf(u"books"_s).changeKind}, {u"classify"_s, u"调整"_s}, {u"code"_s, u"B1"_s},
                             {u"dwbm"_s, u"U1"_s}, {u"sj"_s, u"2020-06-01"_s}, {u"olddate"_s, u"2020-03-01"_s},
                             {u"total"_s, -250}, {u"intotal"_s, -5}, {u"sign"_s, u"0"_s}});
    dispose(u"books"_s, u"B1"_s, 10, 500, u"2020-09-01"_s);
    // 04: furniture of 2 pieces for 600 registered in the period, lowered by 100
    cardRegistered(u"furniture"_s, u"F1"_s, 2, 500, 2, 600, u"2020-02-02"_s, u"C.一般设备"_s);
    change(u"furniture"_s, u"F1"_s, u"2020-08-01"_s, u"2020-02-02"_s, -100);

    const QList<QVariantMap> rows = run();
    const auto rowOf = [&rows](const QString &classify) {
        for (const QVariantMap &r : rows)
            if (r.value(u"classify"_s).toString() == classify)
                return figures(r);
        return Row{};
    };
    const struct { const char *classify; Row row; } expected[] = {
        {"01", {0, 0, 100, 10000, 10, 1000, 90, 9000}},
        {"02", {0, 0, 2, 2100, 0, 200, 2, 1900}},
        {"04", {0, 0, 2, 600, 0, 100, 2, 500}},
        {"05", {0, 0, 50, 2500, 15, 750, 35, 1750}},
    };
    for (const auto &c : expected)
        EXPECT_EQ(text(rowOf(QString::fromLatin1(c.classify))), text(c.row)) << c.classify;
    for (const QVariantMap &r : rows) {
        const Row f = figures(r);
        EXPECT_DOUBLE_EQ(f[0] + f[2] - f[4], f[6]) << r.value(u"name"_s).toString().toStdString();
        EXPECT_DOUBLE_EQ(f[1] + f[3] - f[5], f[7]) << r.value(u"name"_s).toString().toStdString();
    }
}

TEST_F(SevenClassTable, TheTableReadsInItsOrderWithTheDedicatedEquipmentAndTotalRowsSummingTheClasses)
{
    // no cards: every row, in the table's order, of zeros
    QList<QVariantMap> rows = run();
    EXPECT_EQ(column(rows, u"y11"_s), (QStringList{u"一"_s, u"二"_s, u"  ①"_s, u"  ②"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s,
                                                   u"七"_s, QString()}));
    EXPECT_EQ(column(rows, u"y12"_s), (QStringList{u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s, u"08"_s,
                                                   u"09"_s, u"10"_s}));
    EXPECT_EQ(column(rows, u"name"_s).mid(0, 3), (QStringList{u"房屋及构筑物"_s, u"专用设备"_s, u"专用设备-仪器"_s}));
    EXPECT_EQ(rows.last().value(u"name"_s).toString(), u"合  计"_s);
    for (const QVariantMap &row : rows)
        EXPECT_EQ(text(figures(row)), text(Row{})) << row.value(u"name"_s).toString().toStdString();

    // the two summary rows add up the class rows figure by figure
    card(u"equipment"_s, u"E1"_s, 2, 1000.25, u"2019-01-01"_s, u"0"_s, u"B.专用设备-仪器"_s);
    card(u"equipment"_s, u"E2"_s, 1, 3000, u"2020-05-05"_s, u"0"_s, u"B.专用设备-其它"_s);
    change(u"equipment"_s, u"E2"_s, u"2020-06-06"_s, u"2020-05-05"_s, -500);
    card(u"books"_s, u"B1"_s, 10, 100.5, u"2019-01-01"_s);
    card(u"land"_s, u"L1"_s, 33.3, 700, u"2020-02-02"_s);
    rows = run();
    ASSERT_EQ(rows.size(), 10);
    Row dedicated{}, total{};
    for (const QVariantMap &row : rows) {
        const QString classify = row.value(u"classify"_s).toString();
        for (int i = 0; i < 8; ++i) {
            if (classify == u"02"_s || classify == u"03"_s)
                dedicated[i] += figures(row)[i];
            if (!classify.isEmpty())
                total[i] += figures(row)[i];
        }
    }
    EXPECT_EQ(text(figures(rows.at(1))), text(dedicated));
    // E2 is added at the 3500 it was registered with, its lowering by 500 a disposal
    EXPECT_EQ(text(figures(rows.at(1))), text(Row{2, 1000.25, 1, 3500, 0, 500, 3, 4000.25}));
    EXPECT_EQ(text(figures(rows.last())), text(total));
    EXPECT_EQ(text(figures(rows.last())), text(Row{12, 1100.75, 34.3, 4200, 0, 500, 46.3, 4800.75}));
    // every row stamped with the current unit, the own unit's cover and the end date
    const QVariantMap stamps = db().rows(u"select username, dwbm, dwname, updwdm, nd from tj_gz6zj where runid=? and xh=1"_s,
                                         {m_run.id}).first();
    EXPECT_EQ(stamps.value(u"username"_s).toString() + stamps.value(u"dwbm"_s).toString() + stamps.value(u"dwname"_s).toString()
                  + stamps.value(u"updwdm"_s).toString() + stamps.value(u"nd"_s).toString(),
              u"U1U1第一中学P02020-12-31"_s);

    // the closing of 2020 is the opening of 2021
    const QList<QVariantMap> next = run({u"2021-01-01"_s, u"2021-12-31"_s, true});
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows.at(i).value(u"endtotal"_s).toDouble(), next.at(i).value(u"starttotal"_s).toDouble()) << i;
}

TEST_F(SevenClassTable, ClassRowsAreKeptToTheFenAndTheTotalAddsThemAsWritten)
{
    setBase(0, 0);
    card(u"equipment"_s, u"E1"_s, 1, 0.004, u"2019-01-01"_s, u"0"_s, u"B.专用设备-仪器"_s);
    card(u"equipment"_s, u"E2"_s, 1, 0.004, u"2019-01-01"_s, u"0"_s, u"F.交通运输设备"_s);
    card(u"equipment"_s, u"E3"_s, 1, 0.004, u"2019-01-01"_s, u"0"_s, u"C.一般设备"_s);
    card(u"land"_s, u"L1"_s, 0.333, 1.006, u"2019-01-01"_s);
    const QList<QVariantMap> rows = run();
    QStringList amounts;
    for (const QVariantMap &row : rows)
        amounts << QString::number(row.value(u"starttotal"_s).toDouble(), 'f', 3);
    // 0.004 three times: 0.00 in each row and in the total; land 1.006 to 1.01, its area 0.333 to 0.33
    EXPECT_EQ(amounts, (QStringList{u"0.000"_s, u"0.000"_s, u"0.000"_s, u"0.000"_s, u"0.000"_s, u"0.000"_s, u"0.000"_s,
                                    u"0.000"_s, u"1.010"_s, u"1.010"_s}));
    EXPECT_EQ(rows.at(8).value(u"startnum"_s).toDouble(), 0.33);
    EXPECT_EQ(rows.at(2).value(u"startnum"_s).toDouble(), 1.0);
}

TEST_F(SevenClassTable, CodesUnitsAndRefusals)
{
    card(u"equipment"_s, u"E1"_s, 1, 1000, u"2019-01-01"_s, u"0"_s, u"B.专用设备-仪器"_s);
    card(u"equipment"_s, u"E2"_s, 1, 2000, u"2019-01-01"_s, u"0"_s, u"B.专用设备-仪器"_s, u"U2"_s);

    // a code of no class: a row of zeros after class 08; without code 03 no "专用设备" row
    setClassList(u"tj_classify6"_s,
                 {{u"02"_s, u"专用设备-仪器"_s}, {u"09"_s, u"新类"_s}, {u"08"_s, u"其他"_s}, {u"00"_s, u"零类"_s}});
    QList<QVariantMap> rows = run();
    EXPECT_EQ(column(rows, u"name"_s), (QStringList{u"专用设备-仪器"_s, u"其他"_s, u"零类"_s, u"新类"_s, u"合  计"_s}));
    EXPECT_EQ(text(figures(rows.at(2))), text(Row{}));
    EXPECT_EQ(text(figures(rows.at(3))), text(Row{}));
    EXPECT_EQ(rows.last().value(u"endtotal"_s).toDouble(), 1000.0);

    // every chosen unit; or the current unit alone, and nothing while it is not chosen
    chooseUnits(session, {u"U1"_s, u"U2"_s});
    EXPECT_EQ(run().last().value(u"endtotal"_s).toDouble(), 3000.0);
    EXPECT_EQ(run({kStart, kEnd, false}).last().value(u"endtotal"_s).toDouble(), 1000.0);
    chooseUnits(session, {u"U2"_s});
    EXPECT_EQ(run({kStart, kEnd, false}).last().value(u"endtotal"_s).toDouble(), 0.0);

    // refused before anything is written: the run shown stays
    const ScratchRun shown = m_run;
    Session noUnit = session;
    noUnit.CurUnitCode.clear();
    EXPECT_EQ(quorin::test::RefusalOf([&] {
                  RunSevenClassChanges(db(), noUnit, session.unitScopeOfVisibleUnits(), {kStart, kEnd, false}, m_run);
              }).message(),
              u"请先选择统计部门"_s);
    setClassList(u"tj_classify6"_s, {{u"01"_s, u"房屋及构筑物"_s}, {u"0x"_s, u"错类"_s}});
    EXPECT_EQ(quorin::test::RefusalOf([&] { run(); }).message(), u"七类分类表第2行的类别编码“0x”不是数字，请修改后再统计。"_s);
    EXPECT_EQ(m_run.id, shown.id);
    EXPECT_EQ(RunRowCount(db(), m_run), 5);
}

TEST_F(SevenClassTable, TwoWorkstationsRunningAtOnceEachKeepTheirWholeTable)
{
    card(u"equipment"_s, u"E1"_s, 2, 1000, u"2019-01-01"_s, u"0"_s, u"B.专用设备-其它"_s);
    card(u"buildings"_s, u"H1"_s, 100, 90000, u"2020-03-03"_s);
    const Session sessions[] = {session, otherSession()};
    chooseUnits(sessions[1], {u"U1"_s});
    ScratchRun runs[2];
    QStringList failures[2];
    quorin::test::AtOnce(
        database(), kWorkstationRounds,
        [&](int which, int, const db::Database &own) {
            try {
                RunSevenClassChanges(own, sessions[which], sessions[which].unitScopeOfVisibleUnits(),
                                     {kStart, kEnd, true, chosenOf(sessions[which])}, runs[which]);
            } catch (const std::exception &e) {
                failures[which] << QString::fromUtf8(e.what());
            }
        },
        [&](int round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(failures[0] + failures[1], QStringList());
            EXPECT_NE(runs[0].id, runs[1].id);
            for (const ScratchRun &r : runs) {
                const QList<QVariantMap> rows = SevenClassList(r).rows(db());
                ASSERT_EQ(rows.size(), 10);
                EXPECT_EQ(rows.last().value(u"endtotal"_s).toDouble(), 91000.0);
                EXPECT_EQ(rows.at(1).value(u"endnum"_s).toDouble(), 2.0);
            }
        });
}

}  // namespace
}  // namespace quorin::industry::test
