#pragma once
// The annual report of a small province for the views' tests, on three levels:
//
//   000        省直汇总        汇总单位 (the top: every unit)
//   001        教育厅          汇总单位
//   001001     第一中学        填报单位  in the capital's districts (xx_9 1)
//   001001001  第一中学分校    填报单位  in the capital's counties  (xx_9 2)
//   001002     第二中学        填报单位  outside the capital        (xx_9 3)
//   002        卫生厅          填报单位  in the capital's districts (xx_9 1)
//
// in the report year 2015; 第一中学 is on file for 2014 too under its old name, with a land row of
// that year. Land rows of 2015 (total area, book value, asset status): 第一中学 L1 100/10 in the
// capital and L2 50/5 outside, 分校 L3 7/1 in the capital, 第二中学 L4 30/3 outside, 卫生厅 L5
// 1000/100; 教育厅 as a summary unit stores its sum 999999, which no list may show. The own unit
// (department) is 省财政厅.

#include <QVariantMap>

#include "AnnualWorkbenchDb.h"
#include "core/db/Schema.h"

namespace quorin::annualworkbench::test {

class AnnualViewsWorld : public AnnualWorkbenchDb {
protected:
    static constexpr const char16_t *kOwnName = u"省财政厅";

    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        for (const char *t : {"hzfmb_nb", "n_tgroundmxb", "n_zcfzb", "n_gdzcb", "n_apparatus", "n_jcjyqk", "department",
                              "userright", "by_fzb", "by_zcqkb"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        db().execute(QStringLiteral("insert into department (name) values (?)"), {QString::fromUtf16(kOwnName)});
        struct Unit {
            const char *code, *level, *type, *status, *year;
            const char16_t *name;
        };
        const Unit units[] = {
            {"T0", "000", "汇总单位", "", "2015", u"省直汇总"},
            {"S1", "001", "汇总单位", "1", "2015", u"教育厅"},
            {"R1", "001001", "填报单位", "1", "2015", u"第一中学"},
            {"R1", "001001", "填报单位", "1", "2014", u"第一中学旧名"},
            {"R3", "001001001", "填报单位", "2", "2015", u"第一中学分校"},
            {"R2", "001002", "填报单位", "3", "2015", u"第二中学"},
            {"R4", "002", "填报单位", "1", "2015", u"卫生厅"},
        };
        for (const Unit &u : units)
            assets::test::InsertRow(db(), QStringLiteral("hzfmb_nb"),
                      {{QStringLiteral("dwdm"), QString::fromLatin1(u.code)}, {QStringLiteral("a7"), QString::fromLatin1(u.code)},
                       {QStringLiteral("xx_1"), QString::fromLatin1(u.level)}, {QStringLiteral("tblx"), QString::fromUtf8(u.type)},
                       {QStringLiteral("xx_9"), QString::fromLatin1(u.status)}, {QStringLiteral("nd"), QString::fromLatin1(u.year)},
                       {QStringLiteral("a1"), QString::fromUtf16(u.name)}});
        struct Land {
            const char *unit, *level, *year, *code, *status;
            double area, cost;
        };
        const Land land[] = {
            {"R1", "001001", "2015", "L1", "1市内", 100, 10}, {"R1", "001001", "2015", "L2", "2市外", 50, 5},
            {"R3", "001001001", "2015", "L3", "1市内", 7, 1},  {"R2", "001002", "2015", "L4", "2市外", 30, 3},
            {"R4", "002", "2015", "L5", "1市内", 1000, 100},   {"S1", "001", "2015", "LS", "1市内", 999999, 99999},
            {"R1", "001001", "2014", "L0", "1市内", 5000, 500},
        };
        for (const Land &l : land)
            assets::test::InsertRow(db(), QStringLiteral("n_tgroundmxb"),
                      {{QStringLiteral("comid"), QString::fromLatin1(l.unit)}, {QStringLiteral("xx_1"), QString::fromLatin1(l.level)},
                       {QStringLiteral("sbnd"), QString::fromLatin1(l.year)}, {QStringLiteral("gdcode"), QString::fromLatin1(l.code)},
                       {QStringLiteral("gdname"), QStringLiteral("地块") + QString::fromLatin1(l.code)},
                       {QStringLiteral("is_zrzc"), QString::fromUtf8(l.status)}, {QStringLiteral("bulidhouse"), l.area},
                       {QStringLiteral("groundcost"), l.cost}, {QStringLiteral("my_guid"), QStringLiteral("G") + QString::fromLatin1(l.code)}});
    }
};

}  // namespace quorin::annualworkbench::test
