#pragma once
// The settled rent income the income reports' tests sum: 第一中学 (U1, 自收自支) and 第二中学 (U2
// below it, 政府统筹) with settled rent items of November 2007 (income 1000, tax 100, upkeep 50 for
// each unit), a December 2006 item of 第二中学 settled on 3 January, one of December 2007 and an
// open one, which no sum counts.

#include "LeasesDb.h"

namespace quorin::leases::test {

inline void AddSettledItem(const db::Database &db, const QString &unit, const QString &deadline, const QString &day, double income,
                           double tax, double upkeep, const QString &invoice)
{
    assets::test::InsertRow(db, QStringLiteral("zdzjmx"),
                            {{QStringLiteral("djh"), QStringLiteral("ZL-1")}, {QStringLiteral("start"), QStringLiteral("已结清")},
                             {QStringLiteral("jkqx"), deadline}, {QStringLiteral("jsrq"), day},
                             {QStringLiteral("hsprice"), income}, {QStringLiteral("ssprice"), tax},
                             {QStringLiteral("wxprice"), upkeep},
                             {QStringLiteral("invoicelx"), invoice.isNull() ? QVariant() : QVariant(invoice)},
                             {QStringLiteral("zrbm"), unit}});
}

// After seedUnitLibrary (U1 in fmb, U2 in hzfmb).
inline void SeedLeaseIncomeWorld(const db::Database &db)
{
    db.execute(QStringLiteral("update hzfmb set a8='政府统筹' where dwdm='U2'"));
    db.execute(QStringLiteral("insert into hzfmb (dwdm, a7, updwdm, a1, a8) values ('U1', 'U1', '', '第一中学', '自收自支')"));
    AddSettledItem(db, QStringLiteral("第二中学"), QStringLiteral("2007-11-10"), QStringLiteral("2007-11-10"), 600, 60, 30,
                   QStringLiteral("服务性发票"));
    AddSettledItem(db, QStringLiteral("第二中学"), QStringLiteral("2007-11-20"), QStringLiteral("2007-11-25"), 400, 40, 20,
                   QStringLiteral("企事业往来"));
    AddSettledItem(db, QStringLiteral("第二中学"), QStringLiteral("2006-12-05"), QStringLiteral("2007-01-03"), 200, 0, 0, {});
    AddSettledItem(db, QStringLiteral("第二中学"), QStringLiteral("2007-12-02"), QStringLiteral("2007-12-02"), 300, 0, 0, {});
    AddSettledItem(db, QStringLiteral("第一中学"), QStringLiteral("2007-11-05"), QStringLiteral("2007-11-06"), 1000, 100, 50,
                   QStringLiteral("服务性发票"));
    assets::test::InsertRow(db, QStringLiteral("zdzjmx"),
                            {{QStringLiteral("djh"), QStringLiteral("ZL-1")}, {QStringLiteral("start"), QStringLiteral("未结清")},
                             {QStringLiteral("jkqx"), QStringLiteral("2007-11-15")}, {QStringLiteral("hsprice"), 999},
                             {QStringLiteral("zrbm"), QStringLiteral("第二中学")}});
}

}  // namespace quorin::leases::test
