/*
 * Fills a database with a small fixed set of units, staffing lines and vehicle cards, and supplies
 * matching unit descriptions, so that results computed from it can be compared with known figures.
 * SeedVehicleWorld empties its tables, then stores the unit tree, the staffing and the cards, the
 * last by way of InsertVehicleCard. VehicleUnitS1 and VehicleUnitD1 read nothing from the
 * database: they repeat seeded values by hand, so a change to a unit's row has to be made there
 * too.
 */
#pragma once
// The vehicle inventory's world, report date 2013-12-31:
//   units    D1 卫生局 (001, a summary unit) > S1 疾控中心 (001002: a11 "2", cz_ysjc "3", yl1 "0201")
//            and S2 妇幼保健院 (001003) > S3 社区站 (001003001)
//   staffing S1's 机构人员情况表 of the date: line 8 a3 "40", a4 "30"; a4 of lines 17 "5", 20 "2",
//            9 "100" (not an actual-staff line)
//   cards    of S1, by name: "1号轿车" 5316 donated (捐赠) at 95000, 1.6 l, in staff, 公务用车;
//            "2号越野车" 5312 bought at 300000, 2.0 l, 非财政在编, 执法用车, idle;
//            "3号货车" 5311 transferred (调拨) at 180000, awaiting scrapping, no staffing;
//            left out: "0号旧车" 5316 disposed of in 2012, "4号拖拉机" 5320, "5号新车" 5316
//            registered in 2014, and S2's car "1号车".

#include "AssetsDb.h"
#include "FinanceUnitWorld.h"
#include "ReportCards.h"
#include "core/db/Database.h"
#include "financereports/logic/VehicleInventory.h"

namespace quorin::financereports::test {

inline VehicleUnit VehicleUnitS1()
{
    // Filled by position, so reordering VehicleUnit's members would shift these texts; the last
    // four match dwzyzz, a11, cz_ysjc and yl1 of S1's row.
    return {QStringLiteral("S1"), QStringLiteral("疾控中心"), QStringLiteral("001002"), false,
            QStringLiteral("疾病预防控制"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0201")};
}
inline VehicleUnit VehicleUnitD1()
{
    VehicleUnit unit{QStringLiteral("D1"), QStringLiteral("卫生局"), QStringLiteral("001"), true, {}, {}, {}, {}};
    return unit;
}

inline void InsertVehicleCard(const db::Database &db, const QString &unit, const QString &code, const QString &name,
                              const QString &cls, double price, const QString &date, QVariantMap extra = {},
                              const QString &sign = QStringLiteral("0"))
{
    // extra is a copy of the caller's map, and insert replaces an existing key, so cls and name
    // win over entries of the same key.
    extra.insert(QStringLiteral("classifyno"), cls);
    extra.insert(QStringLiteral("name"), name);
    // sign goes into the state member, apart from any "state" text in extra: C1 has "0" in the one
    // and 在用 in the other.
    assets::test::InsertReportCard(db, {.kind = QStringLiteral("equipment"), .code = code, .unit = unit, .count = 1,
                                        .value = price, .date = date, .state = sign, .extra = extra});
}

inline void SeedVehicleWorld(const db::Database &db)
{
    using assets::test::InsertRow;
    for (const char *table : {"hzfmb", "apparatus", "fixlose", "n_czb_gzbb"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    InsertRow(db, QStringLiteral("hzfmb"), {{"dwdm", "D1"}, {"a7", "D1"}, {"a1", "卫生局"}, {"xx_1", "001"}, {"hzbz", "汇总"}});
    InsertRow(db, QStringLiteral("hzfmb"), {{"dwdm", "S1"}, {"a7", "S1"}, {"updwdm", "D1"}, {"a1", "疾控中心"},
                                            {"xx_1", "001002"}, {"hzbz", "填报"}, {"a11", "2"}, {"cz_ysjc", "3"},
                                            {"yl1", "0201"}, {"dwzyzz", "疾病预防控制"}});
    InsertRow(db, QStringLiteral("hzfmb"), {{"dwdm", "S2"}, {"a7", "S2"}, {"updwdm", "D1"}, {"a1", "妇幼保健院"},
                                            {"xx_1", "001003"}, {"hzbz", "填报"}});
    // xx_1 grows by three digits a level (001, 001003, 001003001) while updwdm names the direct
    // parent, so S3 is below D1 by code prefix but not by updwdm.
    InsertRow(db, QStringLiteral("hzfmb"), {{"dwdm", "S3"}, {"a7", "S3"}, {"updwdm", "S2"}, {"a1", "社区站"},
                                            {"xx_1", "001003001"}, {"hzbz", "填报"}});

    const QString staff = QStringLiteral("机构人员情况表");
    StoreTextRow(db, QStringLiteral("S1"), staff, 8, {{"a3", "40"}, {"a4", "30"}});
    StoreTextRow(db, QStringLiteral("S1"), staff, 17, {{"a4", "5"}});
    StoreTextRow(db, QStringLiteral("S1"), staff, 20, {{"a4", "2"}});
    StoreTextRow(db, QStringLiteral("S1"), staff, 9, {{"a4", "100"}});

    const QString s1 = QStringLiteral("S1");
    // The class code ends in 001, not 000 as on the other 5316 cards, so it is found by its first
    // four digits but not by comparing with 5316000.
    InsertVehicleCard(db, s1, QStringLiteral("C1"), QStringLiteral("1号轿车"), QStringLiteral("5316001"), 95000,
                      QStringLiteral("2012-03-15"),
                      {{"src", "捐赠"}, {"zd3", "财政在编"}, {"assetno", "公务用车"}, {"pql", "1.6"}, {"state", "在用"},
                       {"xslc", "12000"}, {"cpxh", "大众桑塔纳"}});
    InsertVehicleCard(db, s1, QStringLiteral("C2"), QStringLiteral("2号越野车"), QStringLiteral("5312000"), 300000,
                      QStringLiteral("2010-07-01"),
                      {{"src", "购置"}, {"zd3", "非财政在编"}, {"assetno", "执法用车"}, {"pql", "2.0"}, {"state", "闲置"},
                       {"xslc", "80000"}, {"cpxh", "丰田"}});
    InsertVehicleCard(db, s1, QStringLiteral("C3"), QStringLiteral("3号货车"), QStringLiteral("5311000"), 180000,
                      QStringLiteral("2008-01-20"),
                      {{"src", "调拨"}, {"assetno", "运输"}, {"pql", "4.2"}, {"state", "待报废"}, {"xslc", "200000"}});
    InsertVehicleCard(db, s1, QStringLiteral("C0"), QStringLiteral("0号旧车"), QStringLiteral("5316000"), 120000,
                      QStringLiteral("2001-01-01"), {{"pql", "1.8"}}, QStringLiteral("1"));
    // Quantity 1 and price 120000 equal the whole of card C0, and the date lies before the report
    // date, so nothing of the card remains by then.
    InsertRow(db, QStringLiteral("fixlose"), {{"fixtureno", "C0"}, {"dwbm", "S1"}, {"num", 1}, {"price", 120000},
                                              {"optiondate", "2012-06-30"}});
    // Registered well before the report date, so only its class can keep this card out.
    InsertVehicleCard(db, s1, QStringLiteral("C4"), QStringLiteral("4号拖拉机"), QStringLiteral("5320000"), 60000,
                      QStringLiteral("2011-01-01"));
    // The class is one that counts, so only the registration date can keep this card out.
    InsertVehicleCard(db, s1, QStringLiteral("C5"), QStringLiteral("5号新车"), QStringLiteral("5316000"), 200000,
                      QStringLiteral("2014-02-01"));
    // Repeats S1's card code C1 on purpose: a card is identified by unit and code together, and a
    // lookup by code alone would mix the two.
    InsertVehicleCard(db, QStringLiteral("S2"), QStringLiteral("C1"), QStringLiteral("1号车"), QStringLiteral("5316000"),
                      150000, QStringLiteral("2011-01-01"));
}

}  // namespace quorin::financereports::test
