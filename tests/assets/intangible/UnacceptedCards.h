#pragma once
// The small world of the statistics of unaccepted assets: the unit library U1 (第一中学, the own
// unit) with U2 (第二中学) and 00000 (本级机关) below it, and rows in every card table in every
// status, registered before and during 2020 (and one in 2021):
//   apparatus  U1: 03/03 2 pieces 1000.004 (2019), 05/02 1 piece 50000 (2020), no class 1 piece 88
//              (2019), 03/03 500 (2021), and 03/03 cards live, disposed and in state '5';
//              U2: 04/02 3 pieces 1200 (2020); 00000: 03/03 1 piece 10 (2019)
//   accessory  U1: 03/03 100.005 (2019), a live one
//   fitment    U1: 10 pieces 2000 (registered 12 pieces 2400, 2020), an idle one
//   books      U1: 100 volumes 3000 (registered 120, 3600; 2019); U2: a disposed one
//   relic      U1: 2 pieces 5000 (registered 3, 6000; 2020)
//   clothing   U1: 20 pieces 400 (registered 25, 500; 2019)
//   things     U1: 1 piece 150 (2020)
//   earth      U1: 1000.5 m² 80000 (2019); U2: a live plot
//   zjgc       U1: 300.25 m² 600000 在建 (2019), a project 已转为财产; U2: 50.5 m² 20000 竣工 (2020)

#include <QString>
#include <QVariantList>

#include "core/db/Database.h"

namespace quorin::intangible::test {

inline void SeedUnacceptedWorld(const db::Database &db)
{
    for (const char *table : {"fmb", "hzfmb", "department"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    db.execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','1')"));
    db.execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
    const QString unit = QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz) values (?,?,?,?,?,?,?)");
    db.execute(unit, {QStringLiteral("U1"), QStringLiteral("U1"), QStringLiteral(""), QStringLiteral("第一中学"), QStringLiteral("1"),
                      QStringLiteral("1"), QStringLiteral("汇总")});
    db.execute(unit, {QStringLiteral("U2"), QStringLiteral("U2"), QStringLiteral("U1"), QStringLiteral("第二中学"),
                      QStringLiteral("1A"), QStringLiteral("2"), QStringLiteral("填报")});
    db.execute(unit, {QStringLiteral("00000"), QStringLiteral("00000"), QStringLiteral("U1"), QStringLiteral("本级机关"),
                      QStringLiteral("1B"), QStringLiteral("3"), QStringLiteral("填报")});

    const QString equipment =
        QStringLiteral("insert into apparatus (fixtureno,name,dwbm,class11,class6,num,price,sign,optiondate) values (?,?,?,?,?,?,?,?,?)");
    const QList<QVariantList> apparatus{
        {"A1", "计算机", "U1", "03", "03", 2, 1000.004, "4", "2019-06-01"}, {"A2", "汽车", "U1", "05", "02", 1, 50000, "4", "2020-03-01"},
        {"A3", "在用设备", "U1", "03", "03", 5, 999, "0", "2019-01-01"},    {"A4", "处置设备", "U1", "03", "03", 1, 777, "1", "2019-01-01"},
        {"A5", "待报设备", "U1", "03", "03", 1, 300, "5", "2019-01-01"},    {"A6", "车床", "U2", "04", "02", 3, 1200, "4", "2020-05-05"},
        {"A7", "无类设备", "U1", "", "", 1, 88, "4", "2019-02-02"},          {"A8", "新设备", "U1", "03", "03", 1, 500, "4", "2021-01-01"},
        {"A9", "本级设备", "00000", "03", "03", 1, 10, "4", "2019-01-01"},
    };
    for (const QVariantList &row : apparatus)
        db.execute(equipment, row);
    const QString accessory = QStringLiteral("insert into accessory (fixtureno,name,dwbm,class11,class6,price,sign,optiondate) values (?,?,?,?,?,?,?,?)");
    db.execute(accessory, {"A1", "显示器", "U1", "03", "03", 100.005, "4", "2019-07-01"});
    db.execute(accessory, {"A3", "键盘", "U1", "03", "03", 40, "0", "2019-07-01"});
    const QString fitment = QStringLiteral(
        "insert into fitment (fitmentno,name,dwbm,num,price,startnum,startprice,sign,optiondate) values (?,?,?,?,?,?,?,?,?)");
    db.execute(fitment, {"F1", "课桌", "U1", 10, 2000, 12, 2400, "4", "2020-02-02"});
    db.execute(fitment, {"F2", "闲置柜", "U1", 1, 10, 1, 10, "8", "2019-01-01"});
    const QString stock = QStringLiteral(
        "insert into %1 (code,name,dwbm,num,total,kc_num,kc_total,state,optiondate) values (?,?,?,?,?,?,?,?,?)");
    db.execute(stock.arg(QStringLiteral("books")), {"B1", "辞典", "U1", 100, 3000, 120, 3600, "4", "2019-05-05"});
    db.execute(stock.arg(QStringLiteral("books")), {"B2", "旧书", "U2", 5, 50, 5, 50, "1", "2019-05-05"});
    db.execute(stock.arg(QStringLiteral("relic")), {"R1", "古琴", "U1", 2, 5000, 3, 6000, "4", "2020-06-06"});
    db.execute(stock.arg(QStringLiteral("clothing")), {"L1", "被褥", "U1", 20, 400, 25, 500, "4", "2019-03-03"});
    db.execute(QStringLiteral("insert into things (code,name,dwbm,num,total,state,optiondate) values (?,?,?,?,?,?,?)"),
               {"T1", "松树", "U1", 1, 150, "4", "2020-04-04"});
    const QString earth = QStringLiteral("insert into earth (code,name,dwbm,area,total,state,optiondate) values (?,?,?,?,?,?,?)");
    db.execute(earth, {"E1", "校园用地", "U1", 1000.5, 80000, "4", "2019-01-01"});
    db.execute(earth, {"E2", "操场", "U2", 10, 1, "0", "2019-01-01"});
    const QString project = QStringLiteral(
        "insert into zjgc (itemcode,itemname,dwbm,fundbuildarea,budgetsum,state,optiondate) values (?,?,?,?,?,?,?)");
    db.execute(project, {"Z1", "教学楼", "U1", 300.25, 600000, "在建", "2019-09-09"});
    db.execute(project, {"Z2", "食堂", "U1", 100, 1000, "已转为财产", "2019-01-01"});
    db.execute(project, {"Z3", "车库", "U2", 50.5, 20000, "竣工", "2020-08-08"});
}

}  // namespace quorin::intangible::test
