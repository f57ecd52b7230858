#pragma once
// The card tables of the benchmarks over many units: a number of cards spread over the registers by
// fixed shares, 'U0' .. 'U<units-1>' in turn, one in twenty disposed (with its disposal row two
// hundred days on), one in fifty not yet accepted, registered over eight years from 2015, and a value
// change for one card in ten of equipment, furniture and buildings.

#include <QString>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "BenchEngines.h"
#include "assets/books/logic/BookTables.h"
#include "assets/buildings/logic/BuildingTables.h"
#include "assets/common/logic/CardTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "assets/other/logic/OtherTables.h"
#include "core/db/Database.h"

namespace quorin::bench {

// The card kit and the registers whose tables the cards below fill.
inline void DeclareCardRegisters(db::SchemaRegistry &registry)
{
    assets::DeclareCardKitTables(registry);
    equipment::DeclareEquipmentTables(registry);
    buildings::DeclareBuildingTables(registry);
    furniture::DeclareFurnitureTables(registry);
    books::DeclareBookTables(registry);
    other::DeclareOtherTables(registry);
}

// each table's share of the cards, in thousandths
inline const std::vector<std::pair<const char *, int>> kCardShares = {
    {"apparatus", 400}, {"accessory", 100}, {"fitment", 150}, {"books", 100}, {"relic", 20},
    {"clothing", 50},   {"things", 30},     {"earth", 20},    {"house", 100}, {"houseexpand", 30}};

// The cards of a table for that many cards in all.
inline int CardCount(long long cards, const char *table)
{
    for (const auto &[name, share] : kCardShares)
        if (std::string(name) == table)
            return int(cards * share / 1000);
    return 0;
}

inline void FillCardTables(const db::Database &db, bool pg, long long cards, int units)
{
    const FillIdiom sql{pg};
    // one card in twenty disposed, one in fifty not yet accepted, the rest live
    const QString status = QStringLiteral("case when i % 20 = 1 then '1' when i % 50 = 0 then '4' else '0' end");
    const QString unit = QStringLiteral("'U' || ") + sql.text(QStringLiteral("i % %1").arg(units));
    const QString klass = QStringLiteral("'0' || ") + sql.text(QStringLiteral("3 + i % 7"));
    const QString date = sql.day(QStringLiteral("i % 2900"));
    const QString later = sql.day(QStringLiteral("i % 2900 + 200"));
    db.execRaw(QStringLiteral("insert into apparatus (fixtureno, name, dwbm, class11, num, price, sign, optiondate)"
                              " select 'S' || %1, '设备', %2, %3, 1 + i % 3, 100 + (i % 997) * 3.5, %4, %5 from %6")
                   .arg(sql.text("i"), unit, klass, status, date, sql.series(CardCount(cards, "apparatus"))));
    db.execRaw(QStringLiteral("insert into fixlose (fixtureno, dwbm, class11, num, price, optiondate)"
                              " select fixtureno, dwbm, class11, num, price, %1 from apparatus where sign='1'")
                   .arg(pg ? QStringLiteral("to_char(to_date(optiondate, 'YYYY-MM-DD') + 200, 'YYYY-MM-DD')")
                           : QStringLiteral("date(optiondate, '+200 days')")));
    db.execRaw(QStringLiteral("insert into accessory (fixtureno, name, dwbm, class11, price, sign, optiondate)"
                              " select 'S' || %1, '附件', %2, %3, 10 + (i % 97) * 15, '0', %4 from %5")
                   .arg(sql.text("i * 4"), unit, klass, date, sql.series(CardCount(cards, "accessory"))));
    db.execRaw(QStringLiteral("insert into fitment (fitmentno, name, dwbm, num, price, startnum, startprice, sign, optiondate)"
                              " select 'J' || %1, '家具', %2, 1 + i % 10, 200 + (i % 89) * 2.5, 1 + i % 10, 200 + (i % 89) * 2.5, %3, %4"
                              " from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(CardCount(cards, "fitment"))));
    for (const char *table : {"books", "relic", "clothing"})
        db.execRaw(QStringLiteral("insert into %1 (code, name, dwbm, num, total, kc_num, kc_total, state, optiondate)"
                                  " select 'B' || %2, '藏品', %3, 1 + i % 5, 50 + (i % 71) * 4.5, 1 + i % 5, 50 + (i % 71) * 4.5, %4, %5"
                                  " from %6")
                       .arg(QString::fromLatin1(table), sql.text("i"), unit, status, date, sql.series(CardCount(cards, table))));
    db.execRaw(QStringLiteral("insert into things (code, name, dwbm, num, total, state, optiondate)"
                              " select 'T' || %1, '树木', %2, 1, 80 + i % 40, %3, %4 from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(CardCount(cards, "things"))));
    db.execRaw(QStringLiteral("insert into earth (code, name, dwbm, area, total, state, optiondate)"
                              " select 'E' || %1, '土地', %2, 100.5 + i % 300, 10000 + (i % 53) * 100, %3, %4 from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(CardCount(cards, "earth"))));
    db.execRaw(QStringLiteral("insert into house (code, name, dwbm, buildarea, total, state, optiondate)"
                              " select 'H' || %1, '房屋', %2, 80 + i % 500, 100000 + (i % 61) * 1000, %3, %4 from %5")
                   .arg(sql.text("i"), unit, status, date, sql.series(CardCount(cards, "house"))));
    db.execRaw(QStringLiteral("insert into houseexpand (code, name, dwbm, buildarea, total, state, optiondate, buildyear)"
                              " select 'H' || %1, '扩建', %2, 10 + i % 50, 5000 + (i % 31) * 100,"
                              " case when i % 20 = 1 then '1' else '0' end, %3, %4 from %5")
                   .arg(sql.text("i"), unit, date, later, sql.series(CardCount(cards, "houseexpand"))));
    // a value change for one card in ten of equipment, furniture and buildings
    for (const auto &[table, type, code] : {std::tuple{"apparatus", "设备", "fixtureno"}, std::tuple{"fitment", "家具", "fitmentno"},
                                            std::tuple{"house", "房屋", "code"}})
        db.execRaw(QStringLiteral("insert into bdk (type, classify, code, dwbm, sj, olddate, total, buildarea, sign)"
                                  " select '%1', '调整', %2, dwbm, optiondate, optiondate, 50, 0, '0' from %3 where id % 10 = 0")
                       .arg(QString::fromUtf8(type), QString::fromLatin1(code), QString::fromLatin1(table)));
}

}  // namespace quorin::bench
