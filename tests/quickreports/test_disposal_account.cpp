// The disposal detail account on the small world of QuickReportsDb.h: the lines of the units
// chosen as a run of mxlosels (the lines of the disposal details), another workstation's run
// untouched, and the barred unit's disposals never listed.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "QuickReportsDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "quickreports/logic/DisposalAccount.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

class DisposalAccount : public QuickReportsDb {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedDisposalWorld(db());
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        DropScratchRun(db(), other);
    }
    QStringList codes(const ListQuery &list)
    {
        QStringList out;
        for (const QVariantMap &row : list.rows(db()))
            out << row.value(u"code"_s).toString();
        out.sort();
        return out;
    }
    ScratchRun run;
    ScratchRun other;
};

TEST_F(DisposalAccount, TheLinesOfTheUnitsChosenAsARun)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const DisposalDetailsRequest u1{{u"U1"_s}, u"2020-01-01"_s, u"2020-12-31"_s};
    RunDisposalAccount(db(), otherSession(), scope, {{u"U2"_s}, u1.start, u1.end}, other);
    const DisposalDetailsRun built = RunDisposalAccount(db(), session, scope, u1, run);
    EXPECT_EQ(built.written, 6);
    EXPECT_EQ(built.left.size(), 1);
    EXPECT_EQ(codes(DisposalAccountList(run, DisposalOrder::ByClass)),
              (QStringList{u"B1"_s, u"E1"_s, u"E2"_s, u"H1"_s, u"L2"_s, u"R1"_s}));
    EXPECT_EQ(codes(DisposalAccountList(run, DisposalOrder::ByKind, u"出售"_s)), (QStringList{u"L2"_s, u"R1"_s}));
    // the other workstation's run is its own
    EXPECT_EQ(codes(DisposalAccountList(other, DisposalOrder::ByClass)), QStringList{u"F1"_s});
    // a second run replaces the first: the units ticked together
    RunDisposalAccount(db(), session, scope, {{u"U1"_s, u"U2"_s}, u1.start, u1.end}, run);
    EXPECT_EQ(codes(DisposalAccountList(run, DisposalOrder::ByClass)).size(), 7);
    EXPECT_EQ(count(u"mxlosels"_s), 7 + 1);
    try {
        RunDisposalAccount(db(), session, scope, {{}, u1.start, u1.end}, run);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"请先选择要查询的单位！"_s);
    }
}

TEST_F(DisposalAccount, TheBarredUnitIsNeverListed)
{
    session = assets::test::SeedBarredUnitWorld(db(), session);
    assets::test::InsertRow(db(), u"apparatus"_s, {{"fixtureno", "EBAR"}, {"dwbm", "BU"}, {"name", "禁区设备"},
                                                   {"buydate", "2018-01-01"}, {"price", 9000}, {"sign", "1"}});
    assets::test::InsertRow(db(), u"fixlose"_s, {{"fixtureno", "EBAR"}, {"dwbm", "BU"}, {"name", "禁区设备"}, {"num", 1},
                                                 {"price", 9000}, {"optiondate", "2020-02-02"}, {"class6", "03"}});
    assets::test::InsertRow(db(), u"mxlose"_s, {{"code", "BAR1"}, {"dwbm", "BU"}, {"nd", "2020-12-31"}, {"aname", "禁区设备"}});
    const DisposalDetailsRequest request{{u"U1"_s, u"BU"_s}, u"2020-01-01"_s, u"2020-12-31"_s};
    const assets::test::BarredUnitCase listed{
        u"国有资产减少明细帐"_s,
        [&](const db::Database &d, const Session &s, const UnitScope &sc) {
            RunDisposalAccount(d, s, sc, request, run);
            return assets::test::TextsOf(d, DisposalAccountList(run, DisposalOrder::ByClass))
                   + assets::test::TextsOf(d, DisposalAccountReportRows(sc, request.units));
        },
        {},
    };
    BuildDisposalDetails(db(), session, session.unitScope(), request);
    assets::test::CheckBarredUnitCase(db(), session, listed, {u"mxlose"_s, u"fixlose"_s});
    assets::test::ClearBarredUnitWorld(db());
}

}  // namespace

}  // namespace quorin::quickreports::test
