// The inventory balance sheets' figures are read within the operator's units: a barred unit's
// are never read. The demo's figures reach both sheets of every demo unit.

#include "AnnualReportsDb.h"
#include "annualreports/logic/InventoryBalanceSheets.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/module/Module.h"

namespace quorin::annualreports::test {
namespace {

using namespace Qt::StringLiterals;

class InventoryBalanceSheets : public AnnualReportsDb {
protected:
    // The userright rows have to go as well: the 'F' row would keep U2 barred for this user in
    // later tests on the same database.
    void TearDown() override
    {
        db().execute(u"delete from zcfzb_hz"_s);
        db().execute(u"delete from userright where office in ('F','A')"_s);
    }
};

TEST_F(InventoryBalanceSheets, ABarredUnitsFiguresAreNeverRead)
{
    db().execute(u"delete from zcfzb_hz"_s);
    // Both units get the same figure, so an empty answer for U2 can only come from the bar, not
    // from a lack of data.
    for (const QString &unit : {u"U1"_s, u"U2"_s})
        db().execute(u"insert into zcfzb_hz (dwbm, rsid, rowpos, colpos, datavalue) values (?, 1, 7, 3, 125.5)"_s, {unit});
    db().execute(u"insert into userright (code, userright, office) values (?, 'U2', 'F')"_s, {session.CurUserID});
    // The order matters: the session reads the barred units after the right is inserted, and the
    // scope is taken from the session after that.
    session.loadBarredUnits(db());
    const UnitScope visible = session.unitScopeOfVisibleUnits();
    const QList<InventorySheetCell> own = InventorySheetCells(db(), visible, u"U1"_s);
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own.first().sheet, InventorySheet::Administrative);
    // The stored position 7, 3 comes back as row 5, column 2: two less for the row, one less for
    // the column.
    EXPECT_EQ(std::pair(own.first().row, own.first().column), std::pair(5, 2));
    EXPECT_TRUE(InventorySheetCells(db(), visible, u"U2"_s).isEmpty());
}

TEST_F(InventoryBalanceSheets, TheDemoFillsBothSheetsOfEveryUnit)
{
    db().execute(u"delete from zcfzb_hz"_s);
    DemoUnits demo;
    demo.units = {{u"U1"_s, u"第一中学"_s, {}, {}}, {u"U2"_s, u"第二中学"_s, u"U1"_s, {}}};
    AddDemoInventorySheets(db(), demo);
    for (const QString &unit : {u"U1"_s, u"U2"_s}) {
        // One call returns the cells of both sheets, so each sheet is looked for in the same list.
        const QList<InventorySheetCell> cells = InventorySheetCells(db(), session.unitScopeOfVisibleUnits(), unit);
        EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const auto &c) { return c.sheet == InventorySheet::Administrative; }));
        EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [](const auto &c) { return c.sheet == InventorySheet::Institution; }));
    }
}

}  // namespace
}  // namespace quorin::annualreports::test
