#pragma once
// A small unit by department, worked by hand into the department tables: U1 with the whole
// unit's entry 00000, 00001 办公室 and 00002 财务处; the thresholds are 500 (equipment) and 100
// (furniture unit price).
//   00001  computers A1 2 pieces 8000 (class6 03) with an accessory of 1000, A5 300 (under the
//          threshold); the car A2 200000 (class6 02); A6 disposed; building H1 100 m² 100000 with
//          its expansion 10 m² 5000; books 10 volumes 500
//   00002  communication equipment A3 3000 and a gun A4 1000 (class6 02); furniture F1 3 pieces
//          900 (unit price 300) and F2 1 piece 50 (unit price 50)
//   every department: land 1000 m² 50000, a relic 2000; U2's card of 00001 is another unit's

#include "AssetsDb.h"
#include "core/db/Database.h"

namespace quorin::analyses::test {

inline void SeedDepartmentWorld(const db::Database &db)
{
    using assets::test::InsertRow;
    for (const char *t : {"base", "apparatus", "accessory", "fixlose", "bdk", "house", "houseexpand", "houselose", "earth",
                          "qtlose", "books", "bookslose", "relic", "clothing", "things", "fitment", "fitlose", "fmb", "department"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
    db.execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','P0','第一中学','1')"));
    db.execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
    db.execute(QStringLiteral("insert into base (base, base1) values (500, 100)"));
    db.execute(QStringLiteral("insert into classify (classify, code, name, dwbm) values ('单位', '00000', '全单位', 'U1')"));
    const auto equipment = [&db](const char *no, const char *dwbm, const char *office, const char *code, const char *class6,
                                 int num, double price, const char *sign) {
        InsertRow(db, QStringLiteral("apparatus"), {{"fixtureno", no}, {"dwbm", dwbm}, {"office", office}, {"classifyno", code},
                                                    {"class6", class6}, {"num", num}, {"price", price}, {"sign", sign},
                                                    {"optiondate", "2019-01-01"}});
    };
    equipment("A1", "U1", "00001.办公室", "711001", "03", 2, 8000, "0");
    equipment("A2", "U1", "00001.办公室", "531601", "02", 1, 200000, "0");
    equipment("A3", "U1", "00002.财务处", "690101", "02", 1, 3000, "0");
    equipment("A4", "U1", "00002.财务处", "470101", "02", 1, 1000, "0");
    equipment("A5", "U1", "00001.办公室", "711002", "03", 1, 300, "0");
    equipment("A6", "U1", "00001.办公室", "711003", "03", 1, 5000, "1");
    equipment("A20", "U2", "00001.办公室", "711001", "03", 1, 9999, "0");
    InsertRow(db, QStringLiteral("fixlose"), {{"fixtureno", "A6"}, {"dwbm", "U1"}, {"classifyno", "711003"}, {"num", 1},
                                              {"price", 5000}, {"optiondate", "2020-01-01"}});
    InsertRow(db, QStringLiteral("accessory"), {{"fixtureno", "A1"}, {"dwbm", "U1"}, {"office", "00001.办公室"},
                                                {"classifyno", "711001"}, {"class6", "03"}, {"price", 1000}, {"sign", "0"},
                                                {"optiondate", "2019-01-01"}});
    InsertRow(db, QStringLiteral("house"), {{"code", "H1"}, {"dwbm", "U1"}, {"office", "00001.办公室"}, {"classifyno", "023001"},
                                            {"buildarea", 100}, {"total", 100000}, {"state", "0"}, {"optiondate", "2019-01-01"}});
    InsertRow(db, QStringLiteral("houseexpand"), {{"code", "H1"}, {"dwbm", "U1"}, {"useoffice", "00001.办公室"},
                                                  {"buildarea", 10}, {"total", 5000}, {"state", "0"}, {"optiondate", "2019-01-01"}});
    InsertRow(db, QStringLiteral("books"), {{"code", "B1"}, {"dwbm", "U1"}, {"office", "00001.办公室"}, {"num", 10}, {"total", 500},
                                            {"kc_num", 10}, {"kc_total", 500}, {"state", "0"}, {"optiondate", "2019-01-01"}});
    const auto furniture = [&db](const char *no, int num, double dj, double price) {
        InsertRow(db, QStringLiteral("fitment"), {{"fitmentno", no}, {"dwbm", "U1"}, {"office", "00002.财务处"}, {"num", num},
                                                  {"startnum", num}, {"dj", dj}, {"price", price}, {"startprice", price},
                                                  {"sign", "0"}, {"optiondate", "2019-01-01"}});
    };
    furniture("F1", 3, 300, 900);
    furniture("F2", 1, 50, 50);
    InsertRow(db, QStringLiteral("earth"), {{"code", "L1"}, {"dwbm", "U1"}, {"area", 1000}, {"total", 50000}, {"state", "0"},
                                            {"optiondate", "2019-01-01"}});
    InsertRow(db, QStringLiteral("relic"), {{"code", "R1"}, {"dwbm", "U1"}, {"num", 1}, {"total", 2000}, {"kc_num", 1},
                                            {"kc_total", 2000}, {"state", "0"}, {"optiondate", "2019-01-01"}});
}

}  // namespace quorin::analyses::test
