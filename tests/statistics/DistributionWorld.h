#pragma once
// The small world of the distribution over units: the unit library U1 (第一中学, the own unit)
// with U12 (第一中学分校) below it, whose code begins with U1's, and U2 (第二中学); base 500 for
// equipment and accessories, 1000 for furniture; and cards in use, disposed, not yet accepted and
// under the thresholds:
//   apparatus  U1: 2 pieces 1000 in use, 1 piece 100 under base, 1 piece 5000 disposed,
//              1 piece 7000 not accepted ('4'); U12: 1 piece 3000
//   accessory  U1: 600 in use, 400 under base
//   fitment    U1: 10 pieces 2000 in use, 1 piece 500 under base1 (its unit price dj 1500 above it)
//   house      U1: 300 m² 900000 in use, 50 m² 40000 disposed; houseexpand U1: 80 m² 50000
//   books      U12: 100 volumes 3000
//   earth U2 1000 m² 80000; things U1 1 piece 150; clothing U2 20 pieces 400; relic U1 2 pieces 5000
//   bdk        U1: a value adjustment +200 of the equipment in use (the card carries it already)

#include <QVariantList>

#include "core/db/Database.h"

namespace quorin::statistics::test {

inline void SeedDistributionWorld(const db::Database &db)
{
    for (const char *table : {"fmb", "hzfmb", "department", "base", "apparatus", "accessory", "fitment", "house", "houseexpand",
                              "books", "earth", "things", "clothing", "relic", "bdk"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    db.execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','1')"));
    db.execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
    const QString unit = QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz) values (?,?,?,?,?,?,?)");
    db.execute(unit, {"U1", "U1", "", "第一中学", "1", "1", "汇总"});
    db.execute(unit, {"U12", "U12", "U1", "第一中学分校", "1A", "2", "填报"});
    db.execute(unit, {"U2", "U2", "", "第二中学", "2", "3", "填报"});
    db.execute(QStringLiteral("insert into base (base, base1) values (500, 1000)"));

    const QString equipment =
        QStringLiteral("insert into apparatus (fixtureno,name,dwbm,class11,num,price,sign,optiondate) values (?,?,?,?,?,?,?,?)");
    for (const QVariantList &row : QList<QVariantList>{{"A1", "计算机", "U1", "03", 2, 1000, "0", "2019-01-01"},
                                                        {"A2", "计算器", "U1", "03", 1, 100, "0", "2019-01-01"},
                                                        {"A3", "旧车", "U1", "05", 1, 5000, "1", "2019-01-01"},
                                                        {"A4", "新车", "U1", "05", 1, 7000, "4", "2019-01-01"},
                                                        {"A5", "车床", "U12", "04", 1, 3000, "0", "2019-01-01"}})
        db.execute(equipment, row);
    const QString accessory = QStringLiteral("insert into accessory (fixtureno,name,dwbm,price,sign) values (?,?,?,?,?)");
    db.execute(accessory, {"A1", "显示器", "U1", 600, "0"});
    db.execute(accessory, {"A1", "键盘", "U1", 400, "0"});
    const QString fitment = QStringLiteral("insert into fitment (fitmentno,name,dwbm,num,dj,price,sign) values (?,?,?,?,?,?,?)");
    db.execute(fitment, {"F1", "课桌", "U1", 10, 200, 2000, "0"});
    db.execute(fitment, {"F2", "书柜", "U1", 1, 1500, 500, "0"});
    const QString house = QStringLiteral("insert into house (code,name,dwbm,buildarea,total,state) values (?,?,?,?,?,?)");
    db.execute(house, {"H1", "教学楼", "U1", 300, 900000, "0"});
    db.execute(house, {"H2", "旧楼", "U1", 50, 40000, "1"});
    db.execute(QStringLiteral("insert into houseexpand (code,name,dwbm,buildarea,total,state) values ('H1','扩建','U1',80,50000,'0')"));
    const QString stock = QStringLiteral("insert into %1 (code,name,dwbm,num,total,state) values (?,?,?,?,?,?)");
    db.execute(stock.arg(QStringLiteral("books")), {"B1", "辞典", "U12", 100, 3000, "0"});
    db.execute(stock.arg(QStringLiteral("things")), {"T1", "松树", "U1", 1, 150, "0"});
    db.execute(stock.arg(QStringLiteral("clothing")), {"L1", "被褥", "U2", 20, 400, "0"});
    db.execute(stock.arg(QStringLiteral("relic")), {"R1", "古琴", "U1", 2, 5000, "0"});
    db.execute(QStringLiteral("insert into earth (code,name,dwbm,area,total,state) values ('E1','校园用地','U2',1000,80000,'0')"));
    db.execute(QStringLiteral("insert into bdk (sj,type,classify,code,total,sign,dwbm) values "
                              "('2020-01-01','设备','调整','A1',200,'0','U1')"));
}

// The charts' own columns on those cards: funding codes of equipment ("1" 教学 twice, none) and
// buildings, the building's use, and rooms of two uses (教室 of the building held in U1 50/60 m², an
// office there, a classroom of the building disposed of, and one in U2 of a building no card
// holds); the room uses' code list.
inline void SeedChartRows(const db::Database &db)
{
    db.execute(QStringLiteral("update apparatus set outlay='101' where fixtureno='A1'"));
    db.execute(QStringLiteral("update apparatus set outlay='12' where fixtureno in ('A2','A3')"));
    db.execute(QStringLiteral("update house set outlaysource='财政拨款', uses='教学'"));
    db.execute(QStringLiteral("delete from room"));
    const QString room = QStringLiteral("insert into room (housecode,roomcode,uses,usearea,buildarea,state,dwbm) values (?,?,?,?,?,?,?)");
    for (const QVariantList &row : QList<QVariantList>{{"H1", "101", "教室", 50, 60, "0", "U1"},
                                                        {"H1", "102", "办公室", 20, 25, "0", "U1"},
                                                        {"H2", "103", "教室", 40, 45, "1", "U1"},
                                                        {"H9", "201", "教室", 30, 35, "0", "U2"}})
        db.execute(room, row);
    db.execute(QStringLiteral("delete from classify where classify='房间用途'"));
    db.execute(QStringLiteral("insert into classify (classify,code,name) values ('房间用途','01','教室')"));
    db.execute(QStringLiteral("insert into classify (classify,code,name) values ('房间用途','02','办公室')"));
}

}  // namespace quorin::statistics::test
