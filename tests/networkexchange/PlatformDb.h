#pragma once
// The fixture of the supervision platform tests: the operator's unit library and a fake platform
// on loopback that knows some of its units.

#include <QVariantMap>

#include "FakePlatform.h"
#include "NetworkFixture.h"
#include "networkexchange/logic/PlatformExchange.h"

namespace quorin::networkexchange::test {

using namespace Qt::StringLiterals;

// The operator's unit library: U1 (level 001, the unit the platform user 001 stands for), U2 and
// U4 below it, U3 under another level code. The platform knows U1, U2 and U3 as P1, P2 and P3.
class PlatformDb : public NetworkDb {
protected:
    void SetUp() override
    {
        QStringList &tables = assets::test::ProgramTables();
        for (const QString &table : {u"dfixlose"_s, u"hzfmb"_s})
            if (!tables.contains(table))
                tables << table;
        NetworkDb::SetUp();
        db().execute(u"delete from fmb"_s);
        db().execute(u"insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','001')"_s);
        db().execute(u"delete from hzfmb"_s);
        const QString unit = u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,a2,hzbz,tblx) values (?,?,?,?,?,?,?,?)"_s;
        db().execute(unit, {u"U1"_s, u"U1"_s, u""_s, u"第一中学"_s, u"001"_s, u"张校长"_s, u"汇总"_s, u"主管单位"_s});
        db().execute(unit, {u"U2"_s, u"U2"_s, u"U1"_s, u"第二中学"_s, u"001002"_s, u"李校长"_s, u""_s, u"填报单位"_s});
        db().execute(unit, {u"U3"_s, u"U3"_s, u""_s, u"第三中学"_s, u"002003"_s, u""_s, u""_s, u"填报单位"_s});
        db().execute(unit, {u"U4"_s, u"U4"_s, u"U1"_s, u"第四中学"_s, u"001004"_s, u""_s, u""_s, u"填报单位"_s});

        platform.users << Row{{u"userid"_s, u"001"_s}, {u"userpassword"_s, u"pa'ss 密"_s}, {u"dwdm"_s, u"P1"_s},
                              {u"dwname"_s, u"省教育厅"_s}};
        platform.hzfmb << Row{{u"dwdm"_s, u"P1"_s}, {u"a1"_s, u"教育厅"_s}, {u"updwdm"_s, u"P0"_s}, {u"xx_1"_s, u"001"_s}}
                       << Row{{u"dwdm"_s, u"P2"_s}, {u"a1"_s, u"二中"_s}, {u"updwdm"_s, u"P1"_s}, {u"xx_1"_s, u"001002"_s}}
                       << Row{{u"dwdm"_s, u"P3"_s}, {u"a1"_s, u"三中"_s}, {u"updwdm"_s, u""_s}, {u"xx_1"_s, u"002003"_s}};
    }

    FakePlatform platform;
    PlatformClient client{platform.baseUrl()};
    const PlatformLogin login{u"001"_s, u"P1"_s, u"省教育厅"_s, u"P0"_s};

    // A declared asset of a local document of U2.
    void addLocalRow(const QString &number, const QString &state, const QVariantMap &more = {})
    {
        QVariantMap row{{u"yl1"_s, number},       {u"yl2"_s, u"2012-03-01"_s}, {u"yl3"_s, state},
                        {u"dwbm"_s, u"U2"_s},     {u"dwname"_s, u"第二中学"_s}, {u"code"_s, u"设备"_s},
                        {u"classifyno"_s, u"4010101"_s}, {u"fixtureno"_s, number + u"-1"_s}, {u"name"_s, u"电脑"_s},
                        {u"num"_s, 1},            {u"price"_s, 5000},          {u"zd3"_s, u"2005-06-01"_s}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        assets::test::InsertRow(db(), u"dfixlose"_s, row);
    }
    // An item of a platform document of P2.
    void addPlatformItem(const QString &number, const QString &state, const Row &more = {})
    {
        Row row{{u"djh"_s, number},         {u"dwbm"_s, u"P2"_s},     {u"shenhe"_s, state},   {u"zccode"_s, number + u"-A"_s},
                {u"zcname"_s, u"打印机"_s}, {u"num"_s, u"2"_s},       {u"price"_s, u"1200.5"_s}, {u"baseprices"_s, u"300"_s},
                {u"zctype"_s, u"设备家具类"_s}, {u"sbrq"_s, u"2013-04-05"_s}, {u"spec"_s, u"HP"_s}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        platform.rentTable << row;
    }
    ExchangeResult exchange(const QStringList &units = {u"U1"_s, u"U2"_s, u"U3"_s, u"U4"_s})
    {
        return ExchangeWithPlatform(db(), session, client, {login, units});
    }
    QString local(const QString &column, const QString &number)
    {
        return db().scalar(u"select max(%1) from dfixlose where yl1=?"_s.arg(column), {number}).toString();
    }
};


}  // namespace quorin::networkexchange::test
