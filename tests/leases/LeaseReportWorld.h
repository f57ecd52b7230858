#pragma once
// The lease reports' world: units, leases, rent items and receipts whose figures the reports'
// tests check (the yearly rent card, the lease and rent-collection table, the unit summary card,
// the income report). Every figure below is what the rows say; the tests derive nothing else.
//
// Units: the own unit U1 第一中学 (fmb, and in the unit library with a8 '政府统筹': its net income
// is pooled at 35 %) and U2 第二中学 below it (no pooling kind: the 6 % rule).
//
// Lease A (kLeaseA, registered and owned by U1, contract HT-A, lessee 张记商行, 临街门面 at 中山路1号,
// 120 m², deposit 2000, 2006-03-15 to 2009-03-15): 36 monthly items, item k (0-35) from the 15th
// of month k to the 14th of the next, due (jkqx) on the 20th of month k; price 1000 in the first
// contract year, 1050 in the second, 1100 in the third; zhtprice 1000 (the standard). Two
// particular amounts: 水电 500 from 2007-03-01 to 2007-03-31 due 2007-03-31 (the second item of
// March 2007, open) and 结算费 800 due on the end day 2009-03-15 (open).
//   Settled: items 0-12 but item 8 (due 2006-11-20, open: 1000 unpaid); item 12 (due 2007-03-20,
//   price 1050) with a remission of 50. A settled item received price − remission (hsprice), tax
//   10 % of it (ssprice), maintenance 50 (wxprice), invoice '服务性发票', settled (jsrq) two days
//   after its deadline; one receipt each (xmcode its id, paid on jsrq, bill "P<k>", 现金), but
//   item 10 (due 2007-01-20), paid 600 on 2007-01-18 and 400 on 2007-01-25 (two receipts).
//   So in March 2007 by deadline U1 settled hs 1000, tax 100, maintenance 50.
// Lease B (kLeaseB, U2, HT-B, lessee 李四, 二号仓库 at 解放路2号, 80 m², 2007-01-01 to 2007-12-31):
//   items due 2007-01-05, 02-05, 03-05, price 1000 each; March settled on 2007-03-06 (hs 1000,
//   tax 100, maintenance 50, '企事业往来'), January and February open.
// Leases C and D (U1, no items) bound March 2007: C ends 2007-03-15, D starts 2007-03-31.

#include <QDate>
#include <QMap>

#include "LeasesDb.h"
#include "core/db/Database.h"

namespace quorin::leases::test {

class LeaseReportWorld : public LeasesDb {
public:
    static inline const QString kLeaseA = QStringLiteral("ZL-200600001");
    static inline const QString kLeaseB = QStringLiteral("ZL-200700001");
    static inline const QString kLeaseC = QStringLiteral("ZL-200600002");
    static inline const QString kLeaseD = QStringLiteral("ZL-200700002");

    static void seedLeaseReportWorld()
    {
        using namespace Qt::StringLiterals;
        seedUnitLibrary();
        db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,yl2,shenh,a8) "
                     "values ('U1','U1','','第一中学','1','0','0','政府统筹')"_s);

        lease({{u"djh"_s, kLeaseA}, {u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}, {u"zrbm"_s, u"第一中学"_s},
               {u"hth"_s, u"HT-A"_s}, {u"czkh"_s, u"张记商行"_s}, {u"name"_s, u"临街门面"_s},
               {u"address"_s, u"中山路1号"_s}, {u"num"_s, 120}, {u"bzjprice"_s, 2000},
               {u"tel"_s, u"13900000001  0101-2345"_s}, {u"startdate"_s, u"2006-03-15"_s},
               {u"enddate"_s, u"2009-03-15"_s}});
        const QDate start(2006, 3, 15);
        for (int k = 0; k < 36; ++k) {
            const QDate from = start.addMonths(k);
            const double price = 1000 + 50 * (k / 12);
            const bool settled = k <= 12 && k != 8;
            const double remission = k == 12 ? 50 : 0;
            QVariantMap item{{u"startdate"_s, from.toString(Qt::ISODate)},
                             {u"enddate"_s, from.addMonths(1).addDays(-1).toString(Qt::ISODate)},
                             {u"jkqx"_s, from.addDays(5).toString(Qt::ISODate)},
                             {u"price"_s, price},
                             {u"zhtprice"_s, 1000}};
            if (settled) {
                const double received = price - remission;
                item.insert({{u"start"_s, u"已结清"_s},
                             {u"jmprice"_s, remission},
                             {u"hsprice"_s, received},
                             {u"ysje"_s, received},
                             {u"wsje"_s, 0},
                             {u"ssprice"_s, received / 10},
                             {u"wxprice"_s, 50},
                             {u"invoicelx"_s, u"服务性发票"_s},
                             {u"jsrq"_s, from.addDays(7).toString(Qt::ISODate)}});
            }
            rentItem(kLeaseA, u"第一中学"_s, item);
        }
        rentItem(kLeaseA, u"第一中学"_s,
                 {{u"startdate"_s, u"2007-03-01"_s}, {u"enddate"_s, u"2007-03-31"_s}, {u"jkqx"_s, u"2007-03-31"_s},
                  {u"price"_s, 500}, {u"zhtprice"_s, 500}, {u"bz"_s, u"水电"_s}});
        rentItem(kLeaseA, u"第一中学"_s,
                 {{u"startdate"_s, u"2006-03-15"_s}, {u"enddate"_s, u"2009-03-15"_s}, {u"jkqx"_s, u"2009-03-15"_s},
                  {u"price"_s, 800}, {u"zhtprice"_s, 800}, {u"bz"_s, u"结算费"_s}});
        for (int k = 0; k <= 12; ++k) {
            if (k == 8)
                continue;
            const QDate due = start.addMonths(k).addDays(5);
            const double received = 1000 + 50 * (k / 12) - (k == 12 ? 50 : 0);
            if (k == 10) {
                receipt(kLeaseA, due, 600, 400, u"2007-01-18"_s, u"P10-1"_s);
                receipt(kLeaseA, due, 400, 0, u"2007-01-25"_s, u"P10-2"_s);
            } else {
                receipt(kLeaseA, due, received, 0, due.addDays(2).toString(Qt::ISODate), u"P"_s + QString::number(k));
            }
        }

        lease({{u"djh"_s, kLeaseB}, {u"dwbm"_s, u"U2"_s}, {u"dwname"_s, u"第二中学"_s}, {u"zrbm"_s, u"第二中学"_s},
               {u"hth"_s, u"HT-B"_s}, {u"czkh"_s, u"李四"_s}, {u"name"_s, u"二号仓库"_s},
               {u"address"_s, u"解放路2号"_s}, {u"num"_s, 80}, {u"startdate"_s, u"2007-01-01"_s},
               {u"enddate"_s, u"2007-12-31"_s}});
        for (int month = 1; month <= 3; ++month) {
            const QDate from(2007, month, 1);
            QVariantMap item{{u"startdate"_s, from.toString(Qt::ISODate)},
                             {u"enddate"_s, from.addMonths(1).addDays(-1).toString(Qt::ISODate)},
                             {u"jkqx"_s, from.addDays(4).toString(Qt::ISODate)},
                             {u"price"_s, 1000},
                             {u"zhtprice"_s, 1000}};
            if (month == 3)
                item.insert({{u"start"_s, u"已结清"_s},
                             {u"hsprice"_s, 1000},
                             {u"ysje"_s, 1000},
                             {u"wsje"_s, 0},
                             {u"ssprice"_s, 100},
                             {u"wxprice"_s, 50},
                             {u"invoicelx"_s, u"企事业往来"_s},
                             {u"jsrq"_s, u"2007-03-06"_s}});
            rentItem(kLeaseB, u"第二中学"_s, item);
        }
        receipt(kLeaseB, QDate(2007, 3, 5), 1000, 0, u"2007-03-06"_s, u"PB3"_s);

        lease({{u"djh"_s, kLeaseC}, {u"dwbm"_s, u"U1"_s}, {u"zrbm"_s, u"第一中学"_s}, {u"hth"_s, u"HT-C"_s},
               {u"czkh"_s, u"王五"_s}, {u"address"_s, u"中山路3号"_s}, {u"startdate"_s, u"2006-04-01"_s},
               {u"enddate"_s, u"2007-03-15"_s}});
        lease({{u"djh"_s, kLeaseD}, {u"dwbm"_s, u"U1"_s}, {u"zrbm"_s, u"第一中学"_s}, {u"hth"_s, u"HT-D"_s},
               {u"czkh"_s, u"赵六"_s}, {u"address"_s, u"中山路4号"_s}, {u"startdate"_s, u"2007-03-31"_s},
               {u"enddate"_s, u"2008-03-30"_s}});
    }

protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedLeaseReportWorld();
    }

    static void lease(const QVariantMap &row) { assets::test::InsertRow(db(), QStringLiteral("ry_zdd"), row); }
    // An item of the lease, open unless the values say otherwise.
    static void rentItem(const QString &djh, const QString &owner, const QVariantMap &values)
    {
        QVariantMap row{{QStringLiteral("djh"), djh},        {QStringLiteral("zrbm"), owner},
                        {QStringLiteral("start"), QStringLiteral("未结清")},
                        {QStringLiteral("zprice"), 0},       {QStringLiteral("tprice"), 0},
                        {QStringLiteral("jmprice"), 0},      {QStringLiteral("hsprice"), 0},
                        {QStringLiteral("ysje"), 0},         {QStringLiteral("wsje"), values.value(QStringLiteral("price"))}};
        row.insert(values);
        assets::test::InsertRow(db(), QStringLiteral("zdzjmx"), row);
    }
    // A rent receipt of the lease's item due on the day.
    static void receipt(const QString &djh, const QDate &due, double paid, double unpaid, const QString &paidOn,
                        const QString &bill)
    {
        const QString dueText = due.toString(Qt::ISODate);
        const QString item = db().scalar(QStringLiteral("select id from zdzjmx where djh=? and jkqx=?"), {djh, dueText})
                                 .toString();
        assets::test::InsertRow(db(), QStringLiteral("zjskmx"),
                                {{QStringLiteral("djh"), djh}, {QStringLiteral("type"), QStringLiteral("租金")},
                                 {QStringLiteral("xmcode"), item}, {QStringLiteral("jkqx"), dueText},
                                 {QStringLiteral("optiondate"), paidOn}, {QStringLiteral("price"), paid},
                                 {QStringLiteral("sysy"), paid + unpaid}, {QStringLiteral("wsje"), unpaid},
                                 {QStringLiteral("pjh"), bill}, {QStringLiteral("skfs"), QStringLiteral("现金")}});
    }
};

}  // namespace quorin::leases::test
