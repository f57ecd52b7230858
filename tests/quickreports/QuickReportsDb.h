#pragma once
// The database of the quick reports' tests: the transfer tests' database (every register's
// tables) with the quick reports' own, and the small world of the disposal details:
//
//   U1 第一中学 (the own unit, parent code P0) with U2 第二中学 below it, U9 外单位 apart; the
//   equipment threshold 500, the furniture threshold 100. Disposals of 2020 worked by hand:
//   E1  equipment class6 03, 3000, of a card bought 2013-05-01 (office "0000001财务处"), 报废
//   E2  equipment class6 09 (no class of the six), 800, on the last day of the period
//   E3  equipment under the threshold (100): no line; E4 dated 2021-01-01: no line
//   F1  furniture of U2, 2 pieces 200, card unit price 100
//   B1  books, 20 volumes 600 at 30.004 (office "0000002图书馆" on the disposal)
//   H1  a building of 120 m² built 2000-01-01, 50000.456 disposed, the card's value 80000.126
//   R1  a relic (04) bought 2010-01-01, 9000
//   L2  land (02) of quantity 0, 8000: unit price 0
//   X9  bedding (15) whose card is gone: left out and reported
//   E90 equipment of U9, outside the units chosen

#include "TransferDb.h"
#include "quickreports/QuickReportsModule.h"

namespace quorin::quickreports::test {

class QuickReportsDb : public transfer::test::TransferDb {
public:
    static void addQuickReportsModules()
    {
        addTransferModules();
        if (!assets::test::ProgramModules().modules().contains(&quickreportsModule()))
            assets::test::ProgramModules().add(quickreportsModule());
    }

protected:
    void SetUp() override
    {
        addQuickReportsModules();
        TransferDb::SetUp();
    }

    static void seedDisposalWorld(const db::Database &db)
    {
        using assets::test::InsertRow;
        for (const char *table : {"fmb", "hzfmb", "department", "base", "apparatus", "fixlose", "fitment", "fitlose",
                                  "books", "bookslose", "house", "houselose", "relic", "earth", "clothing", "qtlose",
                                  "mxlose"})
            db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        db.execute(QStringLiteral("insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','P0','第一中学','1')"));
        db.execute(QStringLiteral("insert into department (name,state1) values ('第一中学','1')"));
        db.execute(QStringLiteral("insert into base (base, base1) values (500, 100)"));
        const QString unit = QStringLiteral("insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz,yl2) values (?,?,?,?,?,?,?,?)");
        db.execute(unit, {"U1", "U1", "", "第一中学", "1", "1", "汇总", "1"});
        db.execute(unit, {"U2", "U2", "U1", "第二中学", "1A", "2", "填报", "2"});
        db.execute(unit, {"U9", "U9", "", "外单位", "9", "9", "填报", "9"});

        const auto card = [&db](const char *no, const char *dwbm, const char *buydate, double price) {
            InsertRow(db, QStringLiteral("apparatus"),
                      {{"fixtureno", no}, {"dwbm", dwbm}, {"dwname", dwbm == QStringLiteral("U1") ? "第一中学" : "外单位"},
                       {"updwdm", "P0"}, {"specify", "型号A"}, {"buydate", buydate}, {"dutyman", "张三"},
                       {"office", "0000001财务处"}, {"price", price}, {"sign", "1"}});
        };
        const auto lose = [&db](const char *no, const char *dwbm, const char *class6, double price, const char *date) {
            InsertRow(db, QStringLiteral("fixlose"),
                      {{"fixtureno", no}, {"dwbm", dwbm}, {"class6", class6}, {"name", "设备"}, {"num", 1},
                       {"price", price}, {"optiondate", date}, {"state", "报废"}, {"fileno", "文1"},
                       {"abstract", "s旧设备"}, {"pgje", 100}, {"czje", 50}});
        };
        card("E1", "U1", "2013-05-01", 3000);
        lose("E1", "U1", "03", 3000, "2020-03-01");
        card("E2", "U1", "2018-01-01", 800);
        lose("E2", "U1", "09", 800, "2020-12-31");
        card("E3", "U1", "2018-01-01", 100);
        lose("E3", "U1", "03", 100, "2020-04-01");
        card("E4", "U1", "2018-01-01", 900);
        lose("E4", "U1", "03", 900, "2021-01-01");
        card("E90", "U9", "2018-01-01", 900);
        lose("E90", "U9", "03", 900, "2020-04-01");

        InsertRow(db, QStringLiteral("fitment"), {{"fitmentno", "F1"}, {"dwbm", "U2"}, {"dwname", "第二中学"},
                                                  {"updwdm", "U1"}, {"specify", "木"}, {"buydate", "2015-06-06"},
                                                  {"dj", 100}, {"office", "0000003教务处"}, {"sign", "0"}});
        InsertRow(db, QStringLiteral("fitlose"), {{"fitmentno", "F1"}, {"dwbm", "U2"}, {"name", "桌"}, {"num", 2},
                                                  {"price", 200}, {"optiondate", "2020-05-05"}, {"state", "调拨"}});
        InsertRow(db, QStringLiteral("books"), {{"code", "B1"}, {"dwbm", "U1"}, {"dwname", "第一中学"}, {"buydate", "2019-01-01"},
                                                {"dutyman", "李四"}, {"state", "0"}});
        InsertRow(db, QStringLiteral("bookslose"), {{"code", "B1"}, {"dwbm", "U1"}, {"name", "图书"}, {"num", 20}, {"total", 600},
                                                    {"price", 30.004}, {"office", "0000002图书馆"},
                                                    {"optiondate", "2020-10-10"}, {"state", "报损"}});
        InsertRow(db, QStringLiteral("house"), {{"code", "H1"}, {"dwbm", "U1"}, {"dwname", "第一中学"}, {"buildyear", "2000-01-01"},
                                                {"total", 80000.126}, {"office", "0000001总务处"}, {"state", "1"}});
        InsertRow(db, QStringLiteral("houselose"), {{"code", "H1"}, {"dwbm", "U1"}, {"name", "平房"}, {"buildyear", "2000-01-01"},
                                                    {"buildarea", 120}, {"total", 50000.456},
                                                    {"optiondate", "2020-06-30"}, {"state", "报废"}});
        InsertRow(db, QStringLiteral("relic"), {{"code", "R1"}, {"dwbm", "U1"}, {"dwname", "第一中学"}, {"optiondate", "2010-01-01"},
                                                {"state", "1"}});
        InsertRow(db, QStringLiteral("earth"), {{"code", "L2"}, {"dwbm", "U1"}, {"dwname", "第一中学"}, {"optiondate", "2019-02-02"},
                                                {"state", "1"}});
        const auto other = [&db](const char *classify, const char *code, int num, double total) {
            InsertRow(db, QStringLiteral("qtlose"), {{"classify", classify}, {"code", code}, {"dwbm", "U1"}, {"name", code},
                                                     {"num", num}, {"total", total}, {"optiondate", "2020-08-08"},
                                                     {"state", "出售"}});
        };
        other("04", "R1", 1, 9000);
        other("02", "L2", 0, 8000);
        other("15", "X9", 1, 50);
    }

    // The cards on the books of the increase account, beside the disposal world:
    //   A1 U1 2 computers 5000 (2020-02-02); A2 U2 a printer 1000 (2019-01-01); F1 U2 3 desks 600
    //   (2020-04-04); H2 U1 办公楼 1200 m² 300000 (2020-05-05); B1 U1 10 volumes 500 (2020-03-03);
    //   L1 U1 land 100000 (2020-07-07, zd2 东区) and L2 disposed (2020-02-02); C1 U1 bedding 300
    //   (2020-08-08) and C9 of U9.
    static void seedIncreaseWorld(const db::Database &db)
    {
        using assets::test::InsertRow;
        seedDisposalWorld(db);
        InsertRow(db, QStringLiteral("apparatus"), {{"fixtureno", "A1"}, {"dwbm", "U1"}, {"name", "电脑"}, {"num", 2},
                                                    {"price", 5000}, {"optiondate", "2020-02-02"}, {"sign", "0"},
                                                    {"office", "0000001财务处"}, {"classifyno", "030101"}});
        InsertRow(db, QStringLiteral("apparatus"), {{"fixtureno", "A2"}, {"dwbm", "U2"}, {"name", "打印机"}, {"num", 1},
                                                    {"price", 1000}, {"optiondate", "2019-01-01"}, {"sign", "0"}});
        db.execute(QStringLiteral("update fitment set name='桌', num=3, price=600, optiondate='2020-04-04'"));
        InsertRow(db, QStringLiteral("house"), {{"code", "H2"}, {"dwbm", "U1"}, {"name", "办公楼"}, {"buildarea", 1200},
                                                {"total", 300000}, {"optiondate", "2020-05-05"}, {"state", "0"},
                                                {"office", "0000001总务处"}});
        db.execute(QStringLiteral("update books set name='图书', num=10, total=500, optiondate='2020-03-03'"));
        InsertRow(db, QStringLiteral("earth"), {{"code", "L1"}, {"dwbm", "U1"}, {"name", "操场"}, {"total", 100000},
                                                {"optiondate", "2020-07-07"}, {"state", "0"}, {"zd2", "东区"}});
        db.execute(QStringLiteral("update earth set optiondate='2020-02-02' where code='L2'"));
        InsertRow(db, QStringLiteral("clothing"), {{"code", "C1"}, {"dwbm", "U1"}, {"name", "被子"}, {"price", 300},
                                                   {"optiondate", "2020-08-08"}, {"state", "0"}});
        InsertRow(db, QStringLiteral("clothing"), {{"code", "C9"}, {"dwbm", "U9"}, {"name", "被子"}, {"price", 300},
                                                   {"optiondate", "2020-08-08"}, {"state", "0"}});
    }

    // The world of the management information statistics, for a period whose start
    // lies before a disposal of each kind and a value change, and whose end lies after them:
    //
    //   H1 office (0231) 1000000, raised by 200000 on 2020-07-01 (800000 at the start); H2 dormitory
    //      400000 sold on 2020-04-15 with 300 m²; E1 an expansion of 50000
    //   S1 special equipment 10000; G1 general 3000 scrapped 2020-06-01; G2 general 300 under the
    //      threshold; V1 a saloon car 200000; V2 a saloon car 150000 transferred 2020-05-01
    //   F1 furniture 2000 at 200 a piece; F2 at 50 a piece, under the furniture threshold
    //   B1 books 6000; R1 a relic 8000; L1 land 100000; L2 land of 1000 m² transferred ("调拔", the
    //      older spelling) 2020-02-10 for 20000; C1 bedding 700; an intangible asset lost for 5000
    //
    // Start 2020-04-01, end 2020-12-31. Amounts in 万元.
    static void seedManagementWorld(const db::Database &db)
    {
        using namespace Qt::StringLiterals;
        using assets::test::InsertRow;
        for (const char *table : {"fmb", "hzfmb", "department", "base", "apparatus", "accessory", "fixlose", "fitment", "fitlose",
                                  "books", "bookslose", "house", "houselose", "houseexpand", "relic", "earth",
                                  "clothing", "things", "qtlose", "wxbs", "bdk", "gyzcgl"})
            db.execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
        db.execute(u"insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','P0','第一中学','1')"_s);
        db.execute(u"insert into department (name,state1) values ('第一中学','1')"_s);
        db.execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','1')"_s);
        db.execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1) values ('U2','U2','U1','第二中学','1A')"_s);
        db.execute(u"insert into base (base, base1) values (500, 100)"_s);
        const auto equipment = [&db](const char *no, const char *classifyno, const char *class6, double price,
                                     const char *date, const char *sign) {
            InsertRow(db, u"apparatus"_s,
                      {{"fixtureno", no}, {"dwbm", "U1"}, {"classifyno", classifyno}, {"class6", class6}, {"num", 1},
                       {"price", price}, {"optiondate", date}, {"sign", sign}});
        };
        const auto equipmentGone = [&db](const char *no, const char *classifyno, double price, const char *date,
                                         const char *manner) {
            InsertRow(db, u"fixlose"_s,
                      {{"fixtureno", no}, {"dwbm", "U1"}, {"classifyno", classifyno}, {"class6", "03"}, {"num", 1},
                       {"price", price}, {"optiondate", date}, {"state", manner}});
        };
        equipment("S1", "320101", "02", 10000, "2019-01-01", "0");
        equipment("G1", "201001", "03", 3000, "2019-01-01", "1");
        equipmentGone("G1", "201001", 3000, "2020-06-01", "报废");
        equipment("G2", "201002", "03", 300, "2019-01-01", "0");
        equipment("V1", "531601", "03", 200000, "2019-01-01", "0");
        equipment("V2", "531602", "03", 150000, "2019-01-01", "1");
        equipmentGone("V2", "531602", 150000, "2020-05-01", "调拨");
        InsertRow(db, u"fitment"_s, {{"fitmentno", "F1"}, {"dwbm", "U1"}, {"num", 10}, {"dj", 200}, {"price", 2000},
                                     {"optiondate", "2019-06-01"}, {"sign", "0"}});
        InsertRow(db, u"fitment"_s, {{"fitmentno", "F2"}, {"dwbm", "U1"}, {"num", 10}, {"dj", 50}, {"price", 500},
                                     {"optiondate", "2019-06-01"}, {"sign", "0"}});
        InsertRow(db, u"house"_s, {{"code", "H1"}, {"dwbm", "U1"}, {"classifyno", "0231"}, {"buildarea", 500},
                                   {"total", 1000000}, {"optiondate", "2018-01-01"}, {"state", "0"}});
        InsertRow(db, u"bdk"_s, {{"dwbm", "U1"}, {"type", "房屋"}, {"classify", "调整"}, {"code", "H1"}, {"sign", "0"},
                                 {"sj", "2020-07-01"}, {"olddate", "2018-01-01"}, {"total", 200000}, {"buildarea", 0}});
        InsertRow(db, u"house"_s, {{"code", "H2"}, {"dwbm", "U1"}, {"classifyno", "0281"}, {"buildarea", 300},
                                   {"total", 400000}, {"optiondate", "2015-01-01"}, {"state", "1"}});
        InsertRow(db, u"houselose"_s, {{"code", "H2"}, {"dwbm", "U1"}, {"classifyno", "0281"}, {"buildarea", 300},
                                       {"total", 400000}, {"optiondate", "2020-04-15"}, {"state", "出售"}});
        InsertRow(db, u"houseexpand"_s, {{"dwbm", "U1"}, {"classifyno", "0231"}, {"total", 50000}, {"buildarea", 20},
                                         {"optiondate", "2019-01-01"}, {"state", "0"}});
        InsertRow(db, u"books"_s, {{"code", "B1"}, {"dwbm", "U1"}, {"num", 100}, {"price", 60}, {"total", 6000},
                                   {"optiondate", "2019-01-01"}, {"state", "0"}});
        InsertRow(db, u"relic"_s, {{"code", "R1"}, {"dwbm", "U1"}, {"num", 1}, {"price", 8000}, {"total", 8000},
                                   {"optiondate", "2019-01-01"}, {"state", "0"}});
        InsertRow(db, u"earth"_s, {{"code", "L1"}, {"dwbm", "U1"}, {"area", 5000}, {"total", 100000},
                                   {"optiondate", "2019-01-01"}, {"state", "0"}});
        InsertRow(db, u"earth"_s, {{"code", "L2"}, {"dwbm", "U1"}, {"area", 1000}, {"total", 20000},
                                   {"optiondate", "2010-01-01"}, {"state", "1"}});
        InsertRow(db, u"qtlose"_s, {{"classify", "02"}, {"code", "L2"}, {"dwbm", "U1"}, {"num", 1}, {"area", 1000},
                                    {"total", 20000}, {"optiondate", "2020-02-10"}, {"state", "调拔"}});
        InsertRow(db, u"clothing"_s, {{"code", "C1"}, {"dwbm", "U1"}, {"num", 1}, {"price", 700}, {"total", 700},
                                      {"optiondate", "2019-01-01"}, {"state", "0"}});
        InsertRow(db, u"wxbs"_s, {{"code", "W1"}, {"dwbm", "U1"}, {"total", 5000}, {"optiondate", "2020-08-01"},
                                  {"state", "报损"}});
    }

};

}  // namespace quorin::quickreports::test
