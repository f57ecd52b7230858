/*
 * Fills the demo database with annual rows for the units after the first one, which serves as
 * their parent. Each row is built as a map of column names and values, sealed over those values
 * and then inserted, so the seal check on loading the sheets accepts it.
 */
#include "annualworkbench/logic/AnnualTablesDemo.h"

#include "core/data/RowSeals.h"
#include "core/db/Database.h"
#include "core/module/Module.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

namespace {

// Builds the statement from the map's keys and binds the values. QVariantMap runs in key order, so
// the names from keys() and the values from the loop line up.
void Insert(const db::Database &db, const QString &table, const QVariantMap &row)
{
    QStringList marks;
    QVariantList values;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        marks << u"?"_s;
        values << it.value();
    }
    db.execute(u"insert into "_s + table + u" ("_s + row.keys().join(u',') + u") values ("_s + marks.join(u',') + u")"_s, values);
}

}  // namespace

void AddAnnualTablesDemoRows(const db::Database &db, const DemoUnits &demo)
{
    // Read once, so one set of markers goes into the seals of the whole run.
    const SealMarkers markers = SealMarkers::fromSettings();
    const QString year = demo.year.left(4);
    // Starts at 1 because unit 0 is the parent whose code goes into updwdm; with fewer than two
    // units nothing is written.
    for (int i = 1; i < demo.units.size(); ++i) {
        const DemoUnits::Unit &unit = demo.units[i];
        const QString name = SealUnitName(db, unit.code, year, unit.name);
        const QVariantMap common{{u"comid"_s, unit.code}, {u"sb_year"_s, year}, {u"dwname"_s, unit.name},
                                 {u"updwdm"_s, demo.units.first().code}, {u"xx_1"_s, unit.level}};
        QVariantMap balance = common;
        balance.insert({{u"arow_1"_s, 1}, {u"name_1"_s, u"一、资产合计"_s}, {u"begins_1"_s, 1000000.0 * i},
                        {u"ends_1"_s, 1050000.0 * i}, {u"arow_2"_s, 1}, {u"name_2"_s, u"一、资产合计"_s}});
        // Sealed last: a value changed after this would no longer match the seal.
        balance.insert(u"xa_sh"_s, RowSeal(SealedTable::BalanceSheet, balance, name, markers));
        Insert(db, u"n_zcfzb"_s, balance);
        QVariantMap assets = common;
        assets.insert({{u"arow_1"_s, 2}, {u"name_1"_s, u"固定资产年初数"_s}, {u"total_1"_s, 600000.0 * i}});
        assets.insert(u"xa_sh"_s, RowSeal(SealedTable::FixedAssets, assets, name, markers));
        Insert(db, u"n_gdzcb"_s, assets);
        for (int k = 1; k <= 2; ++k) {
            // Unit 3 and k = 2 give TD032.
            const QString code = u"TD%1%2"_s.arg(i, 2, 10, QLatin1Char('0')).arg(k);
            QVariantMap land{{u"comid"_s, unit.code}, {u"bzdw"_s, unit.name},   {u"sbnd"_s, year},
                             {u"xx_1"_s, unit.level}, {u"my_guid"_s, u"DEMO"_s + code}, {u"gdcode"_s, code},
                             {u"gdname"_s, unit.name + u"用地"_s + QString::number(k)}, {u"groundadd"_s, u"省会市中山路"_s},
                             {u"groundcard"_s, u"国用"_s + code}, {u"bulidhouse"_s, 1200.0 * k}, {u"usearea"_s, 1000.0 * k},
                             {u"area_zy"_s, 1000.0 * k}, {u"groundcost"_s, 350000.0 * k}, {u"is_zrzc"_s, u"1市内"_s}};
            // The status set above starts with 1, the character the asset status filter compares.
            land.insert(u"xa_sh"_s, RowSeal(SealedTable::Land, land, name, markers));
            Insert(db, u"n_tgroundmxb"_s, land);
        }
    }
}

}  // namespace quorin::annualworkbench
