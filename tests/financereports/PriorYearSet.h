#pragma once
// Another account set for the prior year's figures, beside the test database (a SQLite file, or a
// schema or database of its own on PostgreSQL), holding the tables the fetch reads.

#include <tuple>

#include "AssetsDb.h"
#include "OtherAccountSet.h"

namespace quorin::financereports::test {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// The other account set: the finance set, balance sheet and unit lists of unit P1 and its units.
//   hzfmb: P1 (01, 填报) > P2 (01, 填报) > P3 (02, 填报); P1 > P4 (02, not reporting); Q1 (01, 填报)
//          elsewhere; P1 > C1 > ... > C11, a chain of institutions (02, 填报), C11 eleven levels down.
//   hzfmb_nb 2014: P1 (01 行政单位), P2 (行政单位), P3 (事业单位), P5 (03 企业, 填报单位) below P1,
//          P6 below P1 not reporting; 2013: P7 below P1 (not of the year).
class PriorYearSet : public quorin::test::OtherAccountSet {
public:
    // On PostgreSQL a schema of the test's database, or with `ownDatabase` a database of its own on
    // the server, as an account-set row names one.
    explicit PriorYearSet(const db::Database &main, bool ownDatabase = false)
        : OtherAccountSet(main, {u"hzfmb"_s, u"hzfmb_nb"_s, u"n_zcfzb"_s, u"n_czb_hzbb"_s}, ownDatabase)
    {
    }

    void seed() const
    {
        const auto unit = [&](const char *code, const char *parent, const char *type, const char *mark) {
            InsertRow(other(), u"hzfmb"_s, {{"dwdm", code}, {"a7", code}, {"updwdm", parent}, {"a12", QString::fromUtf8(type)},
                                            {"hzbz", QString::fromUtf8(mark)}});
        };
        unit("P1", "", "01      行政单位", "填报");
        unit("P2", "P1", "01      行政单位", "填报");
        unit("P3", "P2", "0201       财政补助", "填报");
        unit("P4", "P1", "02      事业单位", "汇总");
        unit("Q1", "", "01      行政单位", "填报");
        QString parent = u"P1"_s;
        for (int level = 1; level <= 11; ++level) {
            const QString code = u"C%1"_s.arg(level);
            unit(code.toLatin1().constData(), parent.toLatin1().constData(), "02      事业单位", "填报");
            parent = code;
        }
        const auto yearUnit = [&](const char *code, const char *parent, const char *type, const char *mark, const char *year) {
            InsertRow(other(), u"hzfmb_nb"_s, {{"dwdm", code}, {"updwdm", parent}, {"a12", QString::fromUtf8(type)},
                                               {"tblx", QString::fromUtf8(mark)}, {"nd", year}});
        };
        yearUnit("P1", "", "01      行政单位", "填报单位", "2014");
        yearUnit("P2", "P1", "行政单位", "填报单位", "2014");
        yearUnit("P3", "P2", "事业单位", "填报单位", "2014");
        yearUnit("P5", "P1", "03      企业单位", "填报单位", "2014");
        yearUnit("P6", "P1", "02      事业单位", "汇总单位", "2014");
        yearUnit("P7", "P1", "02      事业单位", "填报单位", "2013");

        // the finance set, its total rows: Z1-1 F1..F11 = 1.5..11.5, Z2-1 F1..F11 = 101.5..111.5
        // (2014), 2009 rows of 9s; the land of the fixed-asset sheets (F2) 0.25 (Z1-3) and 0.75
        // (Z2-3, whose total row is 8)
        for (const auto &[sheet, base, times] : {std::tuple{"Z1-1", 0.0, "2014-12-31"}, std::tuple{"Z2-1", 100.0, "2014-12-31"},
                                                  std::tuple{"Z1-1", 9000.0, "2009-12-31"}, std::tuple{"Z2-1", 9000.0, "2009-12-31"}}) {
            QVariantMap row{{"dwbm", "P1"}, {"biaoshi", sheet}, {"pxl", 7}, {"times", times}};
            for (int f = 1; f <= 11; ++f)
                row.insert(u"f%1"_s.arg(f), base + f + 0.5);
            InsertRow(other(), u"n_czb_hzbb"_s, row);
        }
        InsertRow(other(), u"n_czb_hzbb"_s, {{"dwbm", "P1"}, {"biaoshi", "Z1-3"}, {"pxl", 7}, {"times", "2014-12-31"}, {"f2", 0.25}});
        InsertRow(other(), u"n_czb_hzbb"_s, {{"dwbm", "P1"}, {"biaoshi", "Z2-3"}, {"pxl", 8}, {"times", "2014-12-31"}, {"f2", 0.75}});
        // another row of the sheet
        InsertRow(other(), u"n_czb_hzbb"_s, {{"dwbm", "P1"}, {"biaoshi", "Z1-1"}, {"pxl", 8}, {"times", "2014-12-31"}, {"f1", 77}});

        // the bureau's balance sheet of 2014, in yuan; a second row of line 1 later (not read) and a 2009 row
        const auto line = [&](const char *year, QVariantMap groups) {
            groups.insert(u"comid"_s, u"P1"_s);
            groups.insert(u"sb_year"_s, QString::fromLatin1(year));
            InsertRow(other(), u"n_zcfzb"_s, groups);
        };
        line("2014", {{"arow_1", 1}, {"ends_1", 1234500}, {"arow_2", 38}, {"ends_2", 100000}, {"arow_3", 75}, {"ends_3", 50000}});
        line("2014", {{"arow_1", 2}, {"ends_1", 10000}, {"arow_2", 39}, {"ends_2", 20000}, {"arow_3", 76}, {"ends_3", 1}});
        line("2014", {{"arow_1", 3}, {"ends_1", 20000}, {"arow_2", 87}, {"ends_2", 5}, {"arow_3", 90}, {"ends_3", 30000}});
        line("2014", {{"arow_1", 7}, {"ends_1", 30000}, {"arow_2", 48}, {"ends_2", 40000}, {"arow_3", 88}, {"ends_3", 70000}});
        line("2014", {{"arow_1", 10}, {"ends_1", 60000}, {"arow_2", 50}, {"ends_2", 80000}});
        line("2014", {{"arow_1", 1}, {"ends_1", 999999}});
        line("2009", {{"arow_1", 9}, {"ends_1", 999999}});
    }
};

}  // namespace quorin::financereports::test
