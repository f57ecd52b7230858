#include "annualworkbench/logic/StatisticsDemoRows.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

void AddStatisticsDemoRows(const db::Database &db, const DemoUnits &demo)
{
    const QString year = demo.year.left(4);
    const QStringList ways{u"划转移交"_s, u"转变用途"_s, u"暂缓移交"_s};
    for (int i = 1; i < demo.units.size(); ++i) {
        const DemoUnits::Unit &u = demo.units.at(i);
        const double area = 120.0 * i;
        db.execute(u"insert into zccz_new (comid, bzdw, updwdm, sbnd, xx_1, bbtypes, classify, code, name, zrbm, start, "
                   "jkqx, startdate, price, ysje, wsje, zhtprice, total, djh, hth, my_guid) values (?, ?, ?, ?, ?, "
                   "'出租出借', '商业用房', ?, ?, ?, '出租', '3年', ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {u.code, u.name, u.upperCode, year, u.level, u"JY%1"_s.arg(i, 3, 10, QLatin1Char('0')),
                    u.name + u"临街门面"_s, u"解放路%1号"_s.arg(i * 10), year + u"-01-01"_s, 36000.0 * i, 30000.0 * i,
                    30000.0 * i, area, 450000.0 * i, ways.value((i - 1) % ways.size()), i % 2 ? u"完成"_s : u"未完成"_s,
                    u"DEMO-TG-%1"_s.arg(i)});
        db.execute(u"insert into n_czb_hzbb (biaoshi, dwbm, dwname, updwdm, times, pxl, f1, f2, f3, f4) "
                   "values ('Z1-1', ?, ?, ?, ?, 7, ?, ?, ?, ?)"_s,
                   {u.code, u.name, u.upperCode, year + u"-12-31"_s, 250000.0 * i, 80000.0 * i, 1200000.0 * i,
                    900000.0 * i});
        db.execute(u"insert into n_czb_gzbb (biaoshi, dwbm, dwname, updwdm, times, pxl, a1, a2, a3, a4, a5) "
                   "values ('脱钩汇总分析表', ?, ?, ?, ?, 3, '商业用房', '1', ?, ?, ?)"_s,
                   {u.code, u.name, u.upperCode, year, QString::number(area, 'f', 2),
                    QString::number(450000.0 * i, 'f', 2), QString::number(30000.0 * i, 'f', 2)});
        db.execute(u"insert into n_gznb_sybb (comid, bzdw, updwdm, sbnd, biaoshi, a1, a2, a3, a4, a5) "
                   "values (?, ?, ?, ?, 'adv_sy_hz1', ?, '出租出借', ?, ?, ?)"_s,
                   {u.code, u.name, u.upperCode, year, u.name, QString::number(36000.0 * i, 'f', 2),
                    QString::number(30000.0 * i, 'f', 2), QString::number(30000.0 * i, 'f', 2)});
    }
}

}  // namespace quorin::annualworkbench
