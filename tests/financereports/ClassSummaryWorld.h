#pragma once
// The units' reported rows of class_ss for the composite report query, and the unit tree they hang
// on: the bureau P (a summary unit) with U1 第一中学 and U2 第二中学 below it, U3 附属小学 below U1,
// and B, below P, barred for the operator (userright office 'F').
//
//   资金帐     U1 工资户 a4 "1,234.50" (account "0012"), U3 基建户 "100", B 禁用户 "999"
//   出租出借   U1 门面出租: a5 2, a6 300000, a7 12000, a8 10000, kind 出租, class 1120000
//   经济合同   U1 维修合同 a4 50000, period "2年"; U2 绿化合同 a4 "abc" (no figure)

#include <QVariantMap>

#include "AssetsDb.h"
#include "core/data/Session.h"
#include "core/db/Database.h"

namespace quorin::financereports::test {

inline void StoreClassRow(const db::Database &db, const QString &unit, const QString &unitName, const QString &kind,
                          QVariantMap cells)
{
    cells.insert(QStringLiteral("dwbm"), unit);
    cells.insert(QStringLiteral("dwname"), unitName);
    cells.insert(QStringLiteral("a9"), kind);
    cells.insert(QStringLiteral("nd"), QStringLiteral("2007"));
    assets::test::InsertRow(db, QStringLiteral("class_ss"), cells);
}

inline void SeedClassSummaryWorld(const db::Database &db, Session &session)
{
    using assets::test::InsertRow;
    for (const char *table : {"class_ss", "hzfmb", "lsh", "userright"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    const auto unit = [&db](const char *code, const char *name, const char *parent, const char *level,
                            const char *kind = "填报") {
        InsertRow(db, QStringLiteral("hzfmb"), {{"dwdm", code}, {"a7", code}, {"a1", QString::fromUtf8(name)},
                                                {"updwdm", parent}, {"xx_1", level}, {"shenh", level},
                                                {"hzbz", QString::fromUtf8(kind)}});
    };
    unit("P", "主管局", "", "001", "汇总");
    unit("U1", "第一中学", "P", "001001");
    unit("U2", "第二中学", "P", "001002");
    unit("U3", "附属小学", "U1", "001001001");
    unit("B", "被禁单位", "P", "001003");
    db.execute(QStringLiteral("insert into userright (code, userright, office) values (?, 'B', 'F')"),
               {session.CurUserID});
    session.loadBarredUnits(db);

    const QString accounts = QStringLiteral("资金帐");
    StoreClassRow(db, QStringLiteral("U1"), QStringLiteral("第一中学"), accounts,
                  {{"a1", "工资户"}, {"a2", "工行"}, {"a3", "0012"}, {"a4", "1,234.50"}, {"a5", "否"}, {"a6", "无"}});
    StoreClassRow(db, QStringLiteral("U3"), QStringLiteral("附属小学"), accounts, {{"a1", "基建户"}, {"a4", "100"}});
    StoreClassRow(db, QStringLiteral("B"), QStringLiteral("被禁单位"), accounts, {{"a1", "禁用户"}, {"a4", "999"}});
    StoreClassRow(db, QStringLiteral("U1"), QStringLiteral("第一中学"), QStringLiteral("出租出借"),
                  {{"a1", "门面出租"}, {"a2", "某公司"}, {"a3", "1120000"}, {"a4", "临街"}, {"a5", "2"},
                   {"a6", "300000"}, {"a7", "12000"}, {"a8", "10000"}, {"a10", "是"}, {"a11", "出租"},
                   {"a12", "否"}, {"a13", "按年收租"}, {"a14", "门面"}});
    const QString contracts = QStringLiteral("经济合同");
    StoreClassRow(db, QStringLiteral("U1"), QStringLiteral("第一中学"), contracts,
                  {{"a1", "维修合同"}, {"a2", "某建筑公司"}, {"a3", "维修"}, {"a4", "50000"}, {"a5", "2年"},
                   {"a6", "是"}, {"a7", "履行中"}, {"a8", "无"}});
    StoreClassRow(db, QStringLiteral("U2"), QStringLiteral("第二中学"), contracts, {{"a1", "绿化合同"}, {"a4", "abc"}});
}

}  // namespace quorin::financereports::test
