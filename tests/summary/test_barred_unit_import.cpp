// The import, clearing and repair of the summary database in the barred-unit table: BU's rows are
// never replaced, cleared or repaired, and the unit search never lists BU.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "TransferDb.h"
#include "summary/logic/QuickReportLand.h"
#include "summary/logic/SummaryClearing.h"
#include "summary/logic/SummaryImport.h"
#include "summary/logic/SummaryRepair.h"

namespace {

using namespace quorin;
using namespace quorin::summary;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;

// The receive database of the cases, one for the program: a unit R9 with one card.
const db::Database &Receive()
{
    // Created on the first call and kept until the program ends, so every case reads the same
    // database.
    static quorin::test::TestDatabase receive(true);
    // A static initialiser runs once, so later calls do not insert R9 and its card a second time.
    static const bool seeded = [] {
        receive.db().execute(QStringLiteral("insert into fmb (dwdm, a7, a1, updwdm, xx_1) values ('R9', 'R9', '收到的学校', 'U1', '001009')"));
        receive.db().execute(QStringLiteral("insert into apparatus (dwbm, fixtureno, name) values ('R9', 'R9-1', '收到的设备')"));
        return true;
    }();
    Q_UNUSED(seeded);
    return receive.db();
}

// The administrator with the operator's bars.
Session Administrator(const Session &session)
{
    // Works on a copy: only the user code changes, the bars come along, and the caller's session
    // stays as it was.
    Session admin = session;
    admin.CurUserID = QStringLiteral("00000");
    return admin;
}

// Each case fills one of two slots, a reader that returns the texts it found or a writer that
// tries to change rows, and leaves the other as {}.
const std::vector<BarredUnitCase> &importCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"原库单位查询", [](const db::Database &db, const Session &session, const UnitScope &) {
             QList<QVariantMap> rows;
             for (const SummaryUnit &u : SearchSummaryUnits(db, session, QString()))
                 rows << QVariantMap{{QStringLiteral("code"), u.code}, {QStringLiteral("name"), u.name}};
             return TextsOf(rows);
         }, {}},
        {"接收数据导入汇总数据库", {}, [](const db::Database &db, const Session &, const UnitScope &scope) {
             // The received unit R9 is pointed at the barred code, as if a clerk had mapped it
             // there. With overwrite set, BU's rows would be replaced if the bar did not hold.
             ReceivedUnit unit = ReceivedUnits(Receive()).value(0);
             unit.ticked = true;
             unit.code = kBarredUnit;
             unit.name = QStringLiteral("禁区中学");
             ImportRequest request;
             request.units = {unit};
             request.year = QStringLiteral("2013");
             request.overwrite = true;
             ImportReceivedUnits(db, Receive(), scope, request);
         }},
        {"清除汇总数据", {}, [](const db::Database &db, const Session &session, const UnitScope &scope) {
             // The same run is passed to the clearing and then ended on the same database, once
             // the call has returned.
             ScratchRun chosen;
             ClearSummaryData(db, Administrator(session), scope, {{kBarredUnit}, false, true}, chosen);
             EndScratchRun(db, chosen);
         }},
        {"删除标准以下数据", {}, [](const db::Database &db, const Session &session, const UnitScope &scope) {
             ScratchRun chosen;
             DeleteBelowThreshold(db, Administrator(session), scope, {kBarredUnit}, chosen);
             EndScratchRun(db, chosen);
         }},
        {"汇总数据修复(查询)", [](const db::Database &db, const Session &, const UnitScope &scope) {
             QList<QVariantMap> rows;
             // BU's fixlose row carries 9999 while its card carries 0101, so there is a fault to
             // list if the check ever looked at BU.
             for (const ClassCodeFault &f : CheckClassCodes(db, scope, kBarredUnit))
                 rows << QVariantMap{{QStringLiteral("fixtureno"), f.fixtureno}, {QStringLiteral("name"), f.name}};
             return TextsOf(rows);
         }, {}, false},
        {"快报导入", [](const db::Database &db, const Session &, const UnitScope &scope) {
             // BAR2 is dated 2008-01-02, inside the first quarter of 2008, so only the bar can
             // keep it out of this result.
             return TextsOf(QuarterLandRows(db, scope, {kBarredUnit, QStringLiteral("2008年"), QStringLiteral("第一季度"), QString()}));
         }, {}, false},
        {"汇总数据修复(整理)", {}, [](const db::Database &db, const Session &, const UnitScope &scope) {
             RepairClassCodes(db, scope, kBarredUnit);
         }},
    };
    return cases;
}

// Gives every case the same world: U1 with an ordinary card, and BU with rows in apparatus, earth
// and fixlose. The base database must be set up before the barred unit is seeded into it. The
// cases run under the session that seeding returns, not the fixture's own.
class BarredUnitImport : public transfer::test::TransferDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        barred = assets::test::SeedBarredUnitWorld(db(), session);
        // Unit, number and name are bound, the rest is fixed, so the two cards differ only in
        // their owner and labels. Price 1 makes both cheap enough for a threshold deletion to want
        // them.
        const QString card = QStringLiteral("insert into apparatus (dwbm, fixtureno, name, classifyno, class11, sign, price) values (?, ?, ?, '0101', '01', '0', 1)");
        db().execute(card, {QStringLiteral("U1"), QStringLiteral("A1"), QStringLiteral("一中设备")});
        db().execute(card, {kBarredUnit, QStringLiteral("BAR1"), QStringLiteral("禁区设备")});
        db().execute(QStringLiteral("insert into earth (dwbm, code, name, optiondate) values (?, 'BAR2', '禁区土地', '2008-01-02')"), {kBarredUnit});
        db().execute(QStringLiteral("insert into fixlose (dwbm, fixtureno, name, classifyno, class11) values (?, 'BAR1', '禁区处置', '9999', '99')"),
                     {kBarredUnit});
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
    Session barred;
};

TEST_P(BarredUnitImport, NeverReachesTheBarredUnitsRows)
{
    // The tables named are the three in which SetUp gave BU rows.
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {QStringLiteral("apparatus"), QStringLiteral("fixlose"), QStringLiteral("earth")});
}

// Makes one test out of each entry in importCases(), so a new operation is covered by adding a
// case there.
INSTANTIATE_TEST_SUITE_P(SummaryImport, BarredUnitImport, ::testing::ValuesIn(importCases()));

}  // namespace
