/*
 * Fills four tables the statistics pages read, one row in each per reporting unit. The unit's
 * place in the list scales the amounts, so its rows agree across the tables: the second unit's
 * income of 60000 appears both on its asset and in its income row.
 */
#include "annualworkbench/logic/StatisticsDemoRows.h"
#include "core/util/Text.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

void AddStatisticsDemoRows(const db::Database &db, const QString &year)
{
    const QStringList ways{u"划转移交"_s, u"转变用途"_s, u"暂缓移交"_s};
    // The sort fixes each unit's number, and with it its figures; a year without reporting units
    // adds nothing.
    const QList<QVariantMap> units = db.rows(
        u"select dwdm, a1, updwdm, xx_1 from hzfmb_nb where nd=? and tblx='填报单位' order by xx_1"_s, {year});
    for (int i = 1; i <= units.size(); ++i) {
        const QVariantMap &u = units.at(i - 1);
        const QString code = u.value(u"dwdm"_s).toString();
        const QString name = u.value(u"a1"_s).toString();
        const QString parent = u.value(u"updwdm"_s).toString();
        const double area = 120.0 * i;
        // The decoupling way cycles by three and completion by two, so six units cover every
        // pairing: unit 4 gets 划转移交 again, but as 未完成.
        db.execute(u"insert into zccz_new (comid, bzdw, updwdm, sbnd, xx_1, bbtypes, classify, code, name, zrbm, start, "
                   "jkqx, startdate, price, ysje, wsje, zhtprice, total, djh, hth, my_guid) values (?, ?, ?, ?, ?, "
                   "'出租出借', '商业用房', ?, ?, ?, '出租', '3年', ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {code, name, parent, year, u.value(u"xx_1"_s), u"JY%1"_s.arg(i, 3, 10, QLatin1Char('0')),
                    name + u"临街门面"_s, u"解放路%1号"_s.arg(i * 10), year + u"-01-01"_s, 36000.0 * i, 30000.0 * i,
                    30000.0 * i, area, 450000.0 * i, ways.value((i - 1) % ways.size()), i % 2 ? u"完成"_s : u"未完成"_s,
                    u"DEMO-TG-%1"_s.arg(i)});
        // LoadFinanceTables looks for the year's last day in times, and uses pxl as the grid row.
        db.execute(u"insert into n_czb_hzbb (biaoshi, dwbm, dwname, updwdm, times, pxl, f1, f2, f3, f4) "
                   "values ('Z1-1', ?, ?, ?, ?, 7, ?, ?, ?, ?)"_s,
                   {code, name, parent, year + u"-12-31"_s, 250000.0 * i, 80000.0 * i, 1200000.0 * i, 900000.0 * i});
        // Here times is the bare year, as FinanceRows is asked for it; LoadDecouplingSummary puts
        // a2 to a5 into columns 2 to 5 of row 3.
        db.execute(u"insert into n_czb_gzbb (biaoshi, dwbm, dwname, updwdm, times, pxl, a1, a2, a3, a4, a5) "
                   "values ('脱钩汇总分析表', ?, ?, ?, ?, 3, '商业用房', '1', ?, ?, ?)"_s,
                   {code, name, parent, year, DecimalText(area, 2), DecimalText(450000.0 * i, 2),
                    DecimalText(30000.0 * i, 2)});
        // LoadIncomeTables matches comid to the unit code and biaoshi to the sheet's kind.
        db.execute(u"insert into n_gznb_sybb (comid, bzdw, updwdm, sbnd, biaoshi, a1, a2, a3, a4, a5) "
                   "values (?, ?, ?, ?, 'adv_sy_hz1', ?, '出租出借', ?, ?, ?)"_s,
                   {code, name, parent, year, name, DecimalText(36000.0 * i, 2),
                    DecimalText(30000.0 * i, 2), DecimalText(30000.0 * i, 2)});
    }
}

}  // namespace quorin::annualworkbench
