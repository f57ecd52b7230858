// The cards of a unit as the 华星 card rows: houses with their expansions, equipment in service
// and disposed, vehicles, quantity cards with their disposal records, land, and the dictionary
// codes with their fallbacks. The cards are written through their kinds' descriptions.
#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "SeedCards.h"
#include "core/data/AssetKinds.h"
#include "core/data/UnitScope.h"
#include "financeexchange/logic/HuaxingCards.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

class HuaxingCards : public FinanceWorld {};

// A card of the kind: number, state, count, value, class code and date, plus columns by role.
void hxCard(const db::Database &db, const QString &key, const QString &unit, const QString &no, const QString &state,
            const QVariant &count, const QVariant &value, QVariantMap more = {})
{
    const AssetKind &kind = KindOf(key);
    more.insert(kind.unitColumn, unit);
    more.insert(kind.codeColumn, no);
    more.insert(kind.stateColumn, state);
    if (!kind.count.isEmpty())
        more.insert(kind.count, count);
    if (!kind.registeredIsPresent && !kind.registeredCount.isEmpty() && !more.contains(kind.registeredCount))
        more.insert(kind.registeredCount, count);
    more.insert(kind.value, value);
    more.insert(kind.nationalClass, u"0102030000"_s);
    if (!more.contains(kind.dateColumn))
        more.insert(kind.dateColumn, u"2015-06-01"_s);
    assets::test::InsertRow(db, kind.table, more);
}

// A disposal record of the kind's card: count, amount and day.
void hxRecord(const db::Database &db, const QString &key, const QString &unit, const QString &no, const QVariant &count,
              const QVariant &amount, const QString &day = {})
{
    const AssetKind &kind = KindOf(key);
    const AssetDisposals &d = kind.disposals;
    QVariantMap row{{d.unitColumn, unit}, {d.codeColumn, no}, {d.value, amount}};
    if (!d.count.isEmpty())
        row.insert(d.count, count);
    if (!d.kindColumn.isEmpty())
        row.insert(d.kindColumn, d.kindValue);
    if (!day.isEmpty())
        row.insert(kind.exchange.disposalDate, day);
    assets::test::InsertRow(db, d.table, row);
}

QList<QVariantMap> hxRowsStartingWith(const QList<QVariantMap> &rows, const QString &head)
{
    QList<QVariantMap> found;
    for (const QVariantMap &row : rows) {
        if (row.value(u"f_bm"_s).toString().startsWith(head))
            found.append(row);
    }
    return found;
}

}  // namespace

TEST_F(HuaxingCards, Convert)
{
    const db::Database &main = db();
    const AssetKind &equipment = KindOf(u"equipment"_s);
    // A house of 1000 with expansions of 100 and 50 in service and one of 70 disposed; the same
    // house disposed in the second unit, without a disposal record.
    hxCard(main, u"buildings"_s, u"U1"_s, u"H1"_s, u"0"_s, 200, 1000);
    SeedExpansion(main, u"U1"_s, u"H1"_s, 100, u"0"_s);
    SeedExpansion(main, u"U1"_s, u"H1"_s, 50, u"0"_s);
    SeedExpansion(main, u"U1"_s, u"H1"_s, 70, u"1"_s);
    hxCard(main, u"buildings"_s, u"U2"_s, u"H1"_s, u"1"_s, 200, 1000);
    // Equipment in service, disposed with a dated record, disposed without one, not yet accepted;
    // a vehicle.
    hxCard(main, u"equipment"_s, u"U1"_s, u"E1"_s, u"0"_s, 2, 300, {{equipment.elevenClassColumn, u"03"_s}});
    hxCard(main, u"equipment"_s, u"U1"_s, u"E2"_s, u"1"_s, 1, 400, {{equipment.elevenClassColumn, u"03"_s}});
    hxRecord(main, u"equipment"_s, u"U1"_s, u"E2"_s, 1, 400, u"2016-03-04"_s);
    hxCard(main, u"equipment"_s, u"U1"_s, u"E3"_s, u"1"_s, 1, 500,
           {{equipment.elevenClassColumn, u"03"_s}, {equipment.dateColumn, u"2014-02-03"_s}});
    hxCard(main, u"equipment"_s, u"U1"_s, u"E4"_s, u"4"_s, 1, 600, {{equipment.elevenClassColumn, u"03"_s}});
    hxCard(main, u"equipment"_s, u"U1"_s, u"V1"_s, u"0"_s, 1, 180000,
           {{equipment.elevenClassColumn, u"05"_s}, {equipment.exchange.plate, u"粤A12345"_s},
            {equipment.vehicles.use, u"接待用车"_s}});
    // An idle vehicle goes in service, one lost at a stocktaking not at all.
    hxCard(main, u"equipment"_s, u"U1"_s, u"V8"_s, u"8"_s, 1, 90000, {{equipment.elevenClassColumn, u"05"_s}});
    hxCard(main, u"equipment"_s, u"U1"_s, u"V2"_s, u"2"_s, 1, 70000, {{equipment.elevenClassColumn, u"05"_s}});
    // Accessories in service: of the vehicle (its value adds to the vehicle's) and of E1 (a card
    // of its own); a disposed one is not copied.
    const AssetKind &parts = KindOf(u"accessories"_s);
    for (const auto &[no, class11, state, value] :
         QList<std::tuple<QString, QString, QString, int>>{{u"V1"_s, u"05"_s, u"0"_s, 2000},
                                                           {u"E1"_s, u"03"_s, u"0"_s, 50},
                                                           {u"E1"_s, u"03"_s, u"1"_s, 60}}) {
        assets::test::InsertRow(main, parts.table,
                                {{parts.unitColumn, u"U1"_s}, {parts.codeColumn, no}, {parts.stateColumn, state},
                                 {parts.value, value}, {parts.elevenClassColumn, class11},
                                 {parts.dateColumn, u"2015-13-01"_s}});
    }
    // Bedding of 5 with 2 left and three disposal records; furniture whose count did not change.
    hxCard(main, u"clothing"_s, u"U1"_s, u"C1"_s, u"0"_s, 2, 250, {{KindOf(u"clothing"_s).registeredCount, 5}});
    for (int amount : {10, 20, 30})
        hxRecord(main, u"clothing"_s, u"U1"_s, u"C1"_s, 1, amount, u"2017-01-0%1"_s.arg(amount / 10));
    hxCard(main, u"furniture"_s, u"U1"_s, u"F1"_s, u"0"_s, 4, 800, {{KindOf(u"furniture"_s).registeredCount, 4}});
    hxRecord(main, u"furniture"_s, u"U1"_s, u"F1"_s, 1, 200);
    hxCard(main, u"land"_s, u"U1"_s, u"L1"_s, u"0"_s, 400, 80000);

    const HxDictionaries dictionaries({}, {{u"03"_s, u"接待用车"_s}, {u"07"_s, u"事业"_s}}, {{u"01"_s, u"在使用"_s}});
    HxCardRun run;
    run.dictionaries = &dictionaries;
    std::vector<QString> status;
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QList<QVariantMap> rows = UnitCardRows(main, scope, {u"L-U1"_s, u"U1"_s, u"第一中学"_s}, run,
                                                 [&status](const QString &text) { status.push_back(text); });

    // The house at 1150 in the six value columns, its class through the target's rule.
    const QList<QVariantMap> houses = hxRowsStartingWith(rows, u"02U1H1-"_s);
    ASSERT_EQ(houses.size(), 1);
    for (const QString &column : {u"f_initje"_s, u"f_dj"_s, u"f_je"_s, u"f_fjd23"_s, u"f_fjd26"_s, u"f_fjd27"_s})
        EXPECT_EQ(houses[0].value(column).toDouble(), 1150) << column.toStdString();
    EXPECT_EQ(houses[0].value(u"f_flbm"_s).toString(), u"0102030000"_s.left(6));
    EXPECT_EQ(houses[0].value(u"f_bfrq"_s).toString(), u"1900-01-01"_s);
    EXPECT_EQ(houses[0].value(u"f_dwbm"_s).toString(), u"L-U1"_s);

    // Equipment keeps its class code; disposed cards take the record's day or their own.
    struct EquipmentCase {
        QString head, sign, disposedOn;
        double count, amount;
    };
    for (const EquipmentCase &c : QList<EquipmentCase>{{u"03U1E1-"_s, u"0"_s, u"1900-01-01"_s, 2, 300},
                                                       {u"03U1E2-"_s, u"1"_s, u"2016-03-04"_s, 0, 0},
                                                       {u"03U1E3-"_s, u"1"_s, u"2014-02-03"_s, 0, 0},
                                                       {u"03U1E4-"_s, u"4"_s, u"1900-01-01"_s, 1, 600}}) {
        QList<QVariantMap> found = hxRowsStartingWith(rows, c.head);
        found.removeIf([&c](const QVariantMap &row) { return row.value(u"f_bm"_s).toString().startsWith(c.head + u'F'); });
        ASSERT_EQ(found.size(), 1) << c.head.toStdString();
        const QVariantMap &row = found[0];
        EXPECT_EQ(row.value(u"f_flbm"_s).toString(), u"0102030000"_s);
        EXPECT_EQ(row.value(u"f_bf"_s).toString(), c.sign);
        EXPECT_EQ(row.value(u"f_bfrq"_s).toString(), c.disposedOn) << c.head.toStdString();
        EXPECT_EQ(row.value(u"f_sl"_s).toDouble(), c.count);
        EXPECT_EQ(row.value(u"f_je"_s).toDouble(), c.amount);
        EXPECT_EQ(row.value(u"f_bfr"_s).toString(), c.sign == u"1"_s ? u"报废管理员"_s : QString());
        EXPECT_EQ(row.value(u"f_zkbm"_s).toString(), c.sign == u"0"_s ? u"01"_s : u"04"_s);
    }
    // The vehicle: its plate, its use from the dictionary, the fallbacks of change mode and condition.
    const QList<QVariantMap> vehicles = hxRowsStartingWith(rows, u"05U1V1-"_s);
    ASSERT_EQ(vehicles.size(), 1);
    EXPECT_EQ(vehicles[0].value(u"f_fjs11"_s).toString(), u"粤A12345."_s);
    EXPECT_EQ(vehicles[0].value(u"f_ytbm"_s).toString(), u"03"_s);
    EXPECT_EQ(vehicles[0].value(u"f_zjbm"_s).toString(), u"17"_s);
    EXPECT_EQ(vehicles[0].value(u"f_zkbm"_s).toString(), u"05"_s);
    EXPECT_EQ(vehicles[0].value(u"f_flbm"_s).toString(), u"010203"_s);
    EXPECT_EQ(vehicles[0].value(u"f_je"_s).toDouble(), 182000);
    EXPECT_EQ(vehicles[0].value(u"f_initje"_s).toDouble(), 182000);
    EXPECT_TRUE(hxRowsStartingWith(rows, u"05U1V1-F"_s).isEmpty());
    const QList<QVariantMap> idle = hxRowsStartingWith(rows, u"05U1V8-"_s);
    ASSERT_EQ(idle.size(), 1);
    EXPECT_EQ(idle[0].value(u"f_je"_s).toDouble(), 90000);
    EXPECT_EQ(idle[0].value(u"f_bfrq"_s).toString(), u"1900-01-01"_s);
    EXPECT_TRUE(hxRowsStartingWith(rows, u"05U1V2-"_s).isEmpty());
    const QList<QVariantMap> accessories = hxRowsStartingWith(rows, u"03U1E1-F"_s);
    ASSERT_EQ(accessories.size(), 1);
    EXPECT_EQ(accessories[0].value(u"f_je"_s).toDouble(), 50);
    EXPECT_EQ(accessories[0].value(u"f_dw"_s).toString(), u"套"_s);
    EXPECT_EQ(accessories[0].value(u"f_rzrq"_s).toString(), u"2000-12-31"_s);   // no calendar date

    // The bedding card in service and its three records, numbered in row order.
    EXPECT_EQ(hxRowsStartingWith(rows, u"11SU1C1-"_s).size(), 1);
    const QList<QVariantMap> records = hxRowsStartingWith(rows, u"11SpU1C1-"_s);
    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].value(u"f_bm"_s).toString(), u"11SpU1C1-%1"_s.arg(i + 1));
        EXPECT_EQ(records[i].value(u"f_initje"_s).toDouble(), 10 * (i + 1));
        EXPECT_EQ(records[i].value(u"f_initsl"_s).toDouble(), 1);
        EXPECT_EQ(records[i].value(u"f_bfrq"_s).toString(), u"2017-01-0%1"_s.arg(i + 1));
        EXPECT_EQ(records[i].value(u"f_db"_s).toInt(), 4);
        EXPECT_EQ(records[i].value(u"f_je"_s).toDouble(), 0);
        EXPECT_EQ(records[i].value(u"f_ytbm"_s).toString(), u"07"_s);
    }
    // Furniture in service whose count did not change: its card, none of its records.
    EXPECT_EQ(hxRowsStartingWith(rows, u"11U1F1-"_s).size(), 1);
    EXPECT_TRUE(hxRowsStartingWith(rows, u"11PU1F1-"_s).isEmpty());
    // Land: no keeper codes, its number "0", counted in blocks.
    const QList<QVariantMap> land = hxRowsStartingWith(rows, u"01U1L1-"_s);
    ASSERT_EQ(land.size(), 1);
    EXPECT_EQ(land[0].value(u"f_zbh"_s).toString(), u"0"_s);
    EXPECT_EQ(land[0].value(u"f_zbg"_s).toString(), QString());
    EXPECT_EQ(land[0].value(u"f_jbr"_s).toString(), QString());
    EXPECT_EQ(land[0].value(u"f_dw"_s).toString(), u"块"_s);
    EXPECT_EQ(land[0].value(u"f_fjd7"_s).toString(), u"400"_s);
    EXPECT_EQ(land[0].value(u"f_je"_s).toDouble(), 80000);
    EXPECT_EQ(land[0].value(u"f_fjd26"_s).toDouble(), 80000);

    // The same house disposed in the second unit: zeros where it stood, kept as taken in.
    const QList<QVariantMap> second = UnitCardRows(main, scope, {u"L-U2"_s, u"U2"_s, u"第二中学"_s}, run, {});
    const QList<QVariantMap> disposedHouses = hxRowsStartingWith(second, u"02U2H1-"_s);
    ASSERT_EQ(disposedHouses.size(), 1);
    for (const QString &column : {u"f_dj"_s, u"f_sl"_s, u"f_je"_s, u"f_fjd26"_s})
        EXPECT_EQ(disposedHouses[0].value(column).toDouble(), 0) << column.toStdString();
    for (const QString &column : {u"f_initje"_s, u"f_fjd23"_s, u"f_fjd27"_s})
        EXPECT_EQ(disposedHouses[0].value(column).toDouble(), 1000) << column.toStdString();
    EXPECT_EQ(disposedHouses[0].value(u"f_bfrq"_s).toString(), u"2000-01-01"_s);
    EXPECT_EQ(disposedHouses[0].value(u"f_bf"_s).toInt(), 1);

    EXPECT_NE(std::find(status.begin(), status.end(), u"正在结束设备数据...！"_s), status.end());
    EXPECT_NE(std::find(status.begin(), status.end(), u"正在处理房屋类数据，共 1 条，正在处理第 1 条记录！"_s),
              status.end());
}

// A quantity card in service is placed where its register keeps the place the conversion reads
// (animals and plants, bedding); a relic is placed at "*".
TEST_F(HuaxingCards, QuantityCardsCarryTheirPlace)
{
    const db::Database &main = db();
    struct PlaceCase {
        QString key, no, head, place, written;
    };
    const QList<PlaceCase> cases = {{u"things"_s, u"T1"_s, u"11wU1T1-"_s, u"东院"_s, u"东院"_s},
                                    {u"clothing"_s, u"C1"_s, u"11SU1C1-"_s, u"二号库"_s, u"二号库"_s},
                                    {u"relics"_s, u"R1"_s, u"10SU1R1-"_s, QString(), u"*"_s}};
    for (const PlaceCase &c : cases) {
        const AssetKind &kind = KindOf(c.key);
        QVariantMap more;
        if (!c.place.isEmpty()) {
            const QString role = c.key == u"things"_s ? kind.finance.conversionPlace : kind.finance.place;
            ASSERT_FALSE(role.isEmpty()) << c.key.toStdString();
            more.insert(role, c.place);
        }
        hxCard(main, c.key, u"U1"_s, c.no, u"0"_s, 1, 90, more);
    }
    const QList<QVariantMap> rows =
        UnitCardRows(main, session.unitScopeOfVisibleUnits(), {u"L-U1"_s, u"U1"_s, u"第一中学"_s}, HxCardRun{}, {});
    for (const PlaceCase &c : cases) {
        const QList<QVariantMap> found = hxRowsStartingWith(rows, c.head);
        ASSERT_EQ(found.size(), 1) << c.head.toStdString();
        EXPECT_EQ(found[0].value(u"f_cfdd"_s).toString(), c.written) << c.head.toStdString();
    }
}

}  // namespace quorin::financeexchange::test
