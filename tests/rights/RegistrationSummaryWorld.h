#pragma once
// A two-level unit world of the registration's summaries: the summary unit S (教育局, below TOP)
// with the reporting units C1 (第一小学) and C2 (第二小学) in the year 2015's unit list, C9 a child
// of S in 2014 only, and O (外单位) a reporting unit beside S. Registrations of 2015: C1 declares
// 100 / 40 and verifies 90 / 40; C2 declares 50.4 assets (within 1 of its sheet's 50) and nothing
// else; O declares 999 against a sheet of 1; S holds an old row. C1 has a row of 2014 too. The
// balance sheets of 2015 hold the totals in yuan (lines 46 and 47), C1's fixed-asset table line 5.

#include <QVariantMap>

#include "AssetsDb.h"
#include "core/db/Database.h"

namespace quorin::rights::test {

inline QVariantMap RegistrationSummaryUnit()
{
    return {{QStringLiteral("dwdm"), QStringLiteral("S")},  {QStringLiteral("a7"), QStringLiteral("S")},
            {QStringLiteral("a1"), QStringLiteral("教育局")}, {QStringLiteral("updwdm"), QStringLiteral("TOP")},
            {QStringLiteral("bank"), QStringLiteral("工商银行")}, {QStringLiteral("zh"), QStringLiteral("6222")},
            {QStringLiteral("tblx"), QStringLiteral("汇总单位")}, {QStringLiteral("nd"), QStringLiteral("2015")}};
}

inline void SeedRegistrationWorld(const db::Database &db)
{
    using assets::test::InsertRow;
    struct Unit {
        const char *code, *name, *parent, *kind, *year;
    };
    const Unit units[] = {{"S", "教育局", "TOP", "汇总单位", "2015"},  {"C1", "第一小学", "S", "填报单位", "2015"},
                          {"C2", "第二小学", "S", "填报单位", "2015"}, {"C9", "第九小学", "S", "填报单位", "2014"},
                          {"O", "外单位", "TOP", "填报单位", "2015"}};
    for (const Unit &u : units) {
        const QVariantMap row{{QStringLiteral("dwdm"), QString::fromUtf8(u.code)},
                              {QStringLiteral("a7"), QString::fromUtf8(u.code)},
                              {QStringLiteral("a1"), QString::fromUtf8(u.name)},
                              {QStringLiteral("updwdm"), QString::fromUtf8(u.parent)},
                              {QStringLiteral("tblx"), QString::fromUtf8(u.kind)}};
        InsertRow(db, QStringLiteral("hzfmb"), row);
        QVariantMap ofYear = row;
        ofYear.insert(QStringLiteral("nd"), QString::fromUtf8(u.year));
        InsertRow(db, QStringLiteral("hzfmb_nb"), ofYear);
    }
    const auto registration = [&](const char *code, const char *name, const char *year, const QVariantMap &figures) {
        QVariantMap row{{QStringLiteral("comid"), QString::fromUtf8(code)},
                        {QStringLiteral("comname"), QString::fromUtf8(name)},
                        {QStringLiteral("sbnd"), QString::fromUtf8(year)},
                        {QStringLiteral("updwdm"), QStringLiteral("OLD")}};
        row.insert(figures);
        InsertRow(db, QStringLiteral("n_tassetreg"), row);
    };
    registration("C1", "第一小学", "2015",
                 {{QStringLiteral("zctotal0"), 100.0}, {QStringLiteral("fztotal0"), 40.0},
                  {QStringLiteral("zctotal1"), 90.0}, {QStringLiteral("fztotal1"), 40.0}});
    registration("C2", "第二小学", "2015", {{QStringLiteral("zctotal0"), 50.4}});
    registration("O", "外单位", "2015", {{QStringLiteral("zctotal0"), 999.0}});
    registration("S", "教育局", "2015", {{QStringLiteral("zctotal0"), 1.0}});
    registration("C1", "第一小学", "2014", {{QStringLiteral("zctotal0"), 7.0}});

    const auto sheet = [&](const char *table, const char *code, int line, const char *figure, double amount) {
        InsertRow(db, QString::fromLatin1(table),
                  {{QStringLiteral("comid"), QString::fromUtf8(code)}, {QStringLiteral("sb_year"), QStringLiteral("2015")},
                   {QStringLiteral("arow_1"), line}, {QString::fromLatin1(figure), amount},
                   {QStringLiteral("updwdm"), QStringLiteral("OLD")}});
    };
    sheet("n_zcfzb", "C1", 46, "ends_4", 1000000);
    sheet("n_zcfzb", "C1", 47, "ends_4", 400000);
    sheet("n_zcfzb", "C2", 46, "ends_4", 500000);
    sheet("n_zcfzb", "O", 46, "ends_4", 10000);
    sheet("n_gdzcb", "C1", 5, "total_1", 123456);
}

}  // namespace quorin::rights::test
