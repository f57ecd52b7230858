#pragma once
// A registration as a clerk types it: the unit library of U1 (第一中学) with U2 below it, a lessee
// of U1 and a monthly lease of 2010 at 1000 a month, and the request that saves it.

#include "LeasesDb.h"
#include "leases/logic/LeaseRegister.h"

namespace quorin::leases::test {

class LeaseRegisterWorld : public LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedUnitLibrary();
        assets::test::InsertRow(db(), QStringLiteral("zlk"),
                                {{QStringLiteral("dw"), QStringLiteral("城南商贸")},
                                 {QStringLiteral("name"), QStringLiteral("王五")},
                                 {QStringLiteral("sj"), QStringLiteral("13900000000")},
                                 {QStringLiteral("phone"), QStringLiteral("0851-1234567")},
                                 {QStringLiteral("officecode"), QStringLiteral("U1")}});
    }

    UnitScope scope() const { return session.unitScopeWithSubunits(db()); }

    static LeaseHeader header(const QString &djh)
    {
        LeaseHeader h;
        h.zrdw = QStringLiteral("00001.办公室");
        h.djh = djh;
        h.djdate = QStringLiteral("2010-01-01");
        h.office = QStringLiteral("第一中学");
        h.ownerUnit = QStringLiteral("U1");
        h.zruser = QStringLiteral("赵六");
        h.czkh = QStringLiteral("王五");
        h.tel = LesseePhoneText(QStringLiteral("13900000000"), QStringLiteral("0851-1234567"));
        h.hth = QStringLiteral("HT-1");
        h.address = QStringLiteral("中山路1号");
        h.bzjprice = QStringLiteral("2000");
        return h;
    }
    // A monthly lease of 2010 at the rent, as "添加租赁资产" puts it into the grid.
    static LeasedItem item(const QString &rent = QStringLiteral("1000"))
    {
        LeasedItem line;
        line.name = QStringLiteral("临街门面");
        line.units = QStringLiteral("平方米");
        line.num = QStringLiteral("120");
        line.start = QStringLiteral("2010-01-01");
        line.end = QStringLiteral("2010-12-31");
        line.periodUnit = QStringLiteral("月");
        line.rent = rent;
        line.mode = QStringLiteral("对月");
        line.deadlineDays = QStringLiteral("0");
        line.amount = QString::number(rent.toDouble() * 12, 'f', 2);
        line.type = QStringLiteral("房屋");
        line.extraDays = QStringLiteral("0");
        line.extraAmount = QStringLiteral("0");
        return line;
    }
    static LeaseRequest newLease(const QString &djh)
    {
        LeaseRequest r;
        r.header = header(djh);
        r.item = item();
        return r;
    }
    // A saved document loaded for modifying or deleting.
    LeaseRequest loadedLease(const QString &djh, LeaseMode mode) const
    {
        LeaseRequest r = newLease(djh);
        r.mode = mode;
        r.loaded = LoadLeaseDocument(db(), scope(), djh);
        return r;
    }
};

}  // namespace quorin::leases::test
