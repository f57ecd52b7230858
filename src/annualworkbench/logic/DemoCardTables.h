#pragma once
// The demo's annual report of a unit whose cards the database holds: its fixed-asset table and its
// lists of houses and vehicles made from its cards, by the holding rules of the class statistics,
// so that the annual report shows what the cards hold and nothing else. A kind of card the program
// does not register holds nothing.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace quorin::db {
class Database;
}

namespace quorin::annualworkbench {

// A line of the fixed-asset table (n_gdzcb): its amount in yuan in the first group, an area or a
// count in the second; a heading has no figure.
struct FixedAssetLine {
    int line;
    QString name;
    QVariant amount;
    QString countName = {};
    QVariant count = {};
};

// The fixed-asset table of the unit's year: the start of the year, what came and went, the end
// (lines 2 to 5); the end by class: land, houses and structures (14), the houses (15) by use (16
// to 20), general equipment (21) with its vehicles (22), special equipment (27), relics (32),
// books (33), furniture with bedding, clothing, animals and plants (34); in the second group the
// areas of the land (1), of the houses (4) and of each use (5 to 9), the number of vehicles (20)
// and of special equipment (31). Equipment is special in the eleven classes of special equipment,
// instruments and cultural and sports equipment (04, 08, 09) and general in any other; a vehicle
// is a card of the national class its kind names. The classes add up to the end, the uses to the
// houses, and the start with what came less what went to the end.
QList<FixedAssetLine> FixedAssetLinesOfCards(const db::Database &db, const QString &unitCode, const QString &year);

// The houses and the vehicles the unit holds at the year's end, as the annual report's lists hold
// them (n_thousemxb: number, name, use, floor area, value; n_tvehiclemxb: number, name, value,
// count), without the unit's columns and seal.
QList<QVariantMap> HouseRowsOfCards(const db::Database &db, const QString &unitCode, const QString &year);
QList<QVariantMap> VehicleRowsOfCards(const db::Database &db, const QString &unitCode, const QString &year);

}  // namespace quorin::annualworkbench
