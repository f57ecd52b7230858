// The furniture paths of the barred-unit table: U1's and BU's cards, disposals and declarations,
// and every list and write of the disposal form and the disposal query.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "FurnitureDb.h"
#include "assets/furniture/logic/FurnitureDisposal.h"
#include "assets/furniture/logic/FurnitureDisposalQuery.h"

namespace quorin::furniture::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// BU's card as the disposal form would hold it had it picked it.
QVariantMap barredDisposalCard(const Database &db)
{
    // Fetched directly by number, past the unit scope, so the write cases start from a complete
    // card and the refusal has to come from the function they call.
    return db.row(QStringLiteral("select * from fitment where fitmentno='BAR01'"));
}

// The barred unit has one disposal row from SetUp, so the number is definite. Without such a row
// toInt would give 0, and the cases using it would aim at no real disposal.
int barredDisposalRow(const Database &db)
{
    return db.scalar(QStringLiteral("select loseid from fitlose where dwbm=?"), {kBarredUnit}).toInt();
}

// The first six cases read and return the texts found; the others write. The writing cases put {}
// in the reading place, so the position of a function decides how it is run.
const std::vector<BarredUnitCase> &furnitureDisposalCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"处置家具定位", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(FurnitureDisposalCandidates(db, s, DisposalLookup::Number, QString()));
         }},
        {"待报废数据", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(FurnitureDeclarations(db, s, DisposalLookup::Number, QString()));
         }},
        {"处置家具读取", [](const Database &db, const Session &, const UnitScope &s) {
             // Asks for the barred card by its id, as if it had been picked, so there is no card
             // of U1 that this case could return.
             return TextsOf(LoadPickedFurniture(db, s, barredDisposalCard(db).value("id").toInt()));
         }, {}, false},
        {"家具处置查询", [](const Database &db, const Session &session, const UnitScope &s) {
             // The conditions carry the choice of units made for this world. The query, the detail
             // table and the write-off sheets are all given the same choice, so the barred unit
             // has to be left out even where it was chosen.
             return TextsOf(db, FurnitureDisposalList(session, s, assets::test::WithBarredWorldChoice<FurnitureDisposalConditions>()));
         }},
        {"处置情况明细表", [](const Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(FurnitureDisposalDetailTable(db, session, s, assets::test::WithBarredWorldChoice<FurnitureDisposalConditions>()));
         }},
        {"核销单", [](const Database &db, const Session &session, const UnitScope &s) {
             return TextsOf(FurnitureWriteOffSheets(db, session, s, assets::test::WithBarredWorldChoice<FurnitureDisposalConditions>()));
         }},
        {"家具处置", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             // Manner, account, file number and date are all filled in, so a disposal that is not
             // made cannot be put down to an empty one of these.
             assets::DisposalInput d;
             d.manner = QStringLiteral("报损");
             d.account = QStringLiteral("办公室");
             d.fileno = QStringLiteral("F-1");
             d.optiondate = QStringLiteral("2024-06-30");
             // The card holds a quantity of 1, so disposing of 1 stays within what is there.
             DisposeFurniture(db, session, s, barredDisposalCard(db), 1, d);
         }},
        {"价值调整", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             QVariantMap card = barredDisposalCard(db);
             AdjustFurnitureValue(db, session, s, card, {QStringLiteral("5"), QStringLiteral("重估"), QStringLiteral("2024-06-30")});
         }},
        {"使用单位调整", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             ChangeFurnitureUser(db, session, s, barredDisposalCard(db), {QString(), QString(), QStringLiteral("2024-06-30")});
         }},
        {"领用", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             // Takes one item at 100 under the new number BAR02, which SetUp gives to no card, so
             // that it does not clash with BAR01.
             FurnitureTakeIntoUse take;
             take.countText = QStringLiteral("1");
             take.unitPriceText = QStringLiteral("100");
             take.newNumber = QStringLiteral("BAR02");
             take.date = QStringLiteral("2024-06-30");
             TakeFurnitureIntoUse(db, session, s, barredDisposalCard(db), take);
         }},
        {"恢复原状", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // This call and the next take no unit scope. They get only the session and the row's
             // number, so the barred unit has to be recognised from those and the row itself.
             UndoFurnitureDisposal(db, session, barredDisposalRow(db));
         }},
        {"修改批文号", {}, [](const Database &db, const Session &session, const UnitScope &) {
             ChangeFurnitureDisposalFileno(db, session, barredDisposalRow(db), QStringLiteral("F-9"));
         }},
    };
    return cases;
}

}  // namespace

// Gives U1 and the barred unit matching sets of rows, so each list has something to show and
// something to leave out.
class BarredUnitOfFurnitureDisposals : public FurnitureDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        FurnitureDb::SetUp();
        const Database &d = db();
        // Needs the database opened by the base SetUp, and has to come before the rows below,
        // which belong to the units it seeds.
        session = assets::test::SeedBarredUnitWorld(d, session);
        for (const auto &[unit, number, name] : {std::tuple{QStringLiteral("U1"), QStringLiteral("A01"), QStringLiteral("办公桌")},
                                                 std::tuple{kBarredUnit, QStringLiteral("BAR01"), QStringLiteral("禁区桌")}}) {
            // The returned id ties the disposal row below to its card.
            const int id = storeFurniture(number, unit, {{"name", name}, {"optiondate", QStringLiteral("2020-01-01")}, {"num", 1}});
            // The disposal has a number of its own, the card's with an L added: A01 becomes A01L.
            // A text found by a list therefore tells whether it came from the card or from the
            // disposal.
            insertRow(QStringLiteral("fitlose"), {{"id", id}, {"fitmentno", number + QStringLiteral("L")}, {"name", name}, {"num", 1},
                                                  {"price", 300.0}, {"state", QStringLiteral("报损")}, {"dwbm", unit}});
            // A declaration still waiting for approval, which gives the 待报废数据 case a row for each
            // unit.
            insertRow(QStringLiteral("dfixlose"), {{"fixtureno", number}, {"name", name}, {"code", QStringLiteral("家具")},
                                                   {"state", QStringLiteral("待审批")}, {"dwbm", unit}});
        }
        // the window's chosen units name BU too: the lists leave it out all the same
        assets::test::ChooseBarredWorldUnits(db(), session);
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

// Compared with the register's cases, the check also gets the disposals and declarations, since
// these writes can touch them.
TEST_P(BarredUnitOfFurnitureDisposals, NoPathListsChangesOrDeletesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {QStringLiteral("fitment"), QStringLiteral("fitlose"), QStringLiteral("dfixlose"),
                                       QStringLiteral("bdk"), QStringLiteral("zjbase")});
}

// Each path is reported as a separate test, so a leak in one does not hide the result of the
// others.
INSTANTIATE_TEST_SUITE_P(FurnitureDisposals, BarredUnitOfFurnitureDisposals, ::testing::ValuesIn(furnitureDisposalCases()));

}  // namespace quorin::furniture::test
