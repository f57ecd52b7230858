/*
 * Works out a unit's annual report figures from its asset cards, by two routes. The fixed-asset
 * table is summed through the statistics rules: lists of sources (a card kind plus a filter) go
 * into one Rules object, and the Figures it returns are rounded into numbered lines. The house and
 * vehicle lists instead query the cards one by one through cardsOnHand, then rename the card
 * columns to the report's field names. Both routes look each kind up in the registry first and
 * cope with one that is not there. Everything here only reads the database.
 */
#include "annualworkbench/logic/DemoCardTables.h"

#include "core/data/AssetKinds.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;
using statistics::ClassFilter;
using statistics::Figures;
using statistics::SourceOf;

namespace {

QString yearEnd(const QString &year) { return year + u"-12-31"_s; }

// Null when the kind is not registered, so callers test the pointer before reading its columns.
const AssetKind *kindOf(const QString &key) { return AssetKinds::instance().find(key); }

// The sources of the kinds the program registers, each taken through the filter.
QList<SourceOf> sourcesOf(std::initializer_list<const char16_t *> keys, const ClassFilter &filter = {})
{
    QList<SourceOf> sources;
    // An unregistered key is dropped here, so no later step asks for a table the registry does not
    // describe.
    for (const char16_t *key : keys)
        if (kindOf(QString::fromUtf16(key)))
            sources << SourceOf{QString::fromUtf16(key), filter};
    return sources;
}

// The cards of a kind the unit holds at the day's end, as the holdings count them: on hand then
// and held still.
QList<QVariantMap> cardsOnHand(const db::Database &db, const AssetKind &kind, const QString &unitCode,
                               const QString &date, const QStringList &columns, const SqlCondition &more = {})
{
    QStringList select;
    for (const QString &c : columns)
        select << u"a."_s + c;
    // The extra condition is joined after the on-hand one, so its parameters also come last.
    const SqlCondition onHand = statistics::OnHandCondition(kind, u"a"_s, date) + more;
    // Table and column names come from the kind's registration, because placeholders can only bind
    // values. Parameters bind by position: the unit code first, then those of onHand. The text of
    // heldCondition stands between the two and gets no parameter, so it must not contain a
    // placeholder. Ordering by card code keeps the lists in a steady order.
    return db.rows(u"select "_s + select.join(u", "_s) + u" from "_s + kind.table + u" a where a."_s + kind.unitColumn +
                       u"=?"_s + kind.heldCondition(u"a"_s) + onHand.text + u" order by a."_s + kind.codeColumn,
                   QVariantList{unitCode} + onHand.params);
}

}  // namespace

QList<FixedAssetLine> FixedAssetLinesOfCards(const db::Database &db, const QString &unitCode, const QString &year)
{
    // The year is joined in as text: "2023" gives 2023-01-01 and 2023-12-31.
    const QString start = year + u"-01-01"_s, end = yearEnd(year);
    // The scope is taken from a default-constructed session, not from the operator's; the unit
    // choice on the next line narrows the rules to this one unit.
    const Session everyUnit;
    const statistics::Rules rules(db, everyUnit.unitScopeOfVisibleUnits(), statistics::UnitChoice::listed({unitCode}));

    const AssetKind *equipment = kindOf(u"equipment"_s);
    const AssetKind *buildings = kindOf(u"buildings"_s);
    const QStringList specialClasses{u"04"_s, u"08"_s, u"09"_s};
    ClassFilter special, general, vehicles;
    if (equipment) {
        special = {equipment->elevenClassColumn, specialClasses};
        // The third value turns the class list round: a card of class 04 belongs to the special
        // filter, and one of class 05 to the general filter.
        general = {equipment->elevenClassColumn, specialClasses, true};
        vehicles.codePrefix = equipment->vehicles.classPrefix;
        vehicles.countsCards = true;
    }
    const QList<SourceOf> land = sourcesOf({u"land"});
    const QList<SourceOf> houses = sourcesOf({u"buildings", u"expansions"});
    const QList<SourceOf> generalEquipment = sourcesOf({u"equipment", u"accessories"}, general);
    const QList<SourceOf> specialEquipment = sourcesOf({u"equipment", u"accessories"}, special);
    // Without a class prefix there is nothing to tell a vehicle by, so the source list stays
    // empty.
    const QList<SourceOf> cars = vehicles.codePrefix.isEmpty() ? QList<SourceOf>() : sourcesOf({u"equipment"}, vehicles);
    const QList<SourceOf> relics = sourcesOf({u"relics"});
    const QList<SourceOf> books = sourcesOf({u"books"});
    const QList<SourceOf> furniture = sourcesOf({u"furniture", u"clothing", u"things"});
    // Vehicles are left out on purpose: they are equipment cards already, and adding them would
    // count them twice.
    const QList<SourceOf> every = land + houses + generalEquipment + specialEquipment + relics + books + furniture;

    // the houses of each use, by the use their cards name; the houses of no named use are the rest
    const QStringList uses{u"办公用房"_s, u"业务用房"_s, u"营业用房"_s, u"职工宿舍"_s};
    // Holds one entry per use, in the order of the list above. The lines below pick them by index
    // (0 for 办公用房, 3 for 职工宿舍), so a change of that order must be made there too.
    QList<Figures> ofUse;
    Figures named;
    for (const QString &use : uses) {
        ClassFilter ofThisUse;
        // With no buildings kind this text has no column name, but it is never used then, because
        // the sources below are empty in the same case.
        ofThisUse.condition = u"{a}."_s + (buildings ? buildings->exchange.buildingUse : QString()) + u"=?"_s;
        ofThisUse.conditionParams = {use};
        const QList<SourceOf> sources = buildings && !buildings->exchange.buildingUse.isEmpty()
                                            ? sourcesOf({u"buildings"}, ofThisUse)
                                            : QList<SourceOf>();
        // Appended even when there are no sources, so that the four indexes read below exist.
        ofUse << rules.heldAt(sources, end);
        named += ofUse.last();
    }
    const Figures landHeld = rules.heldAt(land, end), housesHeld = rules.heldAt(houses, end);
    // The rest is found by subtraction: houses of 1000 with 700 in named uses leave 300. The named
    // uses read buildings only, so whatever expansions add to the houses stays in this rest.
    Figures otherUse = housesHeld;
    otherUse -= named;
    const Figures generalHeld = rules.heldAt(generalEquipment, end), carsHeld = rules.heldAt(cars, end),
                  specialHeld = rules.heldAt(specialEquipment, end);
    const auto amount = [](const Figures &f) { return RoundTo(f.amount, 2); };
    const auto quantity = [](const Figures &f) { return RoundTo(f.quantity, 2); };
    return {
        {1, u"一、固定资产增减变动"_s, {}, u"土地面积"_s, quantity(landHeld)},
        {2, u"年初数"_s, amount(rules.heldAtStart(every, start))},
        {3, u"本年增加"_s, amount(rules.additions(every, start, end))},
        {4, u"本年减少"_s, amount(rules.reductions(every, start, end)), u"房屋面积"_s, quantity(housesHeld)},
        {5, u"年末数"_s, amount(rules.heldAt(every, end)), u"其中：办公用房"_s, quantity(ofUse.at(0))},
        {6, {}, {}, u"业务用房"_s, quantity(ofUse.at(1))},
        {7, {}, {}, u"营业用房"_s, quantity(ofUse.at(2))},
        {8, {}, {}, u"职工宿舍"_s, quantity(ofUse.at(3))},
        {9, {}, {}, u"其他用房"_s, quantity(otherUse)},
        {13, u"二、年末数按资产类别"_s, {}},
        {14, u"土地、房屋及构筑物"_s, RoundTo(landHeld.amount + housesHeld.amount, 2)},
        {15, u"其中：房屋"_s, amount(housesHeld)},
        {16, u"其中：办公用房"_s, amount(ofUse.at(0))},
        {17, u"业务用房"_s, amount(ofUse.at(1))},
        {18, u"营业用房"_s, amount(ofUse.at(2))},
        {19, u"职工宿舍"_s, amount(ofUse.at(3))},
        {20, u"其他用房"_s, amount(otherUse), u"车辆数量"_s, quantity(carsHeld)},
        {21, u"通用设备"_s, amount(generalHeld)},
        {22, u"其中：车辆"_s, amount(carsHeld)},
        {27, u"专用设备"_s, amount(specialHeld)},
        {31, {}, {}, u"专用设备数量"_s, quantity(specialHeld)},
        {32, u"文物和陈列品"_s, amount(rules.heldAt(relics, end))},
        {33, u"图书、档案"_s, amount(rules.heldAt(books, end))},
        {34, u"家具、用具、装具及动植物"_s, amount(rules.heldAt(furniture, end))},
    };
}

// Lists the buildings cards only, whereas the table's house area also takes in expansions. The
// result is empty when the kind is not registered or names no column for the use.
QList<QVariantMap> HouseRowsOfCards(const db::Database &db, const QString &unitCode, const QString &year)
{
    const AssetKind *kind = kindOf(u"buildings"_s);
    if (!kind || kind->exchange.buildingUse.isEmpty())
        return {};
    QList<QVariantMap> rows;
    for (const QVariantMap &card : cardsOnHand(db, *kind, unitCode, yearEnd(year),
                                               {kind->codeColumn, kind->nameColumn, kind->exchange.buildingUse,
                                                kind->count, kind->value}))
        rows << QVariantMap{{u"hscode"_s, card.value(kind->codeColumn)},
                            {u"hsname"_s, card.value(kind->nameColumn)},
                            {u"classifyno"_s, card.value(kind->exchange.buildingUse)},
                            {u"buildarea"_s, card.value(kind->count)},
                            {u"housecost"_s, card.value(kind->value)}};
    return rows;
}

QList<QVariantMap> VehicleRowsOfCards(const db::Database &db, const QString &unitCode, const QString &year)
{
    const AssetKind *kind = kindOf(u"equipment"_s);
    if (!kind || kind->vehicles.isEmpty())
        return {};
    // The text starts with "and" because cardsOnHand appends it to a finished where clause.
    const SqlCondition ofVehicles{u" and a."_s + kind->nationalClass + u" like ?"_s,
                                  {db::likePrefix(kind->vehicles.classPrefix)}};
    QList<QVariantMap> rows;
    // The value and count are passed on as the card stores them, without the rounding the table
    // applies.
    for (const QVariantMap &card : cardsOnHand(db, *kind, unitCode, yearEnd(year),
                                               {kind->codeColumn, kind->nameColumn, kind->value, kind->count},
                                               ofVehicles))
        rows << QVariantMap{{u"dvcode"_s, card.value(kind->codeColumn)},
                            {u"dvname"_s, card.value(kind->nameColumn)},
                            {u"moneys"_s, card.value(kind->value)},
                            {u"num"_s, card.value(kind->count)}};
    return rows;
}

}  // namespace quorin::annualworkbench
