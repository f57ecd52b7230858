#pragma once
// The small world of the class statistics: the own unit U1 (第一中学, fmb, parent code P0) with U2
// below it and U3 below U2, a unit U9 of its own, and BU (barred for the operator) below U1.
// The threshold of equipment is 500. Every card of U1 was worked by hand into the expected tables
// of the tests; the other units hold one class-03 card each (U2 2000, U3 4000, U9 7000, BU 100000).
// The cards are stored as their registers store them (every figure column filled, ReportCards.h).
//
//   U1  land       L1 1000 m² 50000 (2010); L2 200 m² 8000 registered 2020-02-02, disposed
//                  2020-11-11; L3 not yet accepted (state 4)
//       buildings  H1 110 m² 95000 (2015) with two changes in 2020: area +10 alone (05-05) and
//                  amount −5000 (09-09); its expansion X1 20 m² 10000 disposed 2020-06-30, X2 5 m²
//                  2000 registered 2020-04-04; H2 in state 4
//       equipment  03: E1 2 pieces 3000 (2019-05-01; changes +200 2020-03-01, −100 2021-02-01) with
//                  accessory 600; E2 1000 registered 2020-06-01 (changes +300 2020-08-01, +50
//                  2021-03-01); E6 700 registered on 2020-12-31 and disposed 2021-01-15; E8, E9 in
//                  stocktaking states 2 and 3; an accessory of 100 under the threshold
//                  04: E3 800 disposed 2020-07-01; E4 100 under the threshold, with a change
//                  05: E5 5000 in state 4; E10 2000 (2018) disposed on 2020-01-01
//                  06: E11 1500 registered on 2019-12-31
//                  no class: E7 600
//       books      B0 50 volumes 1000 (2019; change −5 volumes −100 on 2020-06-06, now 45, 900);
//                  B1 registered 2020-03-01 with 100 volumes 3000 (change +10, +300 on 2020-04-01;
//                  20 volumes 600 disposed 2020-10-10; now 90, 2700)
//       relic      R1 1 piece 9000 (2019)
//       furniture  F1 registered 2019-03-03 with 10 pieces 1000; 2 pieces 200 disposed
//                  2020-05-05, 1 piece 100 disposed 2021-02-02, a change +50 on 2020-07-07; now 7, 750
//       clothing   C1 5 pieces 500 registered 2020-08-08
//       things     T1 3 pieces 300 (2019)

#include <QString>
#include <QVariantMap>

#include "AssetsDb.h"
#include "BarredUnit.h"
#include "ReportCards.h"
#include "core/db/Database.h"

namespace quorin::statistics::test {

inline void SeedStatisticsWorld(const db::Database &db)
{
    using assets::test::InsertReportCard;
    using assets::test::InsertRow;
    for (const char *table : {"fmb", "hzfmb", "department", "base", "lsh", "NYDW", "apparatus", "accessory", "fixlose",
                              "bdk", "house", "houseexpand", "houselose", "earth", "qtlose", "books", "bookslose",
                              "relic", "clothing", "things", "fitment", "fitlose"})
        db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    db.execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','P0','第一中学','1')"));
    db.execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
    db.execute(QStringLiteral("insert into base (base, base1) values (500, 0)"));
    const QString unit = QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz,yl2) values (?,?,?,?,?,?,?,?)");
    db.execute(unit, {"U1", "U1", "", "第一中学", "1", "1", "汇总", "1"});
    db.execute(unit, {"U2", "U2", "U1", "第二中学", "1A", "2", "汇总", "2"});
    db.execute(unit, {"U3", "U3", "U2", "第三小学", "1AA", "3", "填报", "3"});
    db.execute(unit, {"U9", "U9", "", "外单位", "9", "9", "填报", "9"});
    db.execute(QStringLiteral("insert into NYDW (name, bz) values (?, ?)"), {"U2", "第二中学"});
    db.execute(QStringLiteral("insert into NYDW (name, bz) values (?, ?)"), {"U3", "第三小学"});
    db.execute(QStringLiteral("insert into NYDW (name, bz) values (?, ?)"), {"BU", "禁区中学"});

    const auto equipment = [&db](const char *no, const char *dwbm, const char *cls, int num, double price, const char *sign,
                                 const char *date) {
        InsertReportCard(db, {.kind = QStringLiteral("equipment"), .code = QString::fromLatin1(no),
                              .unit = QString::fromLatin1(dwbm), .count = double(num), .value = price,
                              .date = QString::fromLatin1(date), .state = QString::fromLatin1(sign),
                              .extra = {{"name", QStringLiteral("设备") + QString::fromLatin1(no)}, {"class11", cls}}});
    };
    equipment("E1", "U1", "03", 2, 3000, "0", "2019-05-01");
    equipment("E2", "U1", "03", 1, 1000, "0", "2020-06-01");
    equipment("E3", "U1", "04", 1, 800, "1", "2019-01-01");
    equipment("E4", "U1", "04", 1, 100, "0", "2019-01-01");
    equipment("E5", "U1", "05", 1, 5000, "4", "2020-02-02");
    equipment("E6", "U1", "03", 1, 700, "1", "2020-12-31");
    equipment("E7", "U1", "", 1, 600, "0", "2019-01-01");
    equipment("E8", "U1", "03", 1, 900, "2", "2019-01-01");
    equipment("E9", "U1", "03", 1, 900, "3", "2019-01-01");
    equipment("E10", "U1", "05", 1, 2000, "1", "2018-01-01");
    equipment("E11", "U1", "06", 1, 1500, "0", "2019-12-31");
    equipment("E20", "U2", "03", 1, 2000, "0", "2019-01-01");
    equipment("E30", "U3", "03", 1, 4000, "0", "2019-01-01");
    equipment("E90", "U9", "03", 1, 7000, "0", "2019-01-01");
    equipment("EBAR", "BU", "03", 1, 100000, "0", "2019-01-01");
    const auto fixlose = [&db](const char *no, const char *cls, double price, const char *date) {
        InsertRow(db, QStringLiteral("fixlose"), {{"fixtureno", no}, {"dwbm", "U1"}, {"class11", cls}, {"num", 1},
                                                  {"price", price}, {"optiondate", date}});
    };
    fixlose("E3", "04", 800, "2020-07-01");
    fixlose("E6", "03", 700, "2021-01-15");
    fixlose("E10", "05", 2000, "2020-01-01");
    for (const double price : {600.0, 100.0})
        InsertReportCard(db, {.kind = QStringLiteral("accessories"), .code = QStringLiteral("E1"), .value = price,
                              .date = QStringLiteral("2019-06-01"), .extra = {{"class11", "03"}}});

    const auto change = [&db](const char *type, const char *code, const char *date, const char *olddate, double total,
                              double area, double quantity) {
        InsertRow(db, QStringLiteral("bdk"), {{"type", type}, {"classify", "调整"}, {"code", code}, {"dwbm", "U1"},
                                              {"sj", date}, {"olddate", olddate}, {"total", total}, {"buildarea", area},
                                              {"intotal", quantity}, {"sign", "0"}});
    };
    change("设备", "E1", "2020-03-01", "2019-05-01", 200, 0, 0);
    change("设备", "E1", "2021-02-01", "2019-05-01", -100, 0, 0);
    change("设备", "E2", "2020-08-01", "2020-06-01", 300, 0, 0);
    change("设备", "E2", "2021-03-01", "2020-06-01", 50, 0, 0);
    change("设备", "E4", "2020-02-02", "2019-01-01", 20, 0, 0);
    change("房屋", "H1", "2020-05-05", "2015-01-01", 0, 10, 0);
    change("房屋", "H1", "2020-09-09", "2015-01-01", -5000, 0, 0);
    change("图书", "B0", "2020-06-06", "2019-01-01", -100, 0, -5);
    change("图书", "B1", "2020-04-01", "2020-03-01", 300, 0, 10);
    change("家具", "F1", "2020-07-07", "2019-03-03", 50, 0, 0);
    // a record of another kind than a value change counts nowhere
    InsertRow(db, QStringLiteral("bdk"), {{"type", "设备"}, {"classify", "修改"}, {"code", "E1"}, {"dwbm", "U1"},
                                          {"sj", "2020-03-03"}, {"total", 999}});

    const auto house = [&db](const char *code, double area, double total, const char *state, const char *date) {
        InsertReportCard(db, {.kind = QStringLiteral("buildings"), .code = QString::fromLatin1(code), .count = area,
                              .value = total, .date = QString::fromLatin1(date), .state = QString::fromLatin1(state)});
    };
    house("H1", 110, 95000, "0", "2015-01-01");
    house("H2", 50, 30000, "4", "2020-03-03");
    InsertReportCard(db, {.kind = QStringLiteral("expansions"), .code = QStringLiteral("H1"), .count = 20, .value = 10000,
                          .date = QStringLiteral("2016-01-01"), .state = QStringLiteral("1"),
                          .extra = {{"buildyear", "2020-06-30"}}});
    InsertReportCard(db, {.kind = QStringLiteral("expansions"), .code = QStringLiteral("H1"), .count = 5, .value = 2000,
                          .date = QStringLiteral("2020-04-04")});

    const auto land = [&db](const char *code, double area, double total, const char *state, const char *date) {
        InsertReportCard(db, {.kind = QStringLiteral("land"), .code = QString::fromLatin1(code), .count = area,
                              .value = total, .date = QString::fromLatin1(date), .state = QString::fromLatin1(state)});
    };
    land("L1", 1000, 50000, "0", "2010-01-01");
    land("L2", 200, 8000, "1", "2020-02-02");
    land("L3", 10, 100, "4", "2020-01-05");
    InsertRow(db, QStringLiteral("qtlose"), {{"classify", "02"}, {"code", "L2"}, {"dwbm", "U1"}, {"area", 200},
                                             {"total", 8000}, {"optiondate", "2020-11-11"}});

    const auto stock = [&db](const char *kind, const char *code, int num, double total, int kcNum, double kcTotal,
                             const char *date) {
        InsertReportCard(db, {.kind = QString::fromLatin1(kind), .code = QString::fromLatin1(code), .count = double(num),
                              .value = total, .date = QString::fromLatin1(date), .registeredCount = kcNum,
                              .registeredValue = kcTotal});
    };
    stock("books", "B0", 45, 900, 50, 1000, "2019-01-01");
    stock("books", "B1", 90, 2700, 100, 3000, "2020-03-01");
    InsertRow(db, QStringLiteral("bookslose"), {{"code", "B1"}, {"dwbm", "U1"}, {"num", 20}, {"total", 600},
                                                {"optiondate", "2020-10-10"}});
    stock("relics", "R1", 1, 9000, 1, 9000, "2019-01-01");
    stock("clothing", "C1", 5, 500, 5, 500, "2020-08-08");
    stock("things", "T1", 3, 300, 3, 300, "2019-01-01");
    stock("furniture", "F1", 7, 750, 10, 1000, "2019-03-03");
    for (const auto &[num, price, date] : {std::tuple{2, 200.0, "2020-05-05"}, std::tuple{1, 100.0, "2021-02-02"}})
        InsertRow(db, QStringLiteral("fitlose"), {{"fitmentno", "F1"}, {"dwbm", "U1"}, {"num", num}, {"price", price},
                                                  {"optiondate", date}});
}

}  // namespace quorin::statistics::test
