#pragma once
// The cards of the all-assets queries: one or two of each category in the units U2 and U3 (below
// the own unit U1), in use and in other states, with names that hold a quote, "%" and "_".
//   apparatus U2: A1 "计算机" 5000 in use, A2 "50%打印机" 800 in use, A3 "旧车" 9000 disposed;
//             U3: A4 "O'Neil仪" 0 in use
//   fitment U2 F1 "课_桌" 10 pieces 2000 in use; house U3 H1 "教学楼" 300 m² 900000 in use;
//   books U2 B1 "辞典" 100 volumes 3000 lost at stocktaking ('2'); earth U3 E1 1000 m² 80000;
//   clothing U2 C1 20 pieces 400; relic U3 R1 2 pieces 5000 not accepted ('4'); things U2 T1 150

#include "core/db/Database.h"

namespace quorin::analyses::test {

inline void SeedAllAssetsWorld(const db::Database &db)
{
    for (const char *t : {"apparatus", "fitment", "house", "books", "earth", "clothing", "relic", "things"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
    const QString equipment = QStringLiteral(
        "insert into apparatus (dwbm,fixtureno,name,classifyno,class11,num,price,sign,optiondate) values (?,?,?,?,?,1,?,?,?)");
    db.execute(equipment, {"U2", "A1", "计算机", "07010101", "07", 5000, "0", "2019-03-01"});
    db.execute(equipment, {"U2", "A2", "50%打印机", "07020101", "07", 800, "0", "2020-05-01"});
    db.execute(equipment, {"U2", "A3", "旧车", "05310000", "05", 9000, "1", "2015-01-01"});
    db.execute(equipment, {"U3", "A4", "O'Neil仪", "08010101", "08", 0, "0", "2021-01-01"});
    db.execute(QStringLiteral("insert into fitment (dwbm,fitmentno,name,classifyno,num,price,sign,optiondate) "
                              "values ('U2','F1','课_桌','11010101',10,2000,'0','2018-01-01')"));
    db.execute(QStringLiteral("insert into house (dwbm,code,name,classifyno,buildarea,total,state,optiondate) "
                              "values ('U3','H1','教学楼','02010101',300,900000,'0','2010-01-01')"));
    db.execute(QStringLiteral("insert into books (dwbm,code,name,classifyno,num,total,state,optiondate) "
                              "values ('U2','B1','辞典','85010101',100,3000,'2','2017-01-01')"));
    db.execute(QStringLiteral("insert into earth (dwbm,code,name,classifyno,area,total,state,optiondate) "
                              "values ('U3','E1','校园用地','01010101',1000,80000,'0','2000-01-01')"));
    const QString item = QStringLiteral("insert into %1 (dwbm,code,name,num,total,state,optiondate) values (?,?,?,?,?,?,?)");
    db.execute(item.arg(QStringLiteral("clothing")), {"U2", "C1", "被褥", 20, 400, "0", "2019-01-01"});
    db.execute(item.arg(QStringLiteral("relic")), {"U3", "R1", "古琴", 2, 5000, "4", "2019-01-01"});
    db.execute(item.arg(QStringLiteral("things")), {"U2", "T1", "松树", 1, 150, "0", "2019-02-01"});
}

}  // namespace quorin::analyses::test
