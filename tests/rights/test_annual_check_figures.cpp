// The annual check figures of the own unit U1 as of 2020-06-30, on a small fixture worked by hand
// (thresholds: equipment 1000, furniture 200; U2 is another unit of the same database):
//
//   land       L1 1000 m² 50000; L2 300 m² 6000 disposed 2020-08-01; L3 500 m² registered after
//              the day                                                    -> 1300 m², 56000
//   buildings  H1 200 m² 300000 with a change of +20 m² +10000 on the day; H2 disposed
//              2020-09-01 at 100 m² 50000 after a change of +10 m² +5000 on 2020-07-15, which
//              comes off its area as off its value                        -> 180 + 90 = 270 m², 335000
//   cars (05)  V1 150000; V2 500 disposed 2020-12-01 (under the threshold); V3 800 in use under
//              the threshold; V4 90000 registered after the day           -> 2, 150500
//   04         S1 3 of them 30000                                         -> 3, 30000
//   furniture  F1 10 of them 5000 (unit price 500); F2 5 of them 500 (unit price 100, under base1)
//                                                                          -> 5000
//   U2         S1 70000, a car 100000, land 999 m²: none of them U1's
//   total      576500 -> 57.65
//
//   contracts  V1 出租 and 投资, H1 出租 on the day, F2 其他; F1 投资 after the day; U2's S1 投资;
//              S1 出租 of no unit yet; the cards as held on the day (H1 before its change of the
//              day, F2 under base1 counts nowhere)
//              row 10: 150000 + 290000 + 30000 = 47.00; row 11: 15.00; row 12: 47.00; row 13: -15.00

#include <gtest/gtest.h>

#include "RightsDb.h"
#include "ReportCards.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "rights/logic/AnnualCheckFigures.h"

namespace quorin::rights::test {

namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertReportCard;
using assets::test::InsertRow;

class AnnualCheckFiguresTest : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        for (const char *table : {"fmb", "fzj", "base"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        db().execute(u"insert into fmb (dwdm, a7, updwdm, a1) values ('U1', 'U1', 'P0', '第一中学')"_s);
        db().execute(u"insert into base (base, base1) values (1000, 200)"_s);
    }
    void TearDown() override { DropScratchRun(db(), run); }

    AnnualCheckFigures compute(const QString &day = u"2020-06-30"_s)
    {
        return ComputeAnnualCheckFigures(db(), session, session.unitScopeOfVisibleUnits(), day, run);
    }
    void card(const char *kind, const char *code, double count, double value, const char *date, const char *state = "0",
              const QVariantMap &extra = {}, const char *unit = "U1")
    {
        InsertReportCard(db(), {.kind = QString::fromLatin1(kind), .code = QString::fromLatin1(code),
                                .unit = QString::fromLatin1(unit), .count = count, .value = value,
                                .date = QString::fromLatin1(date), .state = QString::fromLatin1(state), .extra = extra});
    }
    void contract(const char *kind, const char *code, const char *date, const char *state, const char *unit = "U1")
    {
        InsertRow(db(), u"fzj"_s, {{"dwbm", unit}, {"yl1", kind}, {"code", code}, {"optiondate", date}, {"state", state}});
    }

    ScratchRun run;
};

// The sheet's unit column in its order: rows 4, 5, 6, 8, 9, 10, 11, 12, 13.
QStringList column(const AnnualCheckFigures &f)
{
    return {f.fixedAssets, f.landArea, f.buildingArea, f.cars, f.instruments, f.operating, f.investments, f.leased, f.other};
}

TEST_F(AnnualCheckFiguresTest, TheOwnUnitsFiguresAsOfTheDay)
{
    card("land", "L1", 1000, 50000, "2010-01-01");
    card("land", "L2", 300, 6000, "2019-01-01", "1");
    InsertRow(db(), u"qtlose"_s, {{"classify", "02"}, {"code", "L2"}, {"dwbm", "U1"}, {"area", 300}, {"total", 6000},
                                  {"optiondate", "2020-08-01"}});
    card("land", "L3", 500, 9999, "2020-07-01");

    card("buildings", "H1", 200, 300000, "2015-01-01");
    card("buildings", "H2", 100, 50000, "2016-01-01", "1");
    InsertRow(db(), u"houselose"_s, {{"code", "H2"}, {"dwbm", "U1"}, {"buildarea", 100}, {"total", 50000},
                                     {"optiondate", "2020-09-01"}});
    // a change row carries the card's state when it was recorded: H2's is a disposed card's
    for (const auto &[code, day, area, amount, sign] : {std::tuple{"H1", "2020-06-30", 20.0, 10000.0, "0"},
                                                        std::tuple{"H2", "2020-07-15", 10.0, 5000.0, "1"}})
        InsertRow(db(), u"bdk"_s, {{"type", "房屋"}, {"classify", "调整"}, {"code", code}, {"dwbm", "U1"}, {"sj", day},
                                   {"olddate", "2015-01-01"}, {"total", amount}, {"buildarea", area}, {"sign", sign}});

    const QVariantMap car{{"class11", "05"}};
    card("equipment", "V1", 1, 150000, "2018-01-01", "0", car);
    card("equipment", "V2", 1, 500, "2018-01-01", "1", car);
    InsertRow(db(), u"fixlose"_s, {{"fixtureno", "V2"}, {"dwbm", "U1"}, {"class11", "05"}, {"num", 1}, {"price", 500},
                                   {"optiondate", "2020-12-01"}});
    card("equipment", "V3", 1, 800, "2018-01-01", "0", car);
    card("equipment", "V4", 1, 90000, "2020-07-01", "0", car);
    card("equipment", "S1", 3, 30000, "2019-01-01", "0", {{"class11", "04"}});
    card("furniture", "F1", 10, 5000, "2019-01-01");
    card("furniture", "F2", 5, 500, "2019-01-01");

    card("equipment", "S1", 1, 70000, "2019-01-01", "0", {{"class11", "04"}}, "U2");
    card("equipment", "V9", 1, 100000, "2019-01-01", "0", car, "U2");
    card("land", "L9", 999, 1000, "2019-01-01", "0", {}, "U2");

    contract("设备", "V1", "2020-01-01", "出租");
    contract("设备", "V1", "2020-03-01", "投资");
    contract("房屋", "H1", "2020-06-30", "出租");
    contract("家具", "F2", "2019-01-01", "其他");
    contract("家具", "F1", "2020-07-01", "投资");
    contract("设备", "S1", "2019-01-01", "投资", "U2");
    contract("设备", "V1", "2019-01-01", "投资", "U2");
    // a contract the unit has not unloaded yet names no unit: the own card of that number counts
    contract("设备", "S1", "2020-02-01", "出租", "");

    EXPECT_EQ(column(compute()), (QStringList{u"57.65"_s, u"1300"_s, u"270"_s, u"2"_s, u"3"_s, u"47.00"_s, u"15.00"_s,
                                              u"47.00"_s, u"-15.00"_s}));
    // the eleven classes are the run's rows, stamped with the own unit and the day
    const QList<QVariantMap> rows = RunRowsList(run, {u"classify"_s, u"price"_s, u"total"_s, u"nd"_s}).rows(db());
    ASSERT_GE(rows.size(), 12);
    EXPECT_EQ(rows.at(1).value(u"classify"_s).toString(), u"02"_s);
    EXPECT_DOUBLE_EQ(rows.at(1).value(u"total"_s).toDouble(), 335000);
    EXPECT_EQ(rows.at(1).value(u"dwbm"_s).toString(), u"U1"_s);
    EXPECT_EQ(rows.at(1).value(u"nd"_s).toString(), u"2020-06-30"_s);
}

// The cards under operating use count as they are held on the day: one disposed of before it or
// registered after it is not the unit's then, whatever its contract says; one disposed of after
// it still is.
TEST_F(AnnualCheckFiguresTest, CardsUnderOperatingUseCountAsHeldOnTheDay)
{
    const QVariantMap car{{"class11", "05"}};
    card("equipment", "V5", 1, 2000, "2018-01-01", "1", car);
    InsertRow(db(), u"fixlose"_s, {{"fixtureno", "V5"}, {"dwbm", "U1"}, {"class11", "05"}, {"num", 1}, {"price", 2000},
                                   {"optiondate", "2020-03-01"}});
    card("equipment", "V6", 1, 5000, "2020-08-01", "0", car);
    card("equipment", "V7", 1, 3000, "2018-01-01", "1", car);
    InsertRow(db(), u"fixlose"_s, {{"fixtureno", "V7"}, {"dwbm", "U1"}, {"class11", "05"}, {"num", 1}, {"price", 3000},
                                   {"optiondate", "2020-09-01"}});
    for (const char *code : {"V5", "V6", "V7"})
        contract("设备", code, "2019-01-01", "出租");
    const AnnualCheckFigures f = compute();
    EXPECT_EQ(f.operating, u"0.30"_s);
    EXPECT_EQ(f.leased, u"0.30"_s);
    EXPECT_EQ(f.investments, u"0.00"_s);
}

// Without cards every class row is held at nothing; a class code beyond the eleven gets a row of
// nothing too; an impossible day is refused naming the picker.
TEST_F(AnnualCheckFiguresTest, AnEmptyDatabase)
{
    db().execute(u"insert into classify11 (code, name) values ('12', '其他资产')"_s);
    struct Cleanup {
        const db::Database &db;
        ~Cleanup() { db.execute(u"delete from classify11 where code='12'"_s); }
    } cleanup{db()};
    EXPECT_EQ(column(compute()), (QStringList{u"0.00"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
                                              u"0.00"_s}));
    for (const QVariantMap &row : RunRowsList(run, {u"classify"_s, u"price"_s, u"total"_s}).rows(db())) {
        EXPECT_EQ(row.value(u"price"_s).toDouble(), 0);
        EXPECT_EQ(row.value(u"total"_s).toDouble(), 0);
    }
    EXPECT_EQ(RunRowsList(run, {u"classify"_s}).rows(db()).size(), 13);   // 01 .. 12 and the total

    try {
        compute(u"2020-02-30"_s);
        FAIL() << "an impossible day was taken";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.field(), u"optiondate"_s);
    }
}

// The cards counted are the session's unit's (the own unit's when none is current): without either,
// or with the unit out of the operator's reach, nothing is counted, the computation is refused and
// the run shown stays.
TEST_F(AnnualCheckFiguresTest, WithoutTheUnitNothingIsCounted)
{
    card("equipment", "V1", 1, 150000, "2018-01-01", "0", {{"class11", "05"}});
    compute();
    const ScratchRun shown = run;
    Session noUnit = session;
    noUnit.CurUnitCode.clear();
    noUnit.CurUnitName.clear();
    const struct {
        const char *name;
        const char *statement;
        bool currentUnitOnly;
    } cases[] = {
        {"the cover out of reach", "update fmb set dwdm='U2', a7='U2'", true},
        {"no cover", "delete from fmb", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(QString::fromLatin1(c.statement));
        try {
            ComputeAnnualCheckFigures(db(), noUnit, c.currentUnitOnly ? noUnit.unitScope() : noUnit.unitScopeOfVisibleUnits(),
                                     u"2020-06-30"_s, run);
            ADD_FAILURE() << "counted without the unit";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"没有本单位信息，不能统计。"_s);
        }
        EXPECT_EQ(run.id, shown.id);
    }
}

}  // namespace

}  // namespace quorin::rights::test
