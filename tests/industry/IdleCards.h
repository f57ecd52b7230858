#pragma once
// The small world of the idle-asset statistics: the own unit U1 (第一中学, a summary unit) with two
// units below it whose codes share a beginning, 001 (一分队) and 0010 (二分队); thresholds 500
// (equipment) and 100 (furniture); idle cards (sign or state '8') of every kind beside cards in use:
//   apparatus  001: 03 2 items at 1000, 05 1 item at 100 (below the threshold), no class 1 item
//              at 600, 03 1 item at 900 registered 2021-01-01 (after the cut-off), 03 in use at 700
//              0010: 04 3 items at 1200
//   accessory  001: 03 600 (an idle accessory of the first card)
//   fitment    001: 3 items 300, 1 item 50 (below the threshold); 0010: 1 item 200
//   books      001: 10 volumes 200           relic 001: 1 item 5000; 0010: 2 items 100
//   clothing   001: 4 items 40               things 001: 2 items 20
//   earth      001: 100.5 m² 8000, a plot in use; 0010: 20 m² 2000
//   zjgc       001: 300 m² 60000 在建, one 已转为财产; 0010: 50 m² 1000 在建
// Every card but the one of 2021 is registered in 2020.

#include <QString>
#include <QVariantList>

#include "IndustryDb.h"

namespace quorin::industry::test {

class IdleWorld : public IndustryDb {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        addUnit(QStringLiteral("001"), QStringLiteral("U1"), QStringLiteral("一分队"));
        addUnit(QStringLiteral("0010"), QStringLiteral("U1"), QStringLiteral("二分队"));
        setBase(500, 100);
        seedCards(db());
    }

private:
    static void seedCards(const db::Database &db)
    {
        const QString equipment =
            QStringLiteral("insert into apparatus (fixtureno,name,dwbm,class11,num,price,sign,optiondate) values (?,?,?,?,?,?,?,?)");
        for (const QVariantList &row : QList<QVariantList>{
                 {"A1", "钻机", "001", "03", 2, 1000, "8", "2020-01-01"},   {"A2", "汽车", "001", "05", 1, 100, "8", "2020-02-02"},
                 {"A3", "无类设备", "001", "", 1, 600, "8", "2020-03-03"},  {"A4", "新钻机", "001", "03", 1, 900, "8", "2021-01-01"},
                 {"A5", "在用设备", "001", "03", 1, 700, "0", "2020-04-04"}, {"A6", "车床", "0010", "04", 3, 1200, "8", "2020-05-05"}})
            db.execute(equipment, row);
        db.execute(QStringLiteral("insert into accessory (fixtureno,name,dwbm,class11,price,sign,optiondate) values (?,?,?,?,?,?,?)"),
                   {"A1", "钻头", "001", "03", 600, "8", "2020-01-01"});
        const QString fitment =
            QStringLiteral("insert into fitment (fitmentno,name,dwbm,num,price,startnum,startprice,sign,optiondate) values (?,?,?,?,?,?,?,?,?)");
        db.execute(fitment, {"F1", "资料柜", "001", 3, 300, 3, 300, "8", "2020-06-06"});
        db.execute(fitment, {"F2", "小凳", "001", 1, 50, 1, 50, "8", "2020-06-06"});
        db.execute(fitment, {"F3", "会议桌", "0010", 1, 200, 1, 200, "8", "2020-06-06"});
        const QString stock = QStringLiteral("insert into %1 (code,name,dwbm,num,total,kc_num,kc_total,state,optiondate) values (?,?,?,?,?,?,?,?,?)");
        db.execute(stock.arg(QStringLiteral("books")), {"B1", "地质图集", "001", 10, 200, 10, 200, "8", "2020-07-07"});
        db.execute(stock.arg(QStringLiteral("relic")), {"R1", "矿石标本", "001", 1, 5000, 1, 5000, "8", "2020-07-07"});
        db.execute(stock.arg(QStringLiteral("relic")), {"R2", "化石", "0010", 2, 100, 2, 100, "8", "2020-07-07"});
        db.execute(stock.arg(QStringLiteral("clothing")), {"C1", "帐篷", "001", 4, 40, 4, 40, "8", "2020-08-08"});
        db.execute(QStringLiteral("insert into things (code,name,dwbm,num,total,state,optiondate) values (?,?,?,?,?,?,?)"),
                   {"T1", "骡子", "001", 2, 20, "8", "2020-08-08"});
        const QString earth = QStringLiteral("insert into earth (code,name,dwbm,area,total,state,optiondate) values (?,?,?,?,?,?,?)");
        db.execute(earth, {"E1", "堆场", "001", 100.5, 8000, "8", "2020-09-09"});
        db.execute(earth, {"E2", "营地", "001", 5, 1, "0", "2020-09-09"});
        db.execute(earth, {"E3", "料场", "0010", 20, 2000, "8", "2020-09-09"});
        const QString project =
            QStringLiteral("insert into zjgc (itemcode,itemname,dwbm,fundbuildarea,budgetsum,state,optiondate) values (?,?,?,?,?,?,?)");
        db.execute(project, {"Z1", "库房", "001", 300, 60000, "在建", "2020-10-10"});
        db.execute(project, {"Z2", "宿舍", "001", 100, 1000, "已转为财产", "2020-10-10"});
        db.execute(project, {"Z3", "车棚", "0010", 50, 1000, "在建", "2020-10-10"});
    }
};

}  // namespace quorin::industry::test
