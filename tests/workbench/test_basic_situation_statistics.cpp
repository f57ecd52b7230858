// The basic-situation statistics of both layouts on a small world worked by hand. The period is
// 2020, S = 2020-01-01 and E = 2020-12-31; the thresholds are 500 (equipment) and 100 (furniture).
// Unit U1 (with U2 below it; U9 apart):
//   equipment  E1 1000 in use (2019); E2 2000 special, registered on S, disposed 2020-06-01; E3 3000
//              disposed on S; E4 4000 special disposed after E, its value lowered by 400 after E
//              (U9 holds an idle card of the same number); E6 idle, 6000 lowered by 1000 in the period
//              and by 700 after it (4300 now); E7 300 under the threshold; an accessory of 200 added
//   vehicles   old codes: V1 a car at the threshold, V2 a car of 150000.5 (150000 whole: the vehicle rows
//              round halves to the even neighbour), V3 two buses 80000, V4 another
//              vehicle 30000; new codes: V5 a car 120000, V6 three buses 90000, V1b a coach at the
//              threshold, V7 40000 disposed after E, V8 20000 disposed in the period
//   furniture  F1 idle 800; F2 1000 added; F3 600 disposed on S; F4 700 disposed after E
//   buildings  H1 office (old code) 105000/1050 m², raised by 5000/50 m² in the period, expanded by
//              4000/40 m²; H2 office (new code) 50000/400; H3 dormitory (new) 30000/300; H4 dormitory
//              (old) 20000/200 added; H5 special (old) 10000 disposed after E; H6 dormitory (new) 8000
//              disposed in 2019
//   other      books 2000 and 1500 added; land 50000; bedding 300 added
//   dangerous  2505 m² before S, 600 m² found in the period, 400 m² repaired: rows 47 to 50 show
//              thousands of square metres to the hundredth (2.505 shows 2.51)
// U2 has a card of 7000 (counted by the sixteen-class table, which takes the units below).

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "WorkbenchDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "workbench/logic/BasicSituationStatistics.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

class BasicSituationStatistics : public WorkbenchDb {
protected:
    void SetUp() override
    {
        WorkbenchDb::SetUp();
        seedWorld(db());
    }

    static void seedWorld(const db::Database &db)
    {
        for (const char *table : {"base", "apparatus", "accessory", "fixlose", "fitment", "fitlose", "house", "houselose",
                                  "houseexpand", "housestates", "books", "bookslose", "earth", "things", "clothing",
                                  "qtlose", "appjtls"})
            db.execute(u"delete from "_s + QString::fromLatin1(table));
        db.execute(u"insert into base (base, base1) values (500, 100)"_s);
        const auto card = [&db](const char *unit, const char *no, const char *date, double price, int num, const char *sign,
                                const char *state, const char *class6, const char *code) {
            InsertRow(db, u"apparatus"_s,
                      {{"dwbm", unit}, {"fixtureno", no}, {"name", no}, {"optiondate", date}, {"price", price}, {"num", num},
                       {"sign", sign}, {"state", state}, {"class6", class6}, {"classifyno", code}});
        };
        const auto disposal = [&db](const char *no, const char *date, double price, const char *class6) {
            InsertRow(db, u"fixlose"_s, {{"dwbm", "U1"}, {"fixtureno", no}, {"optiondate", date}, {"price", price},
                                         {"class6", class6}, {"num", 1}, {"state", "报废"}});
        };
        const auto change = [&db](const char *type, const char *code, const char *sign, const char *sj, const char *olddate,
                                  double total, double area, const char *class6) {
            InsertRow(db, u"bdk"_s, {{"dwbm", "U1"}, {"type", type}, {"code", code}, {"sign", sign}, {"sj", sj},
                                     {"olddate", olddate}, {"total", total}, {"buildarea", area}, {"class6", class6},
                                     {"classify", "调整"}});
        };
        card("U1", "E1", "2019-05-01", 1000, 1, "0", "在用", "03", "030101");
        card("U1", "E2", "2020-01-01", 2000, 1, "1", "在用", "02", "040101");
        disposal("E2", "2020-06-01", 2000, "02");
        card("U1", "E3", "2018-03-03", 3000, 1, "1", "在用", "03", "030102");
        disposal("E3", "2020-01-01", 3000, "03");
        card("U1", "E4", "2018-04-04", 4000, 1, "1", "在用", "02", "040102");
        disposal("E4", "2021-02-02", 4000, "02");
        change("设备", "E4", "1", "2021-01-01", "2018-04-04", -400, 0, "02");
        card("U9", "E4", "2018-04-04", 9999, 1, "0", "闲置", "03", "030109");
        card("U1", "E6", "2019-07-07", 4300, 1, "0", "闲置", "03", "030103");
        change("设备", "E6", "0", "2020-05-05", "2019-07-07", -1000, 0, "03");
        change("设备", "E6", "0", "2021-01-10", "2019-07-07", -700, 0, "03");
        card("U1", "E7", "2019-01-01", 300, 1, "0", "在用", "03", "030104");
        card("U2", "E20", "2019-01-01", 7000, 1, "0", "在用", "03", "030105");
        InsertRow(db, u"accessory"_s, {{"dwbm", "U1"}, {"fixtureno", "E1"}, {"price", 200}, {"optiondate", "2020-03-03"},
                                       {"sign", "0"}, {"state", "在用"}, {"class6", "03"}});

        card("U1", "V1", "2019-02-01", 500, 1, "0", "在用", "03", "531601");
        card("U1", "V2", "2019-02-02", 150000.5, 1, "0", "在用", "03", "531602");
        card("U1", "V3", "2019-02-03", 80000, 2, "0", "在用", "03", "531201");
        card("U1", "V4", "2019-02-04", 30000, 1, "0", "在用", "03", "539901");
        card("U1", "V5", "2019-03-01", 120000, 1, "0", "在用", "03", "04130301");
        card("U1", "V6", "2019-03-02", 90000, 3, "0", "在用", "03", "04130202");
        card("U1", "V1b", "2019-02-05", 500, 1, "0", "在用", "03", "04130302");
        card("U1", "V7", "2019-03-03", 40000, 1, "1", "在用", "03", "04130401");
        disposal("V7", "2021-03-03", 40000, "03");
        card("U1", "V8", "2019-03-04", 20000, 1, "1", "在用", "03", "04130402");
        disposal("V8", "2020-07-07", 20000, "03");

        const auto furniture = [&db](const char *no, const char *date, double price, double dj, const char *sign,
                                     const char *state) {
            InsertRow(db, u"fitment"_s, {{"dwbm", "U1"}, {"fitmentno", no}, {"optiondate", date}, {"price", price},
                                         {"startprice", price}, {"dj", dj}, {"sign", sign}, {"state", state}});
        };
        furniture("F1", "2019-01-01", 800, 400, "0", "闲置");
        furniture("F2", "2020-03-03", 1000, 500, "0", "在用");
        furniture("F3", "2018-01-01", 600, 300, "1", "在用");
        furniture("F4", "2018-02-02", 700, 350, "1", "在用");
        InsertRow(db, u"fitlose"_s, {{"dwbm", "U1"}, {"fitmentno", "F3"}, {"optiondate", "2020-01-01"}, {"price", 600}});
        InsertRow(db, u"fitlose"_s, {{"dwbm", "U1"}, {"fitmentno", "F4"}, {"optiondate", "2021-01-05"}, {"price", 700}});

        const auto house = [&db](const char *code, const char *classifyno, const char *date, double total, double area,
                                 const char *state) {
            InsertRow(db, u"house"_s, {{"dwbm", "U1"}, {"code", code}, {"classifyno", classifyno}, {"optiondate", date},
                                       {"total", total}, {"buildarea", area}, {"state", state}});
        };
        house("H1", "0230", "2015-01-01", 105000, 1050, "0");
        change("房屋", "H1", "0", "2020-08-08", "2015-01-01", 5000, 50, "");
        InsertRow(db, u"houseexpand"_s, {{"dwbm", "U1"}, {"code", "H1"}, {"optiondate", "2020-09-09"}, {"total", 4000},
                                         {"buildarea", 40}, {"state", "0"}});
        house("H2", "01010103", "2016-01-01", 50000, 400, "0");
        house("H3", "01010111", "2017-01-01", 30000, 300, "0");
        house("H4", "0280", "2020-04-04", 20000, 200, "0");
        house("H5", "0270", "2014-01-01", 10000, 100, "1");
        InsertRow(db, u"houselose"_s, {{"dwbm", "U1"}, {"code", "H5"}, {"optiondate", "2021-02-01"}, {"total", 10000}});
        house("H6", "01010111", "2010-01-01", 8000, 80, "1");
        InsertRow(db, u"houselose"_s, {{"dwbm", "U1"}, {"code", "H6"}, {"optiondate", "2019-05-05"}, {"total", 8000}});

        InsertRow(db, u"books"_s, {{"dwbm", "U1"}, {"code", "BK1"}, {"optiondate", "2019-01-01"}, {"total", 2000},
                                   {"kc_total", 2000}, {"state", "0"}});
        InsertRow(db, u"books"_s, {{"dwbm", "U1"}, {"code", "BK2"}, {"optiondate", "2020-02-02"}, {"total", 1500},
                                   {"kc_total", 1500}, {"state", "0"}});
        InsertRow(db, u"earth"_s, {{"dwbm", "U1"}, {"code", "L1"}, {"optiondate", "2019-01-01"}, {"total", 50000}, {"state", "0"}});
        InsertRow(db, u"clothing"_s, {{"dwbm", "U1"}, {"code", "C1"}, {"optiondate", "2020-06-06"}, {"total", 300},
                                      {"kc_total", 300}, {"state", "0"}});

        // the condition records of the building H1, held
        const auto condition = [&db](const char *date, double area, const char *states) {
            InsertRow(db, u"housestates"_s, {{"dwbm", "U1"}, {"housecode", "H1"}, {"optiondate", date}, {"buildarea", area},
                                             {"states", states}, {"state", "0"}});
        };
        condition("2019-06-01", 2505, "危房");
        condition("2020-03-01", 600, "危房");
        condition("2020-10-01", 400, "修复");
    }

    BasicSituationFigures compute(BasicSituationLayout layout, const QStringList &units, const QString &start = u"2020-01-01"_s,
                                  const QString &end = u"2020-12-31"_s, const QMap<QString, double> &standing = {})
    {
        const BasicSituationRequest request{layout, units, start, end, u"第一中学"_s, standing};
        return ComputeBasicSituationTable(db(), session, session.unitScopeOfVisibleUnits(), request);
    }
};

// The figures of both layouts, box by box. Opening (eleven classes): equipment held 476300.5
// + 1700 (changes since S) + 400 + 67000 (disposals since S of cards registered before it: E3
// disposed on S, E4, V7, V8) + furniture 800 + 1300 + buildings 185000 − 5000 + 10000 + books
// 2000 + land 50000 = 789500.5; additions 2000 (E2, registered on S) + 1000 + 20000 + 5000 + 4000
// + 1500 + 300 = 33800 (the accessory of 200 is below the threshold, as it is at every other
// day); reductions 25000 + 1000 + 600 = 26600. The end value 796700.5 is also the sum of
// everything held at E. The special buildings held at E are H5, disposed of after it.
TEST_F(BasicSituationStatistics, EveryBoxOfBothLayoutsAsWorkedByHand)
{
    const BasicSituationFigures eleven = compute(BasicSituationLayout::ElevenClass, {u"U1"_s});
    const BasicSituationFigures elevenExpected{
        {u"ed2"_s, 789500.5}, {u"ed3"_s, 33800},   {u"ed4"_s, 26600},    {u"ed5"_s, 796700.5}, {u"ed11"_s, 5800},
        {u"ed10"_s, 790900.5}, {u"ed15"_s, 219000}, {u"ed20"_s, 4400},    {u"ed21"_s, 519500.5}, {u"zysl"_s, 1},
        {u"ed34"_s, 1990},     {u"ed47"_s, 2.51},   {u"ed48"_s, 0.6},     {u"ed49"_s, 0.4},      {u"ed50"_s, 0.4},
        {u"ed51"_s, 2.71},     {u"ed16"_s, 105000}, {u"ed35"_s, 1050},    {u"ed19"_s, 80000},    {u"ed38"_s, 700},
        {u"ed17"_s, 20000},    {u"ed36"_s, 200},    {u"ed18"_s, 10000},       {u"ed37"_s, 0},        {u"ed61"_s, 1},
        {u"ed23"_s, 150000},   {u"ed62"_s, 2},      {u"ed24"_s, 80000},   {u"ed63"_s, 0},        {u"ed25"_s, 0},
        {u"ed64"_s, 0},        {u"ed26"_s, 0},      {u"ed65"_s, 1},       {u"ed27"_s, 30000},
    };
    EXPECT_EQ(eleven, elevenExpected);

    // The sixteen classes take U2 too (7000 more held), the offices and the dormitories held at E
    // by their new codes (not H6, disposed in 2019), rows 19 and 38 less the typed 1000 and 90,
    // and the vehicle disposed after E by its disposal row.
    const BasicSituationFigures sixteen = compute(BasicSituationLayout::SixteenClass, {u"U1"_s, u"U2"_s},
                                                  u"2020-01-01"_s, u"2020-12-31"_s, {{u"ed18"_s, 1000}, {u"ed37"_s, 90}});
    const BasicSituationFigures sixteenExpected{
        {u"ed2"_s, 796500.5}, {u"ed3"_s, 33800},   {u"ed4"_s, 26600},   {u"ed5"_s, 803700.5}, {u"ed11"_s, 5800},
        {u"ed10"_s, 797900.5}, {u"ed15"_s, 219000}, {u"ed20"_s, 4400},   {u"ed21"_s, 526500.5}, {u"ed28"_s, 0},
        {u"ed29"_s, 3500},     {u"ed30"_s, 50300},  {u"ed34"_s, 1990},   {u"ed47"_s, 2.51},     {u"ed48"_s, 0.6},
        {u"ed49"_s, 0.4},      {u"ed50"_s, 0.4},    {u"ed51"_s, 2.71},   {u"ed16"_s, 50000},    {u"ed35"_s, 400},
        {u"ed17"_s, 30000},    {u"ed36"_s, 300},    {u"ed19"_s, 138000}, {u"ed38"_s, 1200},     {u"ed61"_s, 1},
        {u"ed23"_s, 120000},   {u"ed62"_s, 3},      {u"ed24"_s, 90000},  {u"ed63"_s, 0},        {u"ed25"_s, 0},
        {u"ed64"_s, 0},        {u"ed26"_s, 0},      {u"ed65"_s, 1},      {u"ed27"_s, 40000},
    };
    EXPECT_EQ(sixteen, sixteenExpected);
    // the run's vehicle list is gone with it
    EXPECT_EQ(count(u"appjtls"_s), 0);
}

// A card disposed of in two parts: each disposal row counts with its amount, the change record
// matched to them once.
TEST_F(BasicSituationStatistics, AChangeOfACardDisposedInPartsCountsOnce)
{
    InsertRow(db(), u"fixlose"_s, {{"dwbm", "U1"}, {"fixtureno", "E4"}, {"optiondate", "2021-02-03"}, {"price", 600},
                                   {"class6", "02"}, {"num", 1}});
    for (const auto layout : {BasicSituationLayout::ElevenClass, BasicSituationLayout::SixteenClass}) {
        const BasicSituationFigures f = compute(layout, {u"U1"_s});
        EXPECT_EQ(f.value(u"ed2"_s), 789500.5 + 600);
        EXPECT_EQ(f.value(u"ed20"_s), 4400 + 600);
    }
}

// Cards beside the small world, each moving one box as the one holding rule has it: held at a
// day are the cards registered by it and not disposed of, with what was disposed of after it, at
// their figures of that day; the period moves by what it registered, changed and disposed of;
// the thresholds, the admitted states and the kinds counted are the same for every box.
TEST_F(BasicSituationStatistics, EachBoxFollowsTheOneHoldingRule)
{
    using Rows = QList<std::pair<QString, QVariantMap>>;
    struct Case {
        const char *what;
        Rows rows;
        BasicSituationLayout layout;
        const char *box;
        double figure;
    };
    const auto eleven = BasicSituationLayout::ElevenClass;
    const auto sixteen = BasicSituationLayout::SixteenClass;
    const QVariantMap u1{{u"dwbm"_s, u"U1"_s}};
    const auto row = [&u1](std::initializer_list<std::pair<const char *, QVariant>> columns) {
        QVariantMap r = u1;
        for (const auto &[column, value] : columns)
            r.insert(QString::fromLatin1(column), value);
        return r;
    };
    const auto equipment = [&row](const char *no, const char *date, double price, int num, const char *sign,
                                  const char *state, const char *code) {
        return std::pair{u"apparatus"_s, row({{"fixtureno", no}, {"name", no}, {"optiondate", date}, {"price", price},
                                              {"num", num}, {"sign", sign}, {"state", state}, {"class6", "03"},
                                              {"classifyno", code}})};
    };
    const auto change = [&row](const char *type, const char *code, const char *sj, const char *olddate, double total,
                               double area) {
        return std::pair{u"bdk"_s, row({{"type", type}, {"code", code}, {"sign", "0"}, {"sj", sj}, {"olddate", olddate},
                                        {"total", total}, {"buildarea", area}, {"intotal", 0}, {"class6", "03"},
                                        {"classify", "调整"}})};
    };
    const std::initializer_list<Case> cases{
        {"a card registered in the period and raised in it is added once, at its figures at E",
         {equipment("E8", "2020-02-02", 1500, 1, "0", "在用", "030106"), change("设备", "E8", "2020-05-05", "2020-02-02", 500, 0)},
         eleven, "ed3", 33800 + 1500},
        {"a change of equipment below the threshold moves nothing",
         {change("设备", "E7", "2020-06-06", "2019-01-01", -100, 0)}, eleven, "ed4", 26600},
        {"a change dated E belongs to the period: the building is held at E with it",
         {std::pair{u"house"_s, row({{"code", "H8"}, {"classifyno", "0230"}, {"optiondate", "2016-01-01"}, {"total", 11000},
                                     {"buildarea", 110}, {"state", "0"}})},
          change("房屋", "H8", "2020-12-31", "2016-01-01", 1000, 0)},
         eleven, "ed15", 219000 + 11000},
        {"a book's change in the period is no part of the opening value",
         {std::pair{u"books"_s, row({{"code", "BK3"}, {"optiondate", "2019-01-01"}, {"total", 600}, {"kc_total", 500},
                                     {"state", "0"}})},
          change("图书", "BK3", "2020-04-04", "2019-01-01", 100, 0)},
         eleven, "ed2", 789500.5 + 500},
        {"a relic's disposal is no reduction where relic cards count nowhere",
         {std::pair{u"qtlose"_s, row({{"classify", "04"}, {"code", "R1"}, {"optiondate", "2020-05-05"}, {"total", 900}})}},
         eleven, "ed4", 26600},
        {"land not yet accepted is no addition",
         {std::pair{u"earth"_s, row({{"code", "L3"}, {"optiondate", "2020-05-05"}, {"total", 7000}, {"state", "4"}})}}, eleven,
         "ed3", 33800},
        {"furniture below its threshold disposed of in the period is no reduction",
         {std::pair{u"fitment"_s, row({{"fitmentno", "F5"}, {"optiondate", "2018-01-01"}, {"price", 150}, {"startprice", 150},
                                       {"dj", 50}, {"sign", "1"}, {"state", "在用"}})},
          std::pair{u"fitlose"_s, row({{"fitmentno", "F5"}, {"optiondate", "2020-05-05"}, {"price", 150}})}},
         eleven, "ed4", 26600},
        {"idle equipment raised after E is held at E at its figure before the raise",
         {equipment("E9", "2019-01-01", 1500, 1, "0", "闲置", "030107"), change("设备", "E9", "2021-01-20", "2019-01-01", 500, 0)},
         eleven, "ed11", 5800 + 1000},
        {"a building disposed of after E is held at E with its area",
         {std::pair{u"house"_s, row({{"code", "H9"}, {"classifyno", "0230"}, {"optiondate", "2015-01-01"}, {"total", 9000},
                                     {"buildarea", 90}, {"state", "1"}})},
          std::pair{u"houselose"_s, row({{"code", "H9"}, {"optiondate", "2021-03-01"}, {"total", 9000}, {"buildarea", 90}})}},
         eleven, "ed34", 1990 + 90},
        {"land disposed of after E is held at E",
         {std::pair{u"earth"_s, row({{"code", "L4"}, {"optiondate", "2019-01-01"}, {"total", 4000}, {"state", "1"}})},
          std::pair{u"qtlose"_s, row({{"classify", "02"}, {"code", "L4"}, {"optiondate", "2021-04-04"}, {"total", 4000}})}},
         sixteen, "ed30", 50300 + 4000},
        {"a part disposed of in the period of a card still in use was held at S",
         {equipment("E10", "2019-01-01", 600, 1, "0", "在用", "030108"),
          std::pair{u"fixlose"_s, row({{"fixtureno", "E10"}, {"optiondate", "2020-03-03"}, {"price", 400}, {"num", 1}})}},
         eleven, "ed2", 789500.5 + 1000},
        {"a bus disposed of after E is held at E",
         {equipment("V10", "2019-01-01", 60000, 1, "1", "在用", "531203"),
          std::pair{u"fixlose"_s, row({{"fixtureno", "V10"}, {"optiondate", "2021-01-01"}, {"price", 60000}, {"num", 1}})}},
         eleven, "ed62", 2 + 1},
        {"cars count by cards, not pieces", {equipment("V9", "2019-01-01", 200000, 2, "0", "在用", "531603")}, eleven, "ed61", 2},
        {"a car disposed of after E counts one card",
         {equipment("V11", "2019-01-01", 100000, 2, "1", "在用", "04130301"),
          std::pair{u"fixlose"_s, row({{"fixtureno", "V11"}, {"optiondate", "2021-02-02"}, {"price", 100000}, {"num", 2}})}},
         sixteen, "ed61", 1 + 1},
    };
    for (const Case &c : cases) {
        db::Transaction tx(db(), db::TransactionStart::Writing);
        for (const auto &[table, values] : c.rows)
            InsertRow(db(), table, values);
        EXPECT_EQ(compute(c.layout, {u"U1"_s}).value(QString::fromLatin1(c.box)), c.figure) << c.what;
    }
}

TEST_F(BasicSituationStatistics, AReversedPeriodAddsAndTakesNothing)
{
    for (const auto layout : {BasicSituationLayout::ElevenClass, BasicSituationLayout::SixteenClass}) {
        const BasicSituationFigures f = compute(layout, {u"U1"_s}, u"2021-01-01"_s, u"2020-12-31"_s);
        EXPECT_EQ(f.value(u"ed3"_s), 0);
        EXPECT_EQ(f.value(u"ed4"_s), 0);
        EXPECT_EQ(f.value(u"ed5"_s), f.value(u"ed2"_s));
        EXPECT_EQ(f.value(u"ed15"_s), 219000);
    }
}

TEST_F(BasicSituationStatistics, AUnitWithoutCardsGivesZeroInEveryBox)
{
    for (const auto layout : {BasicSituationLayout::ElevenClass, BasicSituationLayout::SixteenClass}) {
        const BasicSituationFigures f = compute(layout, {u"U3"_s});
        EXPECT_EQ(f.size(), 34);
        for (auto it = f.cbegin(); it != f.cend(); ++it)
            EXPECT_EQ(it.value(), 0) << it.key().toStdString();
        // the rows the clerk types are left to the clerk
        EXPECT_FALSE(f.contains(u"ed22"_s));
        EXPECT_FALSE(f.contains(u"ed60"_s));
        EXPECT_EQ(f.contains(u"ed18"_s), layout == BasicSituationLayout::ElevenClass);
        EXPECT_EQ(f.contains(u"ed28"_s), layout == BasicSituationLayout::SixteenClass);
    }
}

TEST_F(BasicSituationStatistics, RefusesABlankUnitNameAndNoUnitBeforeAnyQuery)
{
    struct Case {
        QString name;
        QStringList units;
        QString message;
    };
    for (const Case &c : {Case{u"   "_s, {u"U1"_s}, u"请先输入编制单位！"_s}, Case{u""_s, {}, u"请先输入编制单位！"_s},
                          Case{u"第一中学"_s, {}, u"请先选择单位"_s}, Case{u"第一中学"_s, {u" "_s}, u"请先选择单位"_s}}) {
        for (const auto layout : {BasicSituationLayout::ElevenClass, BasicSituationLayout::SixteenClass}) {
            const BasicSituationRequest request{layout, c.units, u"2020-01-01"_s, u"2020-12-31"_s, c.name, {}};
            try {
                ComputeBasicSituationTable(db(), session, session.unitScopeOfVisibleUnits(), request);
                ADD_FAILURE() << "no refusal for " << c.message.toStdString();
            } catch (const Refusal &r) {
                EXPECT_EQ(r.message(), c.message);
            }
        }
    }
}

// A failing statement stops the run with the engine's message, and the vehicle list it had
// written goes with the run.
TEST_F(BasicSituationStatistics, AFailedQueryStopsTheRunWithItsMessage)
{
    db().execute(u"alter table housestates rename to housestates_gone"_s);
    bool failed = false;
    try {
        compute(BasicSituationLayout::SixteenClass, {u"U1"_s});
    } catch (const db::DbError &e) {
        failed = e.message().contains(u"housestates"_s);
    }
    db().execute(u"alter table housestates_gone rename to housestates"_s);
    EXPECT_TRUE(failed);
    EXPECT_EQ(count(u"appjtls"_s), 0);
}

TEST_F(BasicSituationStatistics, TheBarredUnitsCardsCountNowhere)
{
    session = assets::test::SeedBarredUnitWorld(db(), session);
    InsertRow(db(), u"apparatus"_s, {{"dwbm", "BU"}, {"fixtureno", "EBAR"}, {"name", "禁区设备"}, {"optiondate", "2019-01-01"},
                                     {"price", 9000}, {"num", 1}, {"sign", "0"}, {"state", "闲置"}, {"class6", "02"}});
    const BasicSituationRequest request{BasicSituationLayout::SixteenClass, {u"U1"_s, u"BU"_s}, u"2020-01-01"_s,
                                        u"2020-12-31"_s, u"第一中学"_s, {}};
    const BasicSituationFigures f = ComputeBasicSituationTable(db(), session, session.unitScopeWithSubunits(db()), request);
    assets::test::ClearBarredUnitWorld(db());
    EXPECT_EQ(f.value(u"ed2"_s), 789500.5);
    EXPECT_EQ(f.value(u"ed20"_s), 4400);
    EXPECT_EQ(f.value(u"ed11"_s), 5800);
    try {
        ComputeBasicSituationTable(db(), session, session.unitScopeWithSubunits(db()),
                                   {BasicSituationLayout::ElevenClass, {u"BU"_s}, u"2020-01-01"_s, u"2020-12-31"_s,
                                    u"第一中学"_s, {}});
        ADD_FAILURE() << "the barred unit was counted";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), UnitScope::outOfScopeText());
    }
}

TEST(BasicSituationFigureText, EachBoxInItsForm)
{
    struct Case {
        BasicSituationLayout layout;
        const char *box;
        double figure;
        const char *text;
    };
    const auto eleven = BasicSituationLayout::ElevenClass;
    const auto sixteen = BasicSituationLayout::SixteenClass;
    for (const Case &c : {Case{eleven, "ed2", 789500.5, "789500.50"}, Case{eleven, "ed16", 1234.5, "1234.5"},
                          Case{eleven, "ed16", 0, "0"}, Case{eleven, "ed23", 100.5, "100"}, Case{eleven, "ed23", 101.5, "102"},
                          Case{sixteen, "ed23", 100.5, "100.50"}, Case{sixteen, "ed61", 2, "2"},
                          Case{eleven, "zysl", 3, "3"}, Case{sixteen, "ed19", 1234.5, "1234.5"},
                          Case{sixteen, "ed51", 2700, "2700.00"}})
        EXPECT_EQ(BasicSituationFigureText(c.layout, QString::fromLatin1(c.box), c.figure), QString::fromUtf8(c.text))
            << c.box << " " << c.figure;
}

}  // namespace

}  // namespace quorin::workbench::test
