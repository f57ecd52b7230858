#pragma once
// The lease query's world: two lease documents of the own unit U1 (第一中学) and of U2 (第二中学)
// below it, with rent items settled and open, their receipts and a deposit collected.
//
// DJ-202600001 (U1, 甲公司, contract A-1, deposit 1000 collected): three settled items of 1000
// due 2026-01-05, 2026-02-05 and 2026-03-05, each with its rent receipt, two open items due
// 2026-04-05 and 2026-05-05, and the deposit's receipt.
// DJ-202600002 (U2, 乙公司, contract B-7): one open item of 500 due 2026-01-10.

#include <QList>
#include <QString>

#include "AssetsDb.h"
#include "core/db/Database.h"
#include "leases/logic/LeaseQueries.h"

namespace quorin::leases::test {

inline const QString kFirstLease = QStringLiteral("DJ-202600001");
inline const QString kSecondLease = QStringLiteral("DJ-202600002");

inline void SeedLeaseDocument(const db::Database &db, const QString &djh, const QString &unit, const QString &owner,
                              const QString &lessee, const QString &contract)
{
    assets::test::InsertRow(db, QStringLiteral("ry_zdd"),
                            {{QStringLiteral("djh"), djh}, {QStringLiteral("dwbm"), unit}, {QStringLiteral("zrbm"), owner},
                             {QStringLiteral("zrdw"), QStringLiteral("00001.办公室")},
                             {QStringLiteral("djdate"), QStringLiteral("2026-01-02")},
                             {QStringLiteral("jsrq"), QStringLiteral("2026-01-03")},
                             {QStringLiteral("czkh"), lessee}, {QStringLiteral("hth"), contract},
                             {QStringLiteral("zruser"), QStringLiteral("王经理")},
                             {QStringLiteral("name"), owner + QStringLiteral("门面")},
                             {QStringLiteral("address"), QStringLiteral("人民路1号")},
                             {QStringLiteral("tel"), QStringLiteral("13800000000")},
                             {QStringLiteral("zclb"), QStringLiteral("房屋")}, {QStringLiteral("htprice"), 5000},
                             {QStringLiteral("yjprice"), 0}, {QStringLiteral("tyjprice"), 0}, {QStringLiteral("zzdate"), QString()}});
    assets::test::InsertRow(db, QStringLiteral("zd_xmmx"),
                            {{QStringLiteral("djh"), djh}, {QStringLiteral("zrbm"), owner},
                             {QStringLiteral("name"), owner + QStringLiteral("门面")}, {QStringLiteral("num"), QStringLiteral("80")}});
}

// A rent item; returns its id.
inline int SeedRentItem(const db::Database &db, const QString &djh, const QString &owner, const QString &lessee,
                        const QString &due, double price, bool settled)
{
    assets::test::InsertRow(db, QStringLiteral("zdzjmx"),
                            {{QStringLiteral("djh"), djh}, {QStringLiteral("zrbm"), owner}, {QStringLiteral("czkh"), lessee},
                             {QStringLiteral("name"), owner + QStringLiteral("门面")},
                             {QStringLiteral("start"), settled ? QStringLiteral("已结清") : QStringLiteral("未结清")},
                             {QStringLiteral("startdate"), due.left(8) + QStringLiteral("01")},
                             {QStringLiteral("enddate"), due.left(8) + QStringLiteral("28")}, {QStringLiteral("jkqx"), due},
                             {QStringLiteral("price"), price}, {QStringLiteral("hsprice"), settled ? price : 0},
                             {QStringLiteral("zprice"), 0}, {QStringLiteral("tprice"), 0},
                             {QStringLiteral("jsrq"), settled ? due : QString()},
                             {QStringLiteral("username"), settled ? QStringLiteral("李会计") : QString()},
                             {QStringLiteral("zclb"), QStringLiteral("房屋")}});
    return db.scalar(QStringLiteral("select max(id) from zdzjmx")).toInt();
}

inline void SeedReceipt(const db::Database &db, const QString &djh, const QString &type, const QString &xmcode,
                        const QString &due, double price)
{
    assets::test::InsertRow(db, QStringLiteral("zjskmx"),
                            {{QStringLiteral("djh"), djh}, {QStringLiteral("type"), type}, {QStringLiteral("xmcode"), xmcode},
                             {QStringLiteral("jkqx"), due}, {QStringLiteral("optiondate"), due}, {QStringLiteral("price"), price},
                             {QStringLiteral("skr"), QStringLiteral("李会计")}, {QStringLiteral("jkkf"), QStringLiteral("甲公司")}});
}

// The world, with the combined filter's dictionary; returns the ids of the first document's three settled items.
inline QList<int> SeedLeaseQueryWorld(const db::Database &db)
{
    WriteLeaseQueryFields(db);   // the dictionary as the database's seed leaves it (the fixture empties it)
    SeedLeaseDocument(db, kFirstLease, QStringLiteral("U1"), QStringLiteral("第一中学"), QStringLiteral("甲公司"),
                      QStringLiteral("A-1"));
    db.execute(QStringLiteral("update ry_zdd set yjprice=1000, yjbz='1' where djh=?"), {kFirstLease});
    SeedLeaseDocument(db, kSecondLease, QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("乙公司"),
                      QStringLiteral("B-7"));
    QList<int> settled;
    for (const QString &due : {QStringLiteral("2026-01-05"), QStringLiteral("2026-02-05"), QStringLiteral("2026-03-05")}) {
        const int id = SeedRentItem(db, kFirstLease, QStringLiteral("第一中学"), QStringLiteral("甲公司"), due, 1000, true);
        SeedReceipt(db, kFirstLease, QStringLiteral("租金"), QString::number(id), due, 1000);
        settled << id;
    }
    for (const QString &due : {QStringLiteral("2026-04-05"), QStringLiteral("2026-05-05")})
        SeedRentItem(db, kFirstLease, QStringLiteral("第一中学"), QStringLiteral("甲公司"), due, 1000, false);
    SeedReceipt(db, kFirstLease, QStringLiteral("押金"), QStringLiteral("002"), QString(), 1000);
    SeedRentItem(db, kSecondLease, QStringLiteral("第二中学"), QStringLiteral("乙公司"), QStringLiteral("2026-01-10"), 500, false);
    return settled;
}

}  // namespace quorin::leases::test
