#pragma once
// The rows of the statistics views' tests: a three-level tree listed in 2015 and 2014, operating
// assets and rows of the finance report set.

#include <QMap>
#include <QVariantMap>

#include "AssetsDb.h"
#include "core/db/Database.h"

namespace quorin::annualworkbench::test {

using namespace Qt::StringLiterals;

// The tree of the views' tests, in 2015 and 2014 (a second year on file doubled the old subtotals).
inline void SeedStatisticsUnits(const db::Database &db)
{
    for (const char *t : {"hzfmb_nb", "zccz_new", "n_czb_gzbb", "n_czb_hzbb", "n_gznb_sybb", "department"})
        db.execute(u"delete from "_s + QString::fromLatin1(t));
    db.execute(u"insert into department (name) values ('省财政厅')"_s);
    const QList<QVariantList> units = {
        {u"TOP"_s, u"省直"_s, u"000"_s, u"汇总单位"_s, u""_s},
        {u"S1"_s, u"主管局"_s, u"001"_s, u"汇总单位"_s, u"TOP"_s},
        {u"R1"_s, u"第一中学"_s, u"001001"_s, u"填报单位"_s, u"S1"_s},
        {u"R3"_s, u"第一分校"_s, u"001001001"_s, u"填报单位"_s, u"R1"_s},
        {u"R2"_s, u"第二中学"_s, u"001002"_s, u"填报单位"_s, u"S1"_s},
        {u"R4"_s, u"第三中学"_s, u"002"_s, u"填报单位"_s, u"TOP"_s},
    };
    for (const char *year : {"2015", "2014"})
        for (const QVariantList &u : units)
            db.execute(u"insert into hzfmb_nb (dwdm, a7, a1, xx_1, tblx, updwdm, nd, a12) values (?, ?, ?, ?, ?, ?, ?, "
                       "'01      行政单位')"_s,
                       {u[0], u[0], u[1], u[2], u[3], u[4], QString::fromLatin1(year)});
}

// An operating asset let out, with its decoupling way and whether that is done.
inline void OperatingAsset(const db::Database &db, const QString &unit, const QString &level, const QString &year, const QString &code,
                           const QString &way, const QString &done, double total, double price)
{
    db.execute(u"insert into zccz_new (comid, bzdw, xx_1, sbnd, classify, code, name, djh, hth, total, price, "
                 "ysje, my_guid) values (?, ?, ?, ?, '商业用房', ?, ?, ?, ?, ?, ?, 1, ?)"_s,
                 {unit, unit, level, year, code, u"门面"_s + code, way, done, total, price, u"G"_s + code});
}

// A row of the finance report set: F<n> by n.
inline void ReportSetRow(const db::Database &db, const QString &sheet, const QString &unit, const QString &times, int pxl,
                         const QMap<int, double> &figures)
{
    QVariantMap row{{u"biaoshi"_s, sheet}, {u"dwbm"_s, unit}, {u"times"_s, times}, {u"pxl"_s, pxl}};
    for (auto it = figures.begin(); it != figures.end(); ++it)
        row.insert(u"f%1"_s.arg(it.key()), it.value());
    assets::test::InsertRow(db, u"n_czb_hzbb"_s, row);
}

}  // namespace quorin::annualworkbench::test
