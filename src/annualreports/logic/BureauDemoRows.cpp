#include "annualreports/logic/BureauDemoRows.h"

#include <QHash>
#include <QStringList>

#include "annualreports/logic/BureauRegistration.h"
#include "core/db/Database.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

void AddDemoBureau(const db::Database &db, const DemoUnits &demo)
{
    struct Unit {
        QString code;
        QString parent;
        QString name;
        QString flag;
        QString kind;
    };
    QList<Unit> units;
    for (qsizetype i = 0; i < demo.units.size(); ++i) {
        const DemoUnits::Unit &u = demo.units.at(i);
        if (i == 0)
            units << Unit{u.code, u.upperCode.isEmpty() ? u"000000000"_s : u.upperCode, u.name, u"1"_s, u"汇总"_s};
        else
            units << Unit{u.code, demo.units.first().code, u.name, {}, {}};
    }
    const QStringList balanceItems{u"资产合计"_s, u"流动资产"_s, u"固定资产"_s, u"负债合计"_s, u"净资产合计"_s};
    int id = 0;
    for (const Unit &u : units) {
        const QString &code = u.code;
        const QString &name = u.name;
        ++id;
        db.execute(u"insert into 管理局数型 (id, 编号, 单位名称, 单位组织代码, 上级单位代码, 标志, hzbz)"
                   " values (?, ?, ?, ?, ?, ?, ?)"_s,
                   {id, demo.serial(code), name, code, u.parent, u.flag, u.kind});
        db.execute(u"insert into g_mgaexcel (comid, repuname, repmname, reponame, repphone, repaddr, repdate)"
                   " values (?, ?, '张明', '王芳', '0371-6000000', '郑州市金水路1号', '2008-01-20')"_s,
                   {code, name});
        const double scale = 100.0 * id;
        for (int r = 0; r < balanceItems.size(); ++r) {
            // the same items in the institution format (rows 31 on)
            db.execute(u"insert into g_zcfzb (comid, comname, zbyear, rowss, zbname, begins, ends, cw)"
                       " values (?, ?, '2007', ?, ?, ?, ?, '0')"_s,
                       {code, name, 31 + r, balanceItems.at(r), scale * (5 - r), scale * (5 - r) + 10});
        }
        // the whole fixed-asset table, as units hand it in: the rows the check reads named, the others
        // spacers of no amount
        const QHash<int, QPair<QString, double>> fixed{
            {2, {u"年初固定资产原值"_s, scale * 10}}, {3, {u"本年度增加"_s, scale}},
            {4, {u"本年度减少"_s, scale / 2}},        {5, {u"年末固定资产原值"_s, scale * 10.5}},
            {14, {u"固定资产原值"_s, scale * 10.5}},  {15, {u"房屋建筑物原值"_s, scale * 8}},
            {20, {u"专用设备原值"_s, 0}},             {21, {u"一般设备原值"_s, scale * 2.5}},
            {28, {u"文物陈列品原值"_s, 0}},           {29, {u"图书原值"_s, 0}},
            {30, {u"其他资产原值"_s, 0}}};
        for (int row = 1; row <= 30; ++row) {
            const QPair<QString, double> item = fixed.value(row, {QString(), 0});
            db.execute(u"insert into g_gdzcb (comid, comname, gbyear, rowss, gbname, moneys, cw)"
                       " values (?, ?, '2007', ?, ?, ?, '0')"_s,
                       {code, name, row, item.first, item.second});
        }
        db.execute(u"insert into g_tgroundmxb (comid, 编制单位, 上报年度, gdname, groundadd, ifcq, bulidhouse, usearea,"
                   " proportion, ifinput, groundcost, useby, remark) values (?, ?, '2007', '办公用地', '郑州市金水路1号',"
                   " '是', ?, ?, 0, '是', ?, '划拨', '')"_s,
                   {code, name, 1000.0 * id, 800.0 * id, 50.0 * id});
        db.execute(u"insert into g_thousemxb (comid, 编制单位, 上报年度, hsname, addr, structure, floor, buildarea, ifinput,"
                   " housecost, ifcq, housecard, remark) values (?, ?, '2007', '办公楼', '郑州市金水路1号', '砖混', '4', ?,"
                   " '是', ?, '是', ?, '')"_s,
                   {code, name, 600.0 * id, 80.0 * id, u"房证%1"_s.arg(id)});
        db.execute(u"insert into g_tvehiclemxb (comid, 编制单位, 上报年度, dvname, dvxh, checode, chepql, buydate, usedyear,"
                   " moneys, remark) values (?, ?, '2007', '轿车', '桑塔纳', ?, '1.8', '2004-05-01', '3', ?, '')"_s,
                   {code, name, u"豫A%1"_s.arg(10000 + id), 15.0});
        db.execute(u"insert into g_yearbbmxb (comid, 编制单位, 上报年度, 资产类别, 型号及名称, 购买日期, 已使用年限, 数量,"
                   " 账面价值, 处置方式, 批准机关, 批准文号, 备注) values (?, ?, '2007', '通用设备', '台式计算机', '2001-03-01',"
                   " '6', 2, 9000, '报废', ?, ?, '')"_s,
                   {code, name, units.first().name, u"示管[2007]%1号"_s.arg(id)});
        db.execute(u"insert into g_tgzgluser (comid, 编制单位, 上报年度, comname, depart, depman, linkman, tel)"
                   " values (?, ?, '2007', ?, '财务科', '李华', '王芳', '0371-6000001')"_s,
                   {code, name, name});
        // the registration of 2007 and that of the demo's year
        for (const auto &[regyear, date] : {std::pair{u"二00七"_s, u"2007-12-31"_s},
                                            std::pair{RegistrationYearText(demo.year.toInt()), demo.year + u"-01-20"_s}})
            db.execute(u"insert into g_tassetreg (comid, regyear, assertdate, comname, addr, bank, zjcode, opendate, bzmens,"
                       " unitmaster, post, comkind, hs1, hs2, hs3, hs4, hs5, hs6, hs7, hs8, hs9, zctotal0, zctotal1, zctotal2,"
                       " fztotal0, fztotal1, fztotal2, gytotal0, gytotal1, gytotal2, zgremark, zgdate1, gzremark, gzdate1)"
                       " values (?, ?, ?, ?, '郑州市金水路1号', '工商银行金水支行', '1702000000000', '1985-06-01',"
                       " '45', '张明', '450000', '事业单位', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                       " '情况属实', ?, '同意登记', ?)"_s,
                       QVariantList{code, regyear, date, name} + [&] {
                           QVariantList chars;
                           for (int i = 0; i < 9; ++i)
                               chars << code.mid(i, 1);
                           for (double v : {scale * 5, scale * 5, scale * 5, scale, scale, scale, scale * 4, scale * 4,
                                            scale * 4})
                               chars << v;
                           return chars;
                       }() + QVariantList{date, date});
    }
}

}  // namespace quorin::annualreports
