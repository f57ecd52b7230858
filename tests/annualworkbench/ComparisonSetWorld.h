#pragma once
// Two small account sets for the asset analysis: this database's report year 2015 and a comparison
// set of 2014 beside it (a SQLite file, or a schema of its own on PostgreSQL), holding only the
// annual tables the analysis reads, as the program declares them.
//
// Units (yl2, this set / the comparison set): 001001 甲校 (A1, administrative) / 甲校旧 (A0); 001002
// 乙校 (B1) only here; 001003 only there, named 丙校2014 in 2014 and 丙校2009 in 2009; 01 短号 here and
// 02 短号旧 there, serials too short to count; 001 教育局 a summary unit here.
// Balance sheet, line 1 流动资产 (group 1) and line 30 流动负债 (group 2), opening/closing:
//   A1 2015: 100/150 and 40/60;  A0 2014: 80/90 and 50/40;  C0 2014: line 1 only, 5/20.
// Fixed-asset table line 1 土地: A1 500, A0 400.
// Buildings: A1 two of 100 m² 1000 and 50 m² 500; A0 one of 80 m² 700. Leases: A1 one, rent 12,
// received 10.

#include "AssetsDb.h"
#include "OtherAccountSet.h"

namespace quorin::annualworkbench::test {

class ComparisonSetWorld : public quorin::test::OtherAccountSet {
public:
    // On PostgreSQL the set is a schema of the test's database, or, with `ownDatabase`, a database of
    // its own on the server, as an account-set row names one. (hzfmb too, which the account-set
    // picker lists.)
    explicit ComparisonSetWorld(const db::Database &main, bool ownDatabase = false)
        : OtherAccountSet(main,
                          {QStringLiteral("hzfmb"), QStringLiteral("hzfmb_nb"), QStringLiteral("n_zcfzb"),
                           QStringLiteral("n_gdzcb"), QStringLiteral("n_thousemxb"), QStringLiteral("n_tgroundmxb"),
                           QStringLiteral("n_tvehiclemxb"), QStringLiteral("zccz"), QStringLiteral("dwtz")},
                          ownDatabase)
    {
    }

    // Both sets as the head comment says.
    void seed() const
    {
        using assets::test::InsertRow;
        for (const char *t : {"hzfmb_nb", "n_zcfzb", "n_gdzcb", "n_thousemxb", "n_tgroundmxb", "n_tvehiclemxb", "zccz", "dwtz"})
            main().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        const auto unit = [](const db::Database &db, const QString &year, const QString &code, const QString &serial,
                             const QString &name, const QString &type, const QString &kind = QStringLiteral("填报单位")) {
            InsertRow(db, QStringLiteral("hzfmb_nb"),
                      {{QStringLiteral("dwdm"), code}, {QStringLiteral("a7"), code}, {QStringLiteral("yl2"), serial},
                       {QStringLiteral("a1"), name}, {QStringLiteral("a12"), type}, {QStringLiteral("a9"), QStringLiteral("1")},
                       {QStringLiteral("tblx"), kind}, {QStringLiteral("nd"), year}});
        };
        const QString admin = QStringLiteral("01      行政单位");
        unit(main(), QStringLiteral("2015"), QStringLiteral("A1"), QStringLiteral("001001"), QStringLiteral("甲校"), admin);
        unit(main(), QStringLiteral("2015"), QStringLiteral("B1"), QStringLiteral("001002"), QStringLiteral("乙校"),
             QStringLiteral("02      事业单位"));
        unit(main(), QStringLiteral("2015"), QStringLiteral("S1"), QStringLiteral("01"), QStringLiteral("短号"), admin);
        unit(main(), QStringLiteral("2015"), QStringLiteral("T1"), QStringLiteral("001"), QStringLiteral("教育局"), admin,
             QStringLiteral("汇总单位"));
        unit(other(), QStringLiteral("2014"), QStringLiteral("A0"), QStringLiteral("001001"), QStringLiteral("甲校旧"), admin);
        unit(other(), QStringLiteral("2014"), QStringLiteral("C0"), QStringLiteral("001003"), QStringLiteral("丙校2014"), {});
        unit(other(), QStringLiteral("2014"), QStringLiteral("S0"), QStringLiteral("02"), QStringLiteral("短号旧"), admin);
        unit(other(), QStringLiteral("2009"), QStringLiteral("C0"), QStringLiteral("001003"), QStringLiteral("丙校2009"), {});

        const auto balance = [](const db::Database &db, const QString &year, const QString &code, const QString &serial,
                                const QVariantList &opening, const QVariantList &closing) {
            QVariantMap row{{QStringLiteral("comid"), code}, {QStringLiteral("yl2"), serial}, {QStringLiteral("sb_year"), year},
                            {QStringLiteral("name_1"), QStringLiteral("流动资产")}, {QStringLiteral("arow_1"), 1},
                            {QStringLiteral("begins_1"), opening[0]}, {QStringLiteral("ends_1"), closing[0]}};
            if (opening.size() > 1)
                row.insert({{QStringLiteral("name_2"), QStringLiteral("流动负债")}, {QStringLiteral("arow_2"), 30},
                            {QStringLiteral("begins_2"), opening[1]}, {QStringLiteral("ends_2"), closing[1]}});
            InsertRow(db, QStringLiteral("n_zcfzb"), row);
        };
        balance(main(), QStringLiteral("2015"), QStringLiteral("A1"), QStringLiteral("001001"), {100, 40}, {150, 60});
        balance(other(), QStringLiteral("2014"), QStringLiteral("A0"), QStringLiteral("001001"), {80, 50}, {90, 40});
        balance(other(), QStringLiteral("2014"), QStringLiteral("C0"), QStringLiteral("001003"), {5}, {20});

        const auto fixed = [](const db::Database &db, const QString &year, const QString &code, double total) {
            InsertRow(db, QStringLiteral("n_gdzcb"),
                      {{QStringLiteral("comid"), code}, {QStringLiteral("yl2"), QStringLiteral("001001")},
                       {QStringLiteral("sb_year"), year}, {QStringLiteral("name_1"), QStringLiteral("土地")},
                       {QStringLiteral("arow_1"), 1}, {QStringLiteral("total_1"), total}});
        };
        fixed(main(), QStringLiteral("2015"), QStringLiteral("A1"), 500);
        fixed(other(), QStringLiteral("2014"), QStringLiteral("A0"), 400);

        const auto house = [](const db::Database &db, const QString &year, const QString &code, double area, double cost) {
            InsertRow(db, QStringLiteral("n_thousemxb"),
                      {{QStringLiteral("comid"), code}, {QStringLiteral("yl2"), QStringLiteral("001001")},
                       {QStringLiteral("sbnd"), year}, {QStringLiteral("buildarea"), area}, {QStringLiteral("housecost"), cost}});
        };
        house(main(), QStringLiteral("2015"), QStringLiteral("A1"), 100, 1000);
        house(main(), QStringLiteral("2015"), QStringLiteral("A1"), 50, 500);
        house(other(), QStringLiteral("2014"), QStringLiteral("A0"), 80, 700);
        InsertRow(main(), QStringLiteral("zccz"),
                  {{QStringLiteral("comid"), QStringLiteral("A1")}, {QStringLiteral("yl2"), QStringLiteral("001001")},
                   {QStringLiteral("sbnd"), QStringLiteral("2015")}, {QStringLiteral("price"), 12},
                   {QStringLiteral("ysje"), 10}});
    }
};

}  // namespace quorin::annualworkbench::test
