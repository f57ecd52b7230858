// The vehicle and building breakdowns on a small world of their own (the units and threshold of
// the class statistics' world, 500): holdings and movements of each kind worked by hand, the kinds
// of the other breakdown left out whatever their code, each window's run apart from another's, a
// code that matches no card, the printed table.

#include <gtest/gtest.h>

#include "../statistics/StatisticsWorld.h"
#include "AnalysesWorldDb.h"
#include "analyses/logic/KindTables.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "report/LaidOutDocument.h"

namespace quorin::analyses::test {

namespace {

using assets::test::InsertRow;
using statistics::UnitChoice;

class KindTables : public AnalysesWorldDb {
protected:
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        statistics::test::SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        for (const char *t : {"apparatus", "accessory", "fixlose", "bdk", "house", "houseexpand", "houselose", "lsh"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        // U1 with U2 below it are counted
        SaveCheckedUnits(db(), session, {QStringLiteral("U1"), QStringLiteral("U2")}, chosen);
        const auto vehicle = [this](const char *no, const char *dwbm, const char *code, double price, const char *sign,
                                    const char *date) {
            InsertRow(db(), QStringLiteral("apparatus"), {{"fixtureno", no}, {"dwbm", dwbm}, {"classifyno", code}, {"num", 1},
                                                          {"price", price}, {"sign", sign}, {"optiondate", date}});
        };
        vehicle("V1", "U1", "531601", 200000, "0", "2019-05-01");   // a change of +10000 in 2020
        vehicle("V2", "U1", "531101", 150000, "1", "2020-03-01");   // disposed 2021-02-01
        vehicle("V3", "U1", "531602", 300000, "0", "2021-01-10");
        vehicle("V4", "U1", "531603", 300, "0", "2019-01-01");      // under the threshold
        vehicle("V20", "U2", "531101", 80000, "0", "2019-01-01");
        vehicle("V90", "U9", "531101", 90000, "0", "2019-01-01");   // a unit not counted
        vehicle("W1", "U1", "5316", 0, "0", "2019-01-01");          // nothing, but shares a code with a building kind
        InsertRow(db(), QStringLiteral("fixlose"), {{"fixtureno", "V2"}, {"dwbm", "U1"}, {"classifyno", "531101"},
                                                    {"num", 1}, {"price", 150000}, {"optiondate", "2021-02-01"}});
        InsertRow(db(), QStringLiteral("accessory"), {{"fixtureno", "V1"}, {"dwbm", "U1"}, {"classifyno", "531601"},
                                                      {"price", 5000}, {"sign", "0"}, {"optiondate", "2019-06-01"}});
        InsertRow(db(), QStringLiteral("bdk"), {{"type", "设备"}, {"classify", "调整"}, {"code", "V1"}, {"dwbm", "U1"},
                                                {"sj", "2020-06-01"}, {"olddate", "2019-05-01"}, {"total", 10000}, {"sign", "0"}});
        const auto house = [this](const char *no, const char *code, double area, double total, const char *date) {
            InsertRow(db(), QStringLiteral("house"), {{"code", no}, {"dwbm", "U1"}, {"classifyno", code}, {"buildarea", area},
                                                      {"total", total}, {"state", "0"}, {"optiondate", date}});
        };
        house("H1", "023001", 1000, 500000, "2015-01-01");
        house("H2", "028001", 200, 100000, "2020-07-01");
        InsertRow(db(), QStringLiteral("houseexpand"), {{"code", "H1"}, {"dwbm", "U1"}, {"classifyno", "023001"},
                                                        {"buildarea", 50}, {"total", 20000}, {"state", "0"},
                                                        {"optiondate", "2016-01-01"}});
        SeedStandardKinds(db());
        // a building kind whose code is a vehicle kind's too
        db().execute(QStringLiteral("insert into classifycl (ntype, code, name, startnum, starttotal) values ('房屋', '5316', '借用', 7, 7)"));
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }

    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    UnitChoice selected() const { return UnitChoice::selected(chosen); }
    ScratchRun chosen;   // the window's choice of units
    // "code figures..." of the run's rows
    QStringList rows(const ScratchRun &run, const QStringList &fields) const
    {
        const ListQuery list = KindRowsList(run, fields);
        QStringList lines;
        for (const QVariantMap &row : db().rows(list.sql, list.params)) {
            QStringList cells{row.value(QStringLiteral("code")).toString()};
            for (const QString &f : fields.mid(2))
                cells << NumberText(RoundTo(row.value(f).toDouble(), 6));
            lines << cells.join(QLatin1Char(' '));
        }
        return lines;
    }
};

TEST_F(KindTables, VehiclesHeldAndMovedByKind)
{
    ScratchRun run;
    RunKindHoldings(db(), session, scope(), selected(), KindBreakdown::Vehicles, QStringLiteral("2020-12-31"), run);
    // 5311: V2 through its disposal after the day and U2's V20; 5316: V1 with its accessory, V4
    // under the threshold left out; the building kind of code 5316 is no vehicle kind
    EXPECT_EQ(rows(run, KindHoldingsFields()), (QStringList{"5311 2 230000", "5312 0 0", "5315 0 0", "5316 1 205000"}));
    // a year earlier V1's change of 2020 comes off and V2 is not yet registered
    RunKindHoldings(db(), session, scope(), selected(), KindBreakdown::Vehicles, QStringLiteral("2019-12-31"), run);
    EXPECT_EQ(rows(run, KindHoldingsFields()).value(3), QStringLiteral("5316 1 195000"));

    RunKindChanges(db(), session, scope(), selected(), KindBreakdown::Vehicles, QStringLiteral("2021-01-01"),
                   QStringLiteral("2021-12-31"), run);
    EXPECT_EQ(rows(run, KindChangesFields()),
              (QStringList{"5311 2 230000 0 0 1 150000 1 80000", "5312 0 0 0 0 0 0 0 0", "5315 0 0 0 0 0 0 0 0",
                           "5316 1 205000 1 300000 0 0 2 505000"}));
    // each run replaced the one before; the kinds themselves are only read
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from classifycl_tj where djh=?"), {session.CurUserID}).toInt(), 4);
    EXPECT_EQ(db().scalar(QStringLiteral("select startnum from classifycl where ntype='房屋' and code='5316'")).toInt(), 7);
}

TEST_F(KindTables, BuildingsHeldAndMovedByKind)
{
    ScratchRun held;
    RunKindHoldings(db(), session, scope(), selected(), KindBreakdown::Buildings, QStringLiteral("2020-12-31"), held);
    const QStringList heldRows = rows(held, KindHoldingsFields());
    ASSERT_EQ(heldRows.size(), 11);
    EXPECT_EQ(heldRows.at(0), QStringLiteral("021 0 0"));
    EXPECT_EQ(heldRows.at(2), QStringLiteral("023 1050 520000"));   // H1 with its expansion
    EXPECT_EQ(heldRows.at(7), QStringLiteral("028 200 100000"));
    EXPECT_EQ(heldRows.at(10), QStringLiteral("5316 0 0"));         // computed as a building kind: no building has it

    // another window's run, of the same operator: each lists its own figures
    ScratchRun moved;
    RunKindChanges(db(), session, scope(), selected(), KindBreakdown::Buildings, QStringLiteral("2020-01-01"),
                   QStringLiteral("2020-12-31"), moved);
    const QStringList movedRows = rows(moved, KindChangesFields());
    EXPECT_EQ(movedRows.at(2), QStringLiteral("023 1050 520000 0 0 0 0 1050 520000"));
    EXPECT_EQ(movedRows.at(7), QStringLiteral("028 0 0 200 100000 0 0 200 100000"));
    EXPECT_EQ(rows(held, KindHoldingsFields()), heldRows);
    // a window that has run nothing lists nothing
    EXPECT_TRUE(rows(ScratchRun{}, KindHoldingsFields()).isEmpty());
}

TEST_F(KindTables, AKindCodeMatchesLiterally)
{
    // a code with a wildcard finds the cards that begin with it as typed, none here
    db().execute(QStringLiteral("update classifycl set code='53_6' where ntype='车辆' and code='5316'"));
    ScratchRun run;
    RunKindHoldings(db(), session, scope(), selected(), KindBreakdown::Vehicles, QStringLiteral("2020-12-31"), run);
    EXPECT_EQ(rows(run, KindHoldingsFields()).value(3), QStringLiteral("53_6 0 0"));
    // a refused date leaves the run shown as it was
    const ScratchRun shown = run;
    EXPECT_THROW(RunKindHoldings(db(), session, scope(), selected(), KindBreakdown::Vehicles,
                                 QStringLiteral("2020-13-01"), run),
                 Refusal);
    EXPECT_EQ(run.id, shown.id);
    EXPECT_EQ(rows(run, KindHoldingsFields()).size(), 4);
}

TEST_F(KindTables, ThePrintedTables)
{
    ScratchRun run;
    RunKindChanges(db(), session, scope(), selected(), KindBreakdown::Vehicles, QStringLiteral("2021-01-01"),
                   QStringLiteral("2021-12-31"), run);
    // another window's run of U2's vehicles alone does not reach this window's page
    ScratchRun other;
    RunKindChanges(db(), session, scope(), UnitChoice::listed({QStringLiteral("U2")}), KindBreakdown::Vehicles,
                   QStringLiteral("2021-01-01"), QStringLiteral("2021-12-31"), other);
    const report::LaidOutDocument document =
        KindTableDocument(db(), run, KindBreakdown::Vehicles, true, QStringLiteral("固定资产十一类（交通运输设备）增减表"),
                          QStringLiteral("U1"), QStringLiteral("时间：2021-01-01 至 2021-12-31"));
    const QString page = document.toPlainText();
    for (const char16_t *part : {u"固定资产十一类（交通运输设备）增减表", u"单位：第一中学", u"时间：2021-01-01 至 2021-12-31",
                                 u"期初数", u"本期减少", u"载货汽车", u"505,000.00", u"打印日期："})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << page.toStdString();
    EXPECT_EQ(document.allTexts().count(QStringLiteral("载货汽车")), 1) << page.toStdString();
}

}  // namespace

}  // namespace quorin::analyses::test
