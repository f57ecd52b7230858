// The intangible register's paths in the barred-unit table: U1's and BU's assets with an item
// each, and every list, load and write of the register, the follow-up items, the disposal and the
// property account.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "IntangibleDb.h"
#include "assets/intangible/logic/FollowUpItems.h"
#include "assets/intangible/logic/IntangibleAccount.h"
#include "assets/intangible/logic/IntangibleCards.h"
#include "assets/intangible/logic/IntangibleDisposal.h"
#include "assets/intangible/logic/IntangibleRegister.h"

namespace quorin::intangible::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// Builds a table of cases, one for each path of the register, and runs them all through a single
// parameterized test. A case holds a name with a reading function, a writing function or both left
// to CheckBarredUnitCase, which also gets the session and the tables concerned. The helpers fetch
// the barred unit's rows straight from the database, past any unit scope, so that each path is
// handed exactly the row it must not reach. The fixture seeds the same kind of rows for U1 and for
// the barred unit before each case.
int barredId(const Database &db, const QString &table)
{
    return db.scalar(QStringLiteral("select id from %1 where dwbm=?").arg(table), {kBarredUnit}).toInt();
}

// Takes the whole stored row, so that a change or deletion starts from the values really in the
// table.
assets::CardValues barredAsset(const Database &db)
{
    return assets::CardValues::fromRow(IntangibleCardTable(), db.row(QStringLiteral("select * from wxzc where dwbm=?"), {kBarredUnit}));
}

// The name and price differ from the seeded ones, so a change that got through would show in the
// row. The code is the one the row already has.
QHash<QString, QString> typedAsset()
{
    return {{"name", QStringLiteral("改名")}, {"price", QStringLiteral("5")}, {"code", QStringLiteral("BAR01")}};
}

// The price is changed from the seeded 10 to 9 in memory only, so a modification that got through
// would alter the stored item.
assets::CardValues barredItem(const Database &db)
{
    assets::CardValues item = assets::CardValues::fromRow(FollowUpItemTable(), db.row(QStringLiteral("select * from wxfj where dwbm=?"), {kBarredUnit}));
    item.set(QStringLiteral("price"), QStringLiteral("9"));
    return item;
}

// The list is built on the first call, so it is ready when the test suite is instantiated. The
// functions in it look up ids only when they are run, by which time SetUp has stored the rows.
const std::vector<BarredUnitCase> &cases()
{
    static const std::vector<BarredUnitCase> list{
        {"无形资产登记列表", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, IntangibleList(QStringLiteral("17"), s));
         }},
        {"无形资产登记读取", [](const Database &db, const Session &, const UnitScope &s) {
             // The load is asked for the barred row by its real id, which no list would have
             // offered.
             return TextsOf(LoadIntangible(db, s, barredId(db, QStringLiteral("wxzc"))));
         }, {}, false},
        {"无形资产修改", {}, [](const Database &db, const Session &session, const UnitScope &) {
             UpdateIntangible(db, session, barredAsset(db), typedAsset());
         }},
        {"无形资产删除", {}, [](const Database &db, const Session &session, const UnitScope &) {
             DeleteIntangible(db, session, barredAsset(db));
         }},
        {"无形资产后续管理资产列表", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, FollowUpAssetList(FollowUpSearch::Number, QString(), s));
         }},
        {"无形资产后续管理附件列表", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, FollowUpItemList(FollowUpSearch::Number, QString(), s));
         }},
        {"无形资产后续管理附件读取", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(LoadFollowUpItem(db, s, barredId(db, QStringLiteral("wxfj"))));
         }, {}, false},
        {"无形资产后续管理新增", {}, [](const Database &db, const Session &session, const UnitScope &) {
             assets::CardValues item = barredItem(db);
             // Clearing the id and giving a new number turns the copied row into a new item;
             // otherwise it would carry the id and the number BARF01 of the stored one.
             item.set(QStringLiteral("id"), 0);
             item.set(QStringLiteral("specify"), QStringLiteral("BARF09"));
             AddFollowUpItem(db, session, item);
         }},
        {"无形资产后续管理修改", {}, [](const Database &db, const Session &session, const UnitScope &) {
             ModifyFollowUpItem(db, session, barredItem(db));
         }},
        {"无形资产后续管理删除", {}, [](const Database &db, const Session &session, const UnitScope &) {
             DeleteFollowUpItem(db, session, barredId(db, QStringLiteral("wxfj")));
         }},
        {"无形资产处置定位", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, DisposalCandidates(DisposalSearch::Number, QString(), s));
         }},
        {"无形资产处置", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // The disposal is filled in like an ordinary one; what ties it to the barred unit is
             // the asset's id.
             IntangibleDisposal d;
             d.assetId = barredId(db, QStringLiteral("wxzc"));
             d.state = QStringLiteral("摊销");
             d.office = QStringLiteral("00001、办公室");
             d.total = QStringLiteral("1");
             d.fileno = QStringLiteral("BAR-1");
             d.optiondate = QStringLiteral("2024-06-30");
             DisposeIntangible(db, session, d);
         }},
        {"无形资产财产账", [](const Database &db, const Session &session, const UnitScope &s) {
             // The account works on a scratch run: it is filled, its rows are read, and only then
             // is it ended. The texts are kept in a local because the run is over before they are
             // returned.
             ScratchRun run;
             RunIntangibleAccount(db, session, s, {}, run);
             const assets::test::ListedTexts texts = TextsOf(db, IntangibleAccountRows(run));
             EndScratchRun(db, run);
             return texts;
         }},
    };
    return list;
}

}  // namespace

// Runs each case in a freshly seeded world, where every barred row has a counterpart of U1 that
// differs in number, name and unit.
class BarredUnitOfIntangibles : public IntangibleDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        const Database &d = db();
        // The seeding hands back the session to work with, which replaces the one from the base
        // fixture and is the one the test passes on.
        session = assets::test::SeedBarredUnitWorld(d, session);
        for (const QString &unit : {QStringLiteral("U1"), kBarredUnit}) {
            const bool barred = unit == kBarredUnit;
            const QString number = barred ? QStringLiteral("BAR01") : QStringLiteral("A01");
            const QString name = barred ? QStringLiteral("禁区资产") : QStringLiteral("样品");
            d.execute(QStringLiteral("insert into wxzc (code, fixtureno, name, fixturename, wxname, classifyno, price, sign, dwbm) "
                                     "values (?, ?, ?, ?, '著作权', '17000000', 100, '0', ?)"),
                      {number, number, name, name, unit});
            // The item repeats its asset's number and unit, so a barred asset has a barred item
            // and U1's asset one of its own.
            d.execute(QStringLiteral("insert into wxfj (code, fixtureno, fixturename, classifyno, specify, name, price, sign, dwbm) "
                                     "values (?, ?, ?, '17000000', ?, ?, 10, '0', ?)"),
                      {number, number, name, barred ? QStringLiteral("BARF01") : QStringLiteral("F01"), name, unit});
        }
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfIntangibles, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    // The rows above go into wxzc and wxfj only; wxbs and bdk are named as well, so the check is
    // given all four tables.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {QStringLiteral("wxzc"), QStringLiteral("wxfj"), QStringLiteral("wxbs"), QStringLiteral("bdk")});
}

// Each entry of the list becomes a test of its own, so one failing path does not stop the others.
INSTANTIATE_TEST_SUITE_P(Intangible, BarredUnitOfIntangibles, ::testing::ValuesIn(cases()));

}  // namespace quorin::intangible::test
